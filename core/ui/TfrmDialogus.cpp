/*
 * Asks a yes-or-no question in a window that can be used again and again. ask presets the answer,
 * blocks in exec and then reads the answer back, while the button handlers store theirs and end
 * the dialog. The answer lives outside the class, behind SetConfirmAnswer and ConfirmAnswer, so
 * the return value of exec is not used.
 */
#include "core/ui/TfrmDialogus.h"

#include "core/ui/Confirm.h"
#include "core/ui/WindowPlacement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmDialogus::TfrmDialogus(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      text_(new QLabel(initialText, this)), yes_(new QPushButton(QStringLiteral("Igen"), this)),
      no_(new QPushButton(QStringLiteral("Nem"), this))
{
    setObjectName(QStringLiteral("TfrmDialogus"));
    setWindowTitle(QString());
    setModal(true);
    text_->setObjectName(QStringLiteral("lSzoveg"));
    text_->setAlignment(Qt::AlignCenter);
    yes_->setObjectName(QStringLiteral("bIgen"));
    no_->setObjectName(QStringLiteral("bNem"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes_);
    buttons->addWidget(no_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);

    connect(yes_, &QPushButton::clicked, this, &TfrmDialogus::answerYes);
    connect(no_, &QPushButton::clicked, this, &TfrmDialogus::answerNo);
    fitAndCentre();
}

QString TfrmDialogus::ask(const QString& question)
{
    // Escape and the close box end the dialog without passing through answerNo; this preset makes
    // them count as no and overwrites a yes left from the previous question.
    SetConfirmAnswer(ConfirmNo);
    text_->setText(question);
    fitAndCentre();
    exec();
    return ConfirmAnswer();
}

void TfrmDialogus::answerYes()
{
    SetConfirmAnswer(ConfirmYes);
    accept();
}

void TfrmDialogus::answerNo()
{
    SetConfirmAnswer(ConfirmNo);
    reject();
}

void TfrmDialogus::fitAndCentre()
{
    // Fixed to what the question needs (at least the width of the initial line), so no text is cut.
    setMinimumSize(0, 0);
    // Lifts the limits that setFixedSize left from the previous text, so the window can grow or
    // shrink to the new one.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Only the width has a lower bound: a hint of 220 x 90 becomes 300 x 90, while 410 x 90 stays
    // as it is.
    QSize size = sizeHint().expandedTo(QSize(300, 0));
    setFixedSize(size);
    // Comes after the sizing, since the centre is worked out from the size of the frame.
    CentreOnScreen(*this);
}
