/*
 * Shows a text read-only in a fixed-width font, with Ok to close. The memo is empty until Init()
 * supplies the text, so that call belongs before showing the window.
 */
#include "queries/listgen/TfLista_gyerek_view.h"

#include "platform/ui/ButtonRow.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfLista_gyerek_view::TfLista_gyerek_view(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), memo_(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("TfLista_gyerek_view"));
    setWindowTitle(QStringLiteral("Select"));
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setReadOnly(true);
    memo_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    memo_->setMinimumSize(720, 360);
    QPushButton* ok = platform::NamedButton(QStringLiteral("Ok"), QStringLiteral("bOk"));
    connect(ok, &QPushButton::clicked, this, [this] { close(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo_, 1);
    layout->addWidget(platform::ButtonRow({ok}));
}

void TfLista_gyerek_view::Init(const QString& text)
{
    beginSetUp();
    // Replaces any earlier text and takes it literally, so characters such as "<" are not read as
    // markup.
    memo_->setPlainText(text);
}

QString TfLista_gyerek_view::text() const
{
    return memo_->toPlainText();
}
