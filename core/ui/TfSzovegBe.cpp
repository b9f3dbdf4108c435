/*
 * Asks for one line of text and remembers how the window was left. The constructor builds the
 * controls; Init prepares them for one question and has to run before each showing. Both buttons
 * end in finish, after which the caller reads GetResult and GetText.
 */
#include "core/ui/TfSzovegBe.h"

#include "core/ui/FunctionCaption.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfSzovegBe::TfSzovegBe(QWidget* parent)
    : TaskWindow(parent), label_(new QLabel(QStringLiteral("Indoka : "), this)), text_(new QLineEdit(this)),
      accept_(new QPushButton(QStringLiteral("Rendben"), this)),
      cancel_(new QPushButton(QStringLiteral("Mégsem"), this))
{
    setObjectName(QStringLiteral("TfSzovegBe"));
    label_->setObjectName(QStringLiteral("lSzoveg"));
    text_->setObjectName(QStringLiteral("eSzoveg"));
    text_->setMinimumWidth(320);
    label_->setBuddy(text_);
    accept_->setObjectName(QStringLiteral("bRendben"));
    cancel_->setObjectName(QStringLiteral("bMegsem"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(accept_);
    buttons->addWidget(cancel_);
    auto* layout = new QGridLayout(this);
    layout->addWidget(label_, 0, 0);
    layout->addWidget(text_, 0, 1);
    layout->addLayout(buttons, 1, 0, 1, 2);

    connect(accept_, &QPushButton::clicked, this, [this] { finish(resultAccepted); });
    connect(cancel_, &QPushButton::clicked, this, [this] { finish(resultCancelled); });
}

void TfSzovegBe::Init(const QString& caption, const QString& label, const QString& initialText, int maxLength)
{
    beginSetUp();
    setWindowTitle(caption.isEmpty() ? FunctionCaption(66) : caption);
    label_->setText(label.isEmpty() ? QStringLiteral("Szöveg : ") : label);
    // The limit comes before the text, because setText cuts to the limit in force: with maxLength
    // 5, "abcdefg" becomes "abcde". A maxLength of 0 or -1 gives 80.
    text_->setMaxLength(maxLength > 0 ? maxLength : defaultMaxLength);
    text_->setText(initialText);
    // Clears the answer of an earlier use, so closing by the close box does not report an old
    // "IGEN".
    result_ = resultClosed;
}

QString TfSzovegBe::GetText() const
{
    // The text is returned after a cancel too, so the caller must look at GetResult first.
    return text_->text();
}

void TfSzovegBe::finish(const QString& result)
{
    // Stored before close, so that whatever the closing sets off already finds the answer.
    result_ = result;
    close();
}
