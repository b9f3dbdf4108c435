/*
 * Derives a period's closing date, document number and label from its year and month, and reads
 * the class digit of an account.
 */
#include "posting/items/PostingPeriod.h"

namespace posting {

QDate PostingPeriod::date() const
{
    // The next month's first day less one: 2024/2 gives 29 February.
    const QDate first(year, month, 1);
    return first.isValid() ? first.addMonths(1).addDays(-1) : QDate();
}

QString PostingPeriod::documentNumber() const
{
    return QStringLiteral("%1%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

QString PostingPeriod::text() const
{
    return QStringLiteral("%1.%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
}

int accountClass(const QString& account)
{
    // isDigit() also accepts the digits of other scripts, which the last test shuts out.
    if (account.isEmpty() || !account.at(0).isDigit() || account.at(0).unicode() > u'9')
        return -1;
    return account.at(0).unicode() - u'0';
}

bool classRequires(const QString& classFlags, int accountClass)
{
    return accountClass >= 0 && accountClass < classFlags.size() &&
           classFlags.at(accountClass) == QLatin1Char('I');
}

} // namespace posting
