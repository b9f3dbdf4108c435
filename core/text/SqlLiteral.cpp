/*
 * Both trimming entry points end in the untrimmed one, which tests for blank text before quoting,
 * so the unquoted word Null is never wrapped in apostrophes.
 */
#include "core/text/SqlLiteral.h"

#include "core/text/TextRoutines.h"

namespace {

QString nationalLiteral(const QString& value)
{
    // Collapsing pairs first makes a''b and a'b both come out as N'a''b'.
    const QString single = ReplaceAll(value, QStringLiteral("''"), QStringLiteral("'"));
    return QStringLiteral("N'") + ReplaceAll(single, QStringLiteral("'"), QStringLiteral("''")) +
           QStringLiteral("'");
}

} // namespace

QString QuoteSqlText(const QString& text)
{
    return QuoteSqlTextUntrimmed(TrimText(text));
}

QString SqlLiteral(const QString& text)
{
    return QuoteSqlText(text);
}

QString QuoteSqlTextUntrimmed(const QString& text)
{
    if (IsBlank(text))
        return QStringLiteral("Null");
    return nationalLiteral(text);
}
