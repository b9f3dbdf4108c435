/*
 * Questions go to the installed dialogs, and the answer is kept in one static text that later
 * readers share.
 */
#include "core/ui/Confirm.h"

#include "platform/ui/Dialogs.h"

namespace {
QString& answer()
{
    static QString text;
    return text;
}
} // namespace

QString ConfirmAnswer()
{
    return answer();
}

void SetConfirmAnswer(const QString& text)
{
    answer() = text;
}

QString Confirm(const QString& question)
{
    // Until the dialog returns, the stored answer reads "NEM", so an earlier "IGEN" cannot pass
    // for this question's.
    SetConfirmAnswer(ConfirmNo);
    const bool yes = platform::Dialogs::current().confirm(question);
    SetConfirmAnswer(yes ? ConfirmYes : ConfirmNo);
    return ConfirmAnswer();
}
