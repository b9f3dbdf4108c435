/*
 * Rounds a payout to 5 forints and splits it greedily over one table of faces.
 */
#include "closing/procedures/payment/CashDenominations.h"

namespace database {

QList<DenominationCount> CashDenominations::all()
{
    // Keep this descending: the sort keys and the greedy split both follow its order.
    static const int faces[] = {20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5};
    QList<DenominationCount> result;
    int key = 1;
    for (int face : faces) {
        QString digits = QString::number(face);
        if (digits.size() > 3)
            digits.insert(digits.size() - 3, QLatin1Char(' '));
        result.append({key++, face, digits + QStringLiteral(" Ft"), 0});
    }
    return result;
}

qint64 CashDenominations::cashAmount(qint64 amount)
{
    if (amount <= 0)
        return 0;
    // Integer division drops the remainder: 7 becomes 9 / 5 * 5 = 5, while 8 becomes 10.
    return (amount + 2) / 5 * 5;
}

QList<DenominationCount> CashDenominations::split(qint64 amount)
{
    qint64 rest = cashAmount(amount);
    QList<DenominationCount> result;
    for (DenominationCount d : all()) {
        // The rest ends at 0, being a multiple of the smallest face, 5.
        d.count = rest / d.faceValue;
        rest -= d.count * d.faceValue;
        if (d.count > 0)
            result.append(d);
    }
    return result;
}

} // namespace database
