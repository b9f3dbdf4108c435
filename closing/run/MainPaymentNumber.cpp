/*
 * Derives a year's next payment number from its pay items; reserve() also reconciles it with a
 * counter row per year, so the result is above both the numbers in use and those already reserved.
 */
#include "closing/run/MainPaymentNumber.h"

#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

namespace closing {

using platform::Query;

int MainPaymentNumber::next(int year) const
{
    Query q(instance_, QStringLiteral("SELECT COALESCE(MAX(fokifsz), 0) + 1 FROM zrk_jogc WHERE ev = :ev"));
    q.bind(QStringLiteral("ev"), year).open();
    return q.isEmpty() ? 1 : qMax(1, q.field(0).asInt());
}

int MainPaymentNumber::reserve(int year) const
{
    platform::TransactionGuard transaction(instance_);
    // The counter row has to exist before the update, which would otherwise return no row.
    // Starting at 0 lets the first reservation follow the pay items.
    Query seed(instance_, QStringLiteral("INSERT INTO zrk_kifzar_szam (ev, fokifsz) VALUES (:ev, 0) "
                                         "ON CONFLICT (ev) DO NOTHING"));
    seed.bind(QStringLiteral("ev"), year).execSql();
    const int computed = next(year);
    // With 4 computed, a counter at 0 becomes 4, while one at 6 becomes 7.
    Query take(instance_, QStringLiteral("UPDATE zrk_kifzar_szam SET fokifsz = CASE WHEN fokifsz >= :c "
                                         "THEN fokifsz + 1 ELSE :c2 END WHERE ev = :ev RETURNING fokifsz"));
    take.bind(QStringLiteral("c"), computed)
        .bind(QStringLiteral("c2"), computed)
        .bind(QStringLiteral("ev"), year);
    take.open();
    if (take.isEmpty())
        throw platform::DbError(
            QStringLiteral("A(z) %1. év kifizetési sorszámát nem sikerült lefoglalni.").arg(year),
            take.sql());
    const int number = take.field(0).asInt();
    transaction.commit();
    return number;
}

} // namespace closing
