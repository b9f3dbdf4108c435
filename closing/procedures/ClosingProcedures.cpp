// Stand-ins of the closing subsystem's procedures: the collection of a private pension fund return and
// the printed member list of the private pension funds.
#include "closing/procedures/ClosingProcedures.h"

#include "database/ProcParameters.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QDate>

#include <cmath>

namespace database {

namespace {

using platform::ParamType;
using platform::ProcedureContext;
using platform::ProcParameter;
using platform::Query;

using procparams::in;

// Membership kinds of zrk_ptag.
constexpr int privateFund = 1;

// The membership a person's line of a fund rests on in a month: of the person's private memberships of
// the fund that overlap the month, the latest started (a person may have left and joined again).
const QString chosenMembership = QStringLiteral(
    "(SELECT g2.id FROM zrk_ptag g2 WHERE g2.szem_id = g.szem_id AND TRIM(g2.penztar) = :fund2 "
    "AND g2.tip = :kind2 AND (g2.belep IS NULL OR g2.belep <= :end2) "
    "AND (g2.kilep IS NULL OR g2.kilep >= :start2) ORDER BY g2.belep DESC, g2.id DESC LIMIT 1)");

// ZRK_mnypgyujt04: collects the return of the private pension fund numbered @xbpenztar for the month @xbev,
// @xbho. The lines of the fund and month are written anew, one per person who has a month row and a
// private membership of the fund that overlaps the month: the base is the month's private pension
// base (zrk_havi.nyjalapt), the member fee the fee deducted (nyjlevt), the employer supplement the
// membership's percentage of the base (rounded to whole forints, halves away from zero) plus its
// amount, the employee supplement 0; the legal-title code is the person's employment-quality code
// (alkmin3). The head rows of the fund and month get the member count, the four totals, the employer
// supplement's rate (its share of the base, three decimals) and return type "T" unless one is set.
void collectPensionReturn(ProcedureContext& ctx)
{
    platform::Connection& c = ctx.connection();
    const int year = ctx.inInt(QStringLiteral("@xbev"));
    const int month = ctx.inInt(QStringLiteral("@xbho"));
    // The fund's code as the register writes it ("0012" for fund 12): the return's rows and the
    // memberships carry it in that form.
    const int fundNumber = ctx.inInt(QStringLiteral("@xbpenztar"));
    Query code(c, QStringLiteral("SELECT TRIM(penztar) FROM zrk_ptar WHERE CAST(NULLIF(TRIM(penztar), '') AS "
                                 "INTEGER) = :number ORDER BY penztar"));
    code.bind(QStringLiteral("number"), fundNumber);
    code.open();
    const QString fund = code.isEmpty() ? QString::number(fundNumber) : code.field(0).asString();
    const int period = year * 100 + month;
    const QDate start(year, month, 1);
    const QDate end = start.isValid() ? start.addMonths(1).addDays(-1) : QDate();

    Query clear(c, QStringLiteral("DELETE FROM zrk_ptar3 WHERE penztar = :fund AND idoszak = :period"));
    clear.bind(QStringLiteral("fund"), fund).bind(QStringLiteral("period"), period);
    clear.execSql();

    Query lines(
        c, QStringLiteral(
               "INSERT INTO zrk_ptar3 (idoszak, penztar, szem_id, jalap, tagdij, fkieg, mkieg, mkieg_sz, "
               "osszeg, te_jalap, te_tagdij, te_fkieg, te_mkieg, jogcimkod) "
               "SELECT :period, :fund, g.szem_id, ROUND(h.alap), ROUND(h.dij), "
               "ROUND(h.alap * COALESCE(g.szaz, 0) / 100) + ROUND(COALESCE(g.osszeg, 0)), 0, 0, 0, "
               "0, 0, 0, 0, k.alkmin3 "
               "FROM zrk_ptag g JOIN zrk_kszt k ON k.szem_id = g.szem_id "
               "JOIN (SELECT szem_id, SUM(COALESCE(nyjalapt, 0)) AS alap, SUM(COALESCE(nyjlevt, 0)) AS dij "
               "FROM zrk_havi WHERE ev = :year AND honap = :month GROUP BY szem_id) h "
               "ON h.szem_id = g.szem_id WHERE g.id = ") +
               chosenMembership);
    lines.bind(QStringLiteral("period"), period)
        .bind(QStringLiteral("fund"), fund)
        .bind(QStringLiteral("year"), year)
        .bind(QStringLiteral("month"), month)
        .bind(QStringLiteral("fund2"), fund)
        .bind(QStringLiteral("kind2"), privateFund)
        .bind(QStringLiteral("end2"), end)
        .bind(QStringLiteral("start2"), start);
    lines.execSql();

    Query totals(c, QStringLiteral("UPDATE zrk_ptar3 SET osszeg = COALESCE(tagdij, 0) + COALESCE(fkieg, 0) + "
                                   "COALESCE(mkieg, 0) WHERE penztar = :fund AND idoszak = :period"));
    totals.bind(QStringLiteral("fund"), fund).bind(QStringLiteral("period"), period);
    totals.execSql();

    Query sums(c, QStringLiteral("SELECT COUNT(*), COALESCE(SUM(jalap), 0), COALESCE(SUM(tagdij), 0), "
                                 "COALESCE(SUM(fkieg), 0), COALESCE(SUM(mkieg), 0) FROM zrk_ptar3 "
                                 "WHERE penztar = :fund AND idoszak = :period"));
    sums.bind(QStringLiteral("fund"), fund).bind(QStringLiteral("period"), period);
    sums.open();
    const qint64 base = sums.field(1).asInt64();
    const qint64 employer = sums.field(3).asInt64();
    const double rate = base > 0 ? std::round(employer * 100000.0 / base) / 1000.0 : 0.0;

    Query head(
        c, QStringLiteral("UPDATE zrk_ptar2 SET db = :db, jalap = :jalap, tagdij = :tagdij, fkieg = :fkieg, "
                          "mkieg = :mkieg, fkieg_sz = :rate, "
                          "bevtip = CASE WHEN bevtip IS NULL OR TRIM(bevtip) = '' THEN 'T' ELSE bevtip END "
                          "WHERE penztar = :fund AND idoszak = :period"));
    head.bind(QStringLiteral("db"), sums.field(0).asInt())
        .bind(QStringLiteral("jalap"), base)
        .bind(QStringLiteral("tagdij"), sums.field(2).asInt64())
        .bind(QStringLiteral("fkieg"), employer)
        .bind(QStringLiteral("mkieg"), sums.field(4).asInt64())
        .bind(QStringLiteral("rate"), rate)
        .bind(QStringLiteral("fund"), fund)
        .bind(QStringLiteral("period"), period);
    head.execSql();
}

// A text expression right-aligned in `width` characters (cut on the left when longer).
QString rightAligned(const QString& expression, int width)
{
    return QStringLiteral("SUBSTR('%1' || %2, LENGTH(%2) + 1, %3)")
        .arg(QString(width, QLatin1Char(' ')), expression)
        .arg(width);
}

// A text expression followed by blanks, cut to `width` characters.
QString leftAligned(const QString& expression, int width)
{
    return QStringLiteral("SUBSTR(COALESCE(%1, '') || '%2', 1, %3)")
        .arg(expression, QString(width, QLatin1Char(' ')))
        .arg(width);
}

QString amountText(const QString& column)
{
    return QStringLiteral("CAST(CAST(ROUND(COALESCE(%1, 0)) AS BIGINT) AS VARCHAR(20))").arg(column);
}

// ZRK_lista_mnyp: the printed list of the private pension fund members of the month @ev, @ho as
// work-list rows under @id. One row per membership of a private fund (code between @ptartol and
// @ptarig) that has not ended before the month's first day, of a person with a month row who is within
// the personnel number, name, organisational unit and pay point ranges and has not left on or before
// @hatar. Each row's ch0 is the ready line: personnel number, name, fund code, the month's base and
// fee, the membership's end (yyyy.mm.dd); the same as columns for the printout: ch2 the fund code, n1
// the base, n2 the fee, ch3 the membership's end, nev the whole name; ordered by fund (@rend2: 0 code, 1
// name), then person
// (@rend1: 0 personnel number, 1 name). The last row's ch1 is the heading of the printout.
void listPensionMembers(ProcedureContext& ctx)
{
    platform::Connection& c = ctx.connection();
    const int listId = ctx.inInt(QStringLiteral("@id"));
    const int year = ctx.inInt(QStringLiteral("@ev"));
    const int month = ctx.inInt(QStringLiteral("@ho"));
    const QDate start(year, month, 1);
    const QString fundOrder = ctx.inInt(QStringLiteral("@rend2")) == 1
                                  ? QStringLiteral("p.nev COLLATE hu, g.penztar")
                                  : QStringLiteral("g.penztar");
    const QString personOrder = ctx.inInt(QStringLiteral("@rend1")) == 1
                                    ? QStringLiteral("k.nev COLLATE hu, k.szemely")
                                    : QStringLiteral("k.szemely");
    const QString endText =
        QStringLiteral("CASE WHEN g.kilep IS NULL THEN '' ELSE "
                       "REPLACE(SUBSTR(CAST(g.kilep AS VARCHAR(30)), 1, 10), '-', '.') END");
    const QString line = rightAligned(QStringLiteral("CAST(k.szemely AS VARCHAR(10))"), 6) +
                         QStringLiteral(" || ' ' || ") + leftAligned(QStringLiteral("k.nev"), 30) +
                         QStringLiteral(" || ' ' || ") + leftAligned(QStringLiteral("TRIM(g.penztar)"), 4) +
                         QStringLiteral(" || ") + rightAligned(amountText(QStringLiteral("h.nyjalapt")), 12) +
                         QStringLiteral(" || ") + rightAligned(amountText(QStringLiteral("h.nyjlevt")), 18) +
                         QStringLiteral(" || '  ' || ") + endText;

    Query clear(c, QStringLiteral("DELETE FROM zrk_wlist WHERE id = :id"));
    clear.bind(QStringLiteral("id"), listId);
    clear.execSql();

    Query rows(c, QStringLiteral(
                      "INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, ch0, ch2, n1, n2, ch3) "
                      "SELECT CAST(:id AS INTEGER), ROW_NUMBER() OVER (ORDER BY %1, %2, g.id), "
                      "k.szem_id, k.szemely, SUBSTR(k.nev, 1, 80), %3, TRIM(g.penztar), "
                      "ROUND(COALESCE(h.nyjalapt, 0)), ROUND(COALESCE(h.nyjlevt, 0)), %4 "
                      "FROM zrk_kszt k JOIN zrk_ptag g ON g.szem_id = k.szem_id "
                      "JOIN zrk_ptar p ON TRIM(p.penztar) = TRIM(g.penztar) "
                      "JOIN zrk_havi h ON h.szem_id = k.szem_id AND h.ev = :year AND h.honap = :month "
                      "WHERE g.tip = :kind AND k.szemely > 0 "
                      "AND k.szemely BETWEEN :szemtol AND :szemig "
                      "AND k.nev COLLATE hu >= :nevtol AND k.nev COLLATE hu <= :nevig "
                      "AND k.szerv BETWEEN :szervtol AND :szervig AND k.kifh BETWEEN :kifhtol AND :kifhig "
                      "AND CAST(NULLIF(TRIM(g.penztar), '') AS INTEGER) BETWEEN :ptartol AND :ptarig "
                      "AND (g.kilep IS NULL OR g.kilep >= :start) "
                      "AND (k.kilep IS NULL OR k.kilep > :hatar)")
                      .arg(fundOrder, personOrder, line, endText));
    rows.bind(QStringLiteral("id"), listId)
        .bind(QStringLiteral("year"), year)
        .bind(QStringLiteral("month"), month)
        .bind(QStringLiteral("kind"), privateFund)
        .bind(QStringLiteral("start"), start);
    for (const char* name :
         {"szemtol", "szemig", "szervtol", "szervig", "kifhtol", "kifhig", "ptartol", "ptarig"})
        rows.bind(QString::fromLatin1(name), ctx.inInt(QStringLiteral("@") + QString::fromLatin1(name)));
    rows.bind(QStringLiteral("nevtol"), ctx.inText(QStringLiteral("@nevtol")))
        .bind(QStringLiteral("nevig"), ctx.inText(QStringLiteral("@nevig")))
        .bind(QStringLiteral("hatar"), ctx.inDate(QStringLiteral("@hatar")));
    const int count = rows.execSql();

    const QString heading =
        QStringLiteral("%1.%2. havi magánnyugdíjpénztári tagok, kilépési határnap: %3")
            .arg(year)
            .arg(month, 2, 10, QLatin1Char('0'))
            .arg(ctx.inDate(QStringLiteral("@hatar")).toString(QStringLiteral("yyyy.MM.dd")));
    if (count == 0) {
        Query empty(
            c, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, ch0, ch1) VALUES (:id, 1, '', :heading)"));
        empty.bind(QStringLiteral("id"), listId).bind(QStringLiteral("heading"), heading);
        empty.execSql();
        return;
    }
    Query head(c, QStringLiteral("UPDATE zrk_wlist SET ch1 = :heading WHERE id = :id AND ssz = :last"));
    head.bind(QStringLiteral("heading"), heading)
        .bind(QStringLiteral("id"), listId)
        .bind(QStringLiteral("last"), count);
    head.execSql();
}

} // namespace

void registerClosingProcedures(platform::ProcedureRegistry& registry)
{
    registry.add(
        {QStringLiteral("ZRK_mnypgyujt04"),
         {in(QStringLiteral("@xbev"), ParamType::Integer), in(QStringLiteral("@xbho"), ParamType::Integer),
          in(QStringLiteral("@xbpenztar"), ParamType::Integer)},
         &collectPensionReturn});
    QList<ProcParameter> list{
        in(QStringLiteral("@id"), ParamType::Integer),     in(QStringLiteral("@ev"), ParamType::Integer),
        in(QStringLiteral("@ho"), ParamType::Integer),     in(QStringLiteral("@szemtol"), ParamType::Integer),
        in(QStringLiteral("@szemig"), ParamType::Integer), in(QStringLiteral("@nevtol"), ParamType::Text, 30),
        in(QStringLiteral("@nevig"), ParamType::Text, 30)};
    for (const char* name :
         {"@szervtol", "@szervig", "@kifhtol", "@kifhig", "@ptartol", "@ptarig", "@rend1", "@rend2"})
        list << in(QString::fromLatin1(name), ParamType::Integer);
    list << in(QStringLiteral("@hatar"), ParamType::DateTime);
    registry.add({QStringLiteral("ZRK_lista_mnyp"), list, &listPensionMembers});
}

} // namespace database
