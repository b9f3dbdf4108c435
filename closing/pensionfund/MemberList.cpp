/*
 * Reads fund members and the default filter bounds from the instance database. defaults() supplies
 * the widest ranges, which a caller can narrow and pass to select() as a MemberFilter. Both
 * compare names with the Hungarian collation, so the first and last name found by one are true
 * ends for the other.
 */
#include "closing/pensionfund/MemberList.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace pensionfund {

using platform::Query;

MemberFilterDefaults MemberList::defaults(platform::Connection& instance)
{
    MemberFilterDefaults d;
    // MIN and MAX return one row even from an empty table, so the fields are read without an
    // isEmpty test.
    Query persons(instance, QStringLiteral("SELECT MIN(szemely), MAX(szemely) FROM zrk_kszt"));
    persons.open();
    d.personFrom = persons.field(0).asInt();
    d.personTo = persons.field(1).asInt();
    // Unlike the aggregates, this query has no row when no name is stored, hence the test and the
    // empty string.
    Query first(instance,
                QStringLiteral("SELECT nev FROM zrk_kszt WHERE nev IS NOT NULL ORDER BY nev COLLATE hu "
                               "LIMIT 1"));
    first.open();
    d.nameFrom = first.isEmpty() ? QString() : first.field(0).asString();
    Query last(instance,
               QStringLiteral("SELECT nev FROM zrk_kszt WHERE nev IS NOT NULL ORDER BY nev COLLATE hu "
                              "DESC LIMIT 1"));
    last.open();
    d.nameTo = last.isEmpty() ? QString() : last.field(0).asString();
    Query codes(instance, QStringLiteral("SELECT MIN(kod), MAX(kod) FROM zrk_kod WHERE tipus = :type"));
    codes.bind(QStringLiteral("type"), QStringLiteral("S"));
    codes.open();
    d.unitFrom = codes.field(0).asInt();
    d.unitTo = codes.field(1).asInt();
    // The same query serves both code types; it must be opened again for the new binding to take
    // effect.
    codes.bind(QStringLiteral("type"), QStringLiteral("K"));
    codes.open();
    d.payPointFrom = codes.field(0).asInt();
    d.payPointTo = codes.field(1).asInt();
    return d;
}

// Returns one row per fund membership, so a person with two matching memberships appears twice.
QList<MemberRow> MemberList::select(platform::Connection& instance, const MemberFilter& f)
{
    const QString fundOrder =
        f.fundByName ? QStringLiteral("p.nev COLLATE hu, g.penztar") : QStringLiteral("g.penztar");
    const QString personOrder = f.personByName ? QStringLiteral("k.nev COLLATE hu, k.szemely")
                                               : QStringLiteral("k.szemely, k.nev COLLATE hu");
    // The joins drop persons without a monthly row for the chosen year and month. Memberships that
    // ended before the month's first day are left out: for March 2024, an end on 2024-03-15 stays
    // and one on 2024-02-29 goes. TRIM on both sides matches fund codes that differ only in
    // padding. Only the fixed sort texts enter through arg; filter values are bound. g.id settles
    // ties.
    Query q(
        instance,
        QStringLiteral("SELECT k.szemely, k.nev, h.nyjalapt, h.nyjlevt, g.penztar, g.belep, g.kilep, p.nev "
                       "FROM zrk_kszt k JOIN zrk_ptag g ON g.szem_id = k.szem_id "
                       "JOIN zrk_ptar p ON TRIM(p.penztar) = TRIM(g.penztar) "
                       "JOIN zrk_havi h ON h.szem_id = k.szem_id "
                       "WHERE k.szemely > 0 AND k.szemely BETWEEN :szemtol AND :szemig "
                       "AND k.nev COLLATE hu >= :nevtol AND k.nev COLLATE hu <= :nevig "
                       "AND k.szerv BETWEEN :szervtol AND :szervig AND k.kifh BETWEEN :kifhtol AND :kifhig "
                       "AND h.ev = :ev AND h.honap = :honap "
                       "AND (g.kilep IS NULL OR g.kilep >= :start) AND g.tip = :kind "
                       "ORDER BY %1, %2, g.id")
            .arg(fundOrder, personOrder));
    q.bind(QStringLiteral("szemtol"), f.personFrom)
        .bind(QStringLiteral("szemig"), f.personTo)
        .bind(QStringLiteral("nevtol"), f.nameFrom)
        .bind(QStringLiteral("nevig"), f.nameTo)
        .bind(QStringLiteral("szervtol"), f.unitFrom)
        .bind(QStringLiteral("szervig"), f.unitTo)
        .bind(QStringLiteral("kifhtol"), f.payPointFrom)
        .bind(QStringLiteral("kifhig"), f.payPointTo)
        .bind(QStringLiteral("ev"), f.year)
        .bind(QStringLiteral("honap"), f.month)
        .bind(QStringLiteral("start"), QDate(f.year, f.month, 1))
        .bind(QStringLiteral("kind"), f.kind == MemberFilter::Kind::Private ? 1 : 2);
    q.open();
    QList<MemberRow> rows;
    // Fields are read by position, so the SELECT list and the members of MemberRow must keep the
    // same order.
    for (q.first(); !q.eof(); q.next())
        rows.append({q.field(0).asInt(), q.field(1).asString().trimmed(), q.field(2).asFloat(),
                     q.field(3).asFloat(), q.field(4).asString().trimmed(), q.field(5).asDate(),
                     q.field(6).asDate(), q.field(7).asString().trimmed()});
    return rows;
}

} // namespace pensionfund
