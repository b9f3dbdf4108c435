/*
 * Reads the persons, open items, journal rows and month name for the month closing, and deletes
 * the open items. An item is open while its fokifsz is 0; the blocked filter, the item list and
 * the deletion share that test. persons() hands back a select for the caller to run, while the
 * other methods run their queries themselves. Nothing is cached, so lists read before
 * deleteOpenItems() are out of date after it.
 */
#include "closing/run/MonthClosingData.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace closing {

using platform::Query;

query::Select MonthClosingData::persons(bool blocked) const
{
    query::Select items;
    items.column(QStringLiteral("1")).from(QStringLiteral("zrk_jogc j"));
    // Ties the item subquery to the person row of the outer select. Used with EXISTS, it lists a
    // person with five items once.
    query::Condition same = query::Condition::compareColumns(
        query::Column::of(QStringLiteral("j"), QStringLiteral("szem_id")), query::Compare::Equal,
        query::Column::person(QStringLiteral("szem_id")));
    if (blocked)
        same &=
            query::Condition::equals(query::Column::of(QStringLiteral("j"), QStringLiteral("fokifsz")), 0);
    items.where(same);
    query::Select s;
    s.columns({QStringLiteral("k.szem_id"), QStringLiteral("k.szemely"), QStringLiteral("k.nev")})
        .from(QStringLiteral("zrk_kszt k"))
        .personAlias(QStringLiteral("k"))
        .where(query::Condition::exists(items))
        .orderBy(QStringLiteral("k.nev"), false, query::Collation::Hungarian)
        .orderBy(QStringLiteral("k.szem_id"));
    return s;
}

QList<OpenItem> MonthClosingData::openItems(int personId) const
{
    // The left join keeps an item whose element has no row in zrk_jt.
    Query q(db_,
            QStringLiteral(
                "SELECT j.jogcim, t.nev, j.osszeg FROM zrk_jogc j LEFT JOIN zrk_jt t ON t.jogcim = "
                "j.jogcim WHERE j.szem_id = :p AND j.fokifsz = 0 ORDER BY j.ev, j.honap, j.jogcim, j.id"));
    q.bind(QStringLiteral("p"), personId).open();
    QList<OpenItem> items;
    for (q.first(); !q.eof(); q.next())
        items.append({q.field(0).asInt(), q.field(1).asString().trimmed(), q.field(2).asString()});
    return items;
}

QList<JournalRow> MonthClosingData::journal(int year, int month) const
{
    QString limit = QStringLiteral("0");
    // For month 3 the limit is the hohatar of month 2. MAX gives NULL when that row is missing,
    // and a comparison with NULL matches no journal row.
    if (month > 1)
        limit =
            QStringLiteral("(SELECT MAX(p.hohatar) FROM zrk_pszak p WHERE p.azonosito = 0 AND p.ev = :pev "
                           "AND p.ho = :pho)");
    Query q(db_, QStringLiteral(
                     "SELECT datum, fokifsz, sz_szemtol, sz_szemig, sz_szervtol, sz_szervig, sz_kifhtol, "
                     "sz_kifhig, megjegyzes FROM zrk_naplo WHERE ev = :ev AND fokifsz > %1 "
                     "ORDER BY fokifsz, id")
                     .arg(limit));
    q.bind(QStringLiteral("ev"), year);
    // The statement has these two parameters only from month 2 on. A month above 12 counts as 12
    // and so takes the limit of month 11.
    if (month > 1)
        q.bind(QStringLiteral("pev"), year).bind(QStringLiteral("pho"), qMin(month, 12) - 1);
    q.open();
    QList<JournalRow> rows;
    for (q.first(); !q.eof(); q.next()) {
        JournalRow r;
        r.datum = q.field(0).asDateTime();
        r.fokifsz = q.field(1).asInt();
        r.personFrom = q.field(2).asInt();
        r.personTo = q.field(3).asInt();
        r.unitFrom = q.field(4).asInt();
        r.unitTo = q.field(5).asInt();
        r.pointFrom = q.field(6).asInt();
        r.pointTo = q.field(7).asInt();
        r.megjegyzes = q.field(8).asString();
        rows.append(r);
    }
    return rows;
}

QString MonthClosingData::monthName(int year, int month) const
{
    // Where several calendar rows share the month, the one with the lowest azonosito gives the
    // name.
    Query q(db_,
            QStringLiteral("SELECT honev FROM zrk_pszak WHERE ev = :ev AND ho = :ho ORDER BY azonosito"));
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month).open();
    return q.isEmpty() ? QString() : q.field(0).asString().trimmed();
}

int MonthClosingData::deleteOpenItems() const
{
    platform::TransactionGuard transaction(db_);
    // This has to precede the deletion: the persons are found through their open items, which are
    // gone afterwards.
    Query flags(db_, QStringLiteral("UPDATE zrk_kszt SET szamfa = 'N', szamfb = 'N' WHERE szem_id IN (SELECT "
                                    "szem_id FROM zrk_jogc WHERE fokifsz = 0)"));
    flags.execSql();
    Query remove(db_, QStringLiteral("DELETE FROM zrk_jogc WHERE fokifsz = 0"));
    const int deleted = remove.execSql();
    transaction.commit();
    return deleted;
}

} // namespace closing
