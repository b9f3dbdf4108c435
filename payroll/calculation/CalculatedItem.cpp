/*
 * Inserts one pay item into zrk_jogc for the month-end run and can set its amount afterwards. The
 * two steps are linked by the id that the first returns and the second takes. Both pass the amount
 * as text and leave the cast to two decimals to the database.
 */
#include "payroll/calculation/CalculatedItem.h"

#include "core/procedures/CoreProcedures.h"
#include "platform/clock/Clock.h"
#include "platform/data/Query.h"

namespace payroll {

int enterCalculatedItem(platform::Connection& instance, const CalculatedItem& item)
{
    const QDateTime now = platform::Clock::now();
    const int id = database::drawNextId(instance);
    // The select takes szem_id, szemely and aktkif from the person's zrk_kszt row, so a person
    // without such a row gets no item. An item of month 3 entered on 5 April gets dnap 30405.
    platform::Query(
        instance,
        QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, szemely, jogcim, ev, honap, ab, kifsz, "
                       "fokifsz, osszeg, kezeles, dnap, csk_04, csk_14, crd, cru) SELECT :id, "
                       "k.szem_id, k.szemely, :jogcim, :ev, :ho, 'A', k.aktkif, 0, "
                       "CAST(:o AS NUMERIC(15, 2)), :kezeles, :dnap, 0, 0, :crd, :cru FROM zrk_kszt k "
                       "WHERE k.szem_id = :p"))
        .bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("jogcim"), item.element)
        .bind(QStringLiteral("ev"), item.year)
        .bind(QStringLiteral("ho"), item.month)
        .bind(QStringLiteral("o"), item.amount)
        .bind(QStringLiteral("kezeles"), item.handling)
        // The entry stamp: the period's month, then the day's month and day.
        .bind(QStringLiteral("dnap"), item.month * 10000 + now.date().month() * 100 + now.date().day())
        .bind(QStringLiteral("crd"), now)
        .bind(QStringLiteral("cru"), calculationUser)
        .bind(QStringLiteral("p"), item.person)
        .execSql();
    return id;
}

void setOpenItemAmount(platform::Connection& instance, int itemId, const QString& amount)
{
    // Once fokifsz is set the update matches no row, and the call ends without an error.
    platform::Query(instance,
                    QStringLiteral("UPDATE zrk_jogc SET osszeg = CAST(:o AS NUMERIC(15, 2)) WHERE id = :id "
                                   "AND fokifsz = 0"))
        .bind(QStringLiteral("o"), amount)
        .bind(QStringLiteral("id"), itemId)
        .execSql();
}

} // namespace payroll
