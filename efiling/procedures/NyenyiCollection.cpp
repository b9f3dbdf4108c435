// ZRK_nyenyi_gyujt: the NYENYI data of a year, collected anew from the person records, the month rows,
// the unpaid leave and the fund memberships.
#include "core/procedures/CoreProcedures.h"
#include "database/ProcParameters.h"
#include "efiling/procedures/EfilingProcedures.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QDate>

namespace database {

namespace {

using platform::ProcedureContext;
using platform::Query;
using procparams::in;

// The time code of unpaid leave: a period without insurance cover.
constexpr int unpaidLeave = 19;

// Replaces the year's rows. Per person employed in the year: the base row 'S' (working time "T" for
// eight daily hours or more, else "R", the weekly hours, the occupation and its name, the period of the
// employment within the year, the employment-quality code and the sex), the contribution row 'J' (the
// period and its days, the year's pension and social-security bases and contributions of the month
// rows, the contribution allowance's base and amount at the first reduced rate), a 'K' row per unpaid
// leave and a 'T' row per fund membership of the year.
void collectNyenyi(ProcedureContext& ctx)
{
    // The order of work is fixed: the year's old rows go first, then the persons are read to the
    // end, then each person gets the rows in the order S, J, K, T. The queries below are prepared
    // once and bound anew for each person.
    platform::Connection& db = ctx.connection();
    const int year = ctx.inInt(QStringLiteral("@ev"));
    const QDate first(year, 1, 1);
    const QDate last(year, 12, 31);
    // Deletes every row of the year, whatever its kind, so a second run does not double the rows.
    // Other years stay as they are.
    Query(db, QStringLiteral("DELETE FROM zrk_nyedat WHERE ev = :ev"))
        .bind(QStringLiteral("ev"), year)
        .execSql();

    // Takes each employment that overlaps the year: it began by 31 December and has not ended
    // before 1 January. The LEFT JOIN keeps a person whose occupation code has no name in zrk_kod;
    // an inner join would drop that person from the collection.
    Query persons(
        db, QStringLiteral("SELECT k.szem_id, k.belep, k.kilep, k.mrendn, k.feor, f.nev, k.alkmin1, k.neme "
                           "FROM zrk_kszt k LEFT JOIN zrk_kod f ON f.tipus = 'F' AND CAST(f.kod AS "
                           "VARCHAR(20)) = TRIM(k.feor) WHERE "
                           "k.szemely > 0 AND k.belep IS NOT NULL AND k.belep <= :last AND (k.kilep IS NULL "
                           "OR k.kilep >= :first) ORDER BY k.szem_id"));
    persons.bind(QStringLiteral("last"), last).bind(QStringLiteral("first"), first).open();
    // An aggregate without GROUP BY gives exactly one row, and COALESCE turns its nulls into 0. A
    // person without month rows in the year therefore still gets a contribution row, with zero
    // amounts.
    Query sums(db, QStringLiteral(
                       "SELECT COALESCE(SUM(nyjalapn), 0), COALESCE(SUM(nyjlevn), 0), "
                       "COALESCE(SUM(tbjalapn), 0), COALESCE(SUM(tbjlevn), 0), COALESCE(SUM(startalap), 0), "
                       "COALESCE(SUM(startlev), 0) FROM zrk_havi WHERE szem_id = :p AND ev = :ev"));
    Query leave(db, QStringLiteral(
                        "SELECT honap, tol, ig FROM zrk_tido WHERE szem_id = :p AND ev = :ev AND kod = :kod "
                        "ORDER BY honap, tol"));
    Query funds(db, QStringLiteral(
                        "SELECT penztar, belep, kilep FROM zrk_ptag WHERE szem_id = :p AND (belep IS NULL OR "
                        "belep <= :last) AND (kilep IS NULL OR kilep >= :first) ORDER BY belep, id"));
    // The employment period and the occupation period are filled with the same dates, but under
    // separate parameter names (:tol and :tol2, :ig and :ig2). Both pairs have to be bound.
    Query base(db, QStringLiteral(
                       "INSERT INTO zrk_nyedat (id, szem_id, ev, rjel, munkaido, oraszam, mtol, mig, feor, "
                       "feornev, feortol, feorig, alkmin1, neme) VALUES (:id, :p, :ev, 'S', :munkaido, "
                       ":oraszam, :tol, :ig, :feor, :feornev, :tol2, :ig2, :alkmin1, :neme)"));
    // The second pension base and the three k25 columns are constant zeros here, so only the first
    // base and the k15 columns carry amounts from the month rows.
    Query payment(
        db, QStringLiteral("INSERT INTO zrk_nyedat (id, szem_id, ev, rjel, enap, unap, napok, nyjalap1, "
                           "nyjalap2, nyjlev, nyjbef, tbjalapn, tbjlevn, k15_alap, k15_lev, k15_bef, "
                           "k25_alap, k25_lev, k25_bef) VALUES (:id, :p, :ev, 'J', :tol, :ig, :napok, :a1, "
                           "0, :lev, :bef, :tba, :tbl, :ka, :kl, :kb, 0, 0, 0)"));
    Query uncovered(
        db, QStringLiteral("INSERT INTO zrk_nyedat (id, szem_id, ev, rjel, kiestol, kiesig, kiesok) VALUES "
                           "(:id, :p, :ev, 'K', :tol, :ig, :ok)"));
    Query membership(db,
                     QStringLiteral("INSERT INTO zrk_nyedat (id, szem_id, ev, rjel, penztar, pbelep, pkilep) "
                                    "VALUES (:id, :p, :ev, 'T', :penztar, :tol, :ig)"));

    struct PersonRow {
        int id;
        QDate entry, exit;
        double dailyHours;
        QString feor, feorName, quality;
        int sex;
    };
    // The whole person list is copied into memory before the first insert, so the loop that writes
    // does not depend on a result set still being read. An open employment gets 9999-12-31 as its
    // exit, which lets the qMin below cut it to the year's end without a special case.
    QList<PersonRow> rows;
    for (persons.first(); !persons.eof(); persons.next())
        rows << PersonRow{persons.field(0).asInt(),
                          persons.field(1).asDate(),
                          persons.field(2).isNull() ? QDate(9999, 12, 31) : persons.field(2).asDate(),
                          persons.field(3).value().toDouble(),
                          persons.field(4).asString().trimmed().left(4),
                          persons.field(5).asString().trimmed().left(100),
                          persons.field(6).asString().trimmed(),
                          persons.field(7).asInt()};
    for (const PersonRow& p : rows) {
        // Cuts the employment to the year. For 2023, an entry on 15 March 2023 with no exit gives
        // 15 March to 31 December; an entry in 2019 gives 1 January as the start.
        const QDate from = qMax(first, p.entry);
        const QDate to = qMin(last, p.exit);
        // Zero daily hours count as full time: "T" and 40 weekly hours. Otherwise the weekly hours
        // are five times the daily ones, rounded and held to 99, so 6 hours give "R" and 30, and
        // 7.5 hours give 37.5, stored as 38.
        base.bind(QStringLiteral("id"), drawNextId(db))
            .bind(QStringLiteral("p"), p.id)
            .bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("munkaido"),
                  p.dailyHours >= 8 || p.dailyHours == 0 ? QStringLiteral("T") : QStringLiteral("R"))
            .bind(QStringLiteral("oraszam"),
                  QString::number(qMin(99, qRound(p.dailyHours == 0 ? 40 : p.dailyHours * 5))))
            .bind(QStringLiteral("tol"), from)
            .bind(QStringLiteral("ig"), to)
            .bind(QStringLiteral("feor"), p.feor)
            .bind(QStringLiteral("feornev"), p.feorName)
            .bind(QStringLiteral("tol2"), from)
            .bind(QStringLiteral("ig2"), to)
            .bind(QStringLiteral("alkmin1"), p.quality.left(10))
            .bind(QStringLiteral("neme"), p.sex == 1 ? QStringLiteral("F") : QStringLiteral("N"))
            .execSql();

        // The single result row can be read straight after opening. The query is closed after the
        // insert so that it can be opened again for the next person.
        sums.bind(QStringLiteral("p"), p.id).bind(QStringLiteral("ev"), year).open();
        // Both end days count, hence the + 1: 15 March to 31 December 2023 is 292 days. The
        // pension contribution sum fills both :lev and :bef, and the allowance sum both :kl and
        // :kb.
        payment.bind(QStringLiteral("id"), drawNextId(db))
            .bind(QStringLiteral("p"), p.id)
            .bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("tol"), from)
            .bind(QStringLiteral("ig"), to)
            .bind(QStringLiteral("napok"), static_cast<int>(from.daysTo(to) + 1))
            .bind(QStringLiteral("a1"), sums.field(0).value())
            .bind(QStringLiteral("lev"), sums.field(1).value())
            .bind(QStringLiteral("bef"), sums.field(1).value())
            .bind(QStringLiteral("tba"), sums.field(2).value())
            .bind(QStringLiteral("tbl"), sums.field(3).value())
            .bind(QStringLiteral("ka"), sums.field(4).value())
            .bind(QStringLiteral("kl"), sums.field(5).value())
            .bind(QStringLiteral("kb"), sums.field(5).value())
            .execSql();
        sums.close();

        leave.bind(QStringLiteral("p"), p.id)
            .bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("kod"), unpaidLeave);
        leave.open();
        // The periods are gathered first and written only after the leave query is closed.
        QList<std::pair<QDate, QDate>> periods;
        for (leave.first(); !leave.eof(); leave.next()) {
            const int month = leave.field(0).asInt();
            // The table stores a month and two day numbers, which become dates here. A day below 1
            // counts as 1. An end day past the month's end is drawn back to its last day, so 10 to
            // 31 in April becomes 10 to 30 April.
            const QDate start(year, month, qBound(1, leave.field(1).asInt(), 31));
            const QDate end(year, month,
                            qBound(1, leave.field(2).asInt(), QDate(year, month, 1).daysInMonth()));
            // A start day the month does not have, such as 31 in April, gives an invalid QDate,
            // and that period is left out.
            if (start.isValid() && end.isValid())
                periods << std::pair{start, end};
        }
        leave.close();
        // Each stored leave row gives its own 'K' row. Leave that runs over a month's end is not
        // joined: 20 March to 10 April, held as two month rows, stays two periods.
        for (const auto& [start, end] : periods)
            uncovered.bind(QStringLiteral("id"), drawNextId(db))
                .bind(QStringLiteral("p"), p.id)
                .bind(QStringLiteral("ev"), year)
                .bind(QStringLiteral("tol"), start)
                .bind(QStringLiteral("ig"), end)
                .bind(QStringLiteral("ok"), unpaidLeave)
                .execSql();

        // A membership without an entry date counts as begun before the year, and one without an
        // exit date as still running.
        funds.bind(QStringLiteral("p"), p.id)
            .bind(QStringLiteral("last"), last)
            .bind(QStringLiteral("first"), first);
        funds.open();
        QList<QVariantList> memberships;
        for (funds.first(); !funds.eof(); funds.next()) {
            bool ok = false;
            // The fund code is stored as text but written as a number. A code that is empty or not
            // a whole number leaves the membership out.
            const int code = funds.field(0).asString().trimmed().toInt(&ok);
            if (ok)
                memberships << QVariantList{code, funds.field(1).value(), funds.field(2).value()};
        }
        funds.close();
        // Unlike the employment period, the membership dates are written as stored: an entry in
        // 2015 stays 2015, and a missing date stays null.
        for (const QVariantList& m : memberships)
            membership.bind(QStringLiteral("id"), drawNextId(db))
                .bind(QStringLiteral("p"), p.id)
                .bind(QStringLiteral("ev"), year)
                .bind(QStringLiteral("penztar"), m.at(0))
                .bind(QStringLiteral("tol"), m.at(1))
                .bind(QStringLiteral("ig"), m.at(2))
                .execSql();
    }
}

} // namespace

void registerNyenyiCollection(platform::ProcedureRegistry& registry)
{
    // The year is the sole parameter; collectNyenyi reads it under this same name, so the two must
    // change together.
    registry.add({QStringLiteral("ZRK_nyenyi_gyujt"), {in(QStringLiteral("@ev"))}, &collectNyenyi});
}

} // namespace database
