// Stand-ins of the batch runner's per-person list and year-end jobs. The list producers write the rows
// their printers read under the list id the runner passes first; each call is one transaction.
#include "closing/procedures/run/RunListProcedures.h"

#include "closing/procedures/WorkListTexts.h"
#include "core/text/DateRoutines.h"
#include "database/ProcParameters.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <cmath>

namespace database {

namespace {

using platform::ParamType;
using platform::ProcedureContext;
using platform::Query;

using procparams::in;
using worklisttexts::groupedWhole;
using worklisttexts::quantityText;

// Leave and absence time codes: 11 to 18 the kinds of paid leave, 21 sick leave, 11 to 59 every
// absence (10 is time worked, 60 and above overtime and other hours).
const QString LeaveCodes = QStringLiteral("t.kod BETWEEN 11 AND 18");
const QString SickLeaveCode = QStringLiteral("t.kod = 21");
const QString AbsenceCodes = QStringLiteral("t.kod BETWEEN 11 AND 59");

// A time row's days: its working days, else its calendar days, else the span of its first and last day.
const QString RowDays = QStringLiteral("CASE WHEN COALESCE(t.nap2, 0) > 0 THEN t.nap2 "
                                       "WHEN COALESCE(t.nap1, 0) > 0 THEN t.nap1 "
                                       "WHEN t.tol > 0 AND t.ig >= t.tol THEN t.ig - t.tol + 1 ELSE 0 END");

// "2024.03.11" of a time row's day (the month alone when the row has no day).
QString rowDate(const QString& day)
{
    return QStringLiteral(
               "CAST(t.ev AS VARCHAR(4)) || '.' || SUBSTR(CAST(100 + t.honap AS VARCHAR(3)), 2, 2) "
               "|| '.' || CASE WHEN %1 > 0 THEN SUBSTR(CAST(100 + %1 AS VARCHAR(3)), 2, 2) "
               "ELSE '' END")
        .arg(day);
}

const QString ElementName = QStringLiteral("(SELECT MIN(e.nev) FROM zrk_jt e WHERE e.jogcim = j.jogcim)");
const QString ElementOrder =
    QStringLiteral("(SELECT MIN(e.kezeles) FROM zrk_jt e WHERE e.jogcim = j.jogcim)");
const QString CodeName =
    QStringLiteral("COALESCE((SELECT MIN(c.nev) FROM zrk_kod c WHERE c.tipus = 'I' AND c.kod = t.kod), '')");

// ZRK_bak5 / ZRK_bak4: the person's pay card (writePayCardRows).
void fillPayCard(ProcedureContext& ctx)
{
    writePayCardRows(ctx.connection(), ctx.inInt(QStringLiteral("@xbid")), ctx.inInt(QStringLiteral("@xbev")),
                     ctx.inInt(QStringLiteral("@xbszem_id")), ctx.inInt(QStringLiteral("@xbsor")));
}

// ZRK_lista_szabadsaganalitika1: the person's leave of the year under the list @xbid. @xbev is the year
// times ten plus 1 when sick leave is listed too ("20241"), or the year alone. Per person (its rows
// numbered from @xbsor times 1000): a line with the personnel number and name (ch1); one line per leave
// time row by month and first day with the code's name (ch0), its first and last day (ch3, ch4) and its
// days (n3); a total line "Összesen:" with the days of the year.
void fillLeaveAnalytics(ProcedureContext& ctx)
{
    platform::Connection& c = ctx.connection();
    const int listId = ctx.inInt(QStringLiteral("@xbid"));
    const int given = ctx.inInt(QStringLiteral("@xbev"));
    const int year = given > 9999 ? given / 10 : given;
    const bool withSickLeave = given > 9999 && given % 10 == 1;
    const int person = ctx.inInt(QStringLiteral("@xbszem_id"));
    const int base = ctx.inInt(QStringLiteral("@xbsor")) * 1000;
    const QString codes =
        withSickLeave ? QStringLiteral("(%1 OR %2)").arg(LeaveCodes, SickLeaveCode) : LeaveCodes;

    Query head(c, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, nt1, szem_id, szemely, nev, ch0, ch1) "
                                 "SELECT CAST(:id AS INTEGER), CAST(:ssz AS INTEGER), '0', k.szem_id, "
                                 "k.szemely, k.nev, '', CAST(k.szemely AS VARCHAR(10)) || ' ' || "
                                 "COALESCE(k.nev, '') FROM zrk_kszt k WHERE k.szem_id = :p"));
    head.bind(QStringLiteral("id"), listId)
        .bind(QStringLiteral("ssz"), base)
        .bind(QStringLiteral("p"), person)
        .execSql();

    Query lines(c, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, nt1, szem_id, ch0, ch1, ch3, ch4, n3) "
                                  "SELECT CAST(:id AS INTEGER), CAST(:ssz AS INTEGER) + ROW_NUMBER() OVER "
                                  "(ORDER BY t.honap, t.tol, t.id), '1', t.szem_id, %1, '', %2, %3, %4 "
                                  "FROM zrk_tido t WHERE t.szem_id = :p AND t.ev = :ev AND %5")
                       .arg(CodeName, rowDate(QStringLiteral("t.tol")),
                            rowDate(QStringLiteral("CASE WHEN t.ig > 0 THEN t.ig ELSE t.tol END")), RowDays,
                            codes));
    lines.bind(QStringLiteral("id"), listId)
        .bind(QStringLiteral("ssz"), base)
        .bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year)
        .execSql();

    Query total(
        c, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, nt1, szem_id, ch0, ch1, n3) "
                          "SELECT CAST(:id AS INTEGER), CAST(:ssz AS INTEGER), '2', CAST(:p AS INTEGER), "
                          "'Összesen:', '', COALESCE(SUM(%1), 0) FROM zrk_tido t "
                          "WHERE t.szem_id = :p2 AND t.ev = :ev AND %2")
               .arg(RowDays, codes));
    total.bind(QStringLiteral("id"), listId)
        .bind(QStringLiteral("ssz"), base + 999)
        .bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("p2"), person)
        .bind(QStringLiteral("ev"), year)
        .execSql();
}

// ZRK_lista_2013_tavolleti_dij: the bases of the person's absence fee in the year @xbev under the list
// @xbid, for the person printer. At the run's first person (@xbsor 1) the list's heading (n0 the list
// id). Per person (n0 0, numbered from @xbsor times 100): one line per month with closed earnings or time
// worked, the month (ch0) and its earnings and hours worked (ch1); then the earnings and hours of the
// year and the hourly average they give.
void fillAbsenceFeeAnalytics(ProcedureContext& ctx)
{
    platform::Connection& c = ctx.connection();
    const int listId = ctx.inInt(QStringLiteral("@xbid"));
    const int year = ctx.inInt(QStringLiteral("@xbev"));
    const int person = ctx.inInt(QStringLiteral("@szem_id"));
    const int runningNumber = ctx.inInt(QStringLiteral("@xbsor"));

    Query insert(c, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, n0, szem_id, szemely, nev, ch0, ch1) "
                                   "VALUES (:id, :ssz, :n0, :szem_id, :szemely, :nev, :ch0, :ch1)"));
    const auto write = [&](int ssz, int n0, const QVariant& personId, const QVariant& number,
                           const QVariant& name, const QString& ch0, const QString& ch1) {
        insert.bind(QStringLiteral("id"), listId)
            .bind(QStringLiteral("ssz"), ssz)
            .bind(QStringLiteral("n0"), n0)
            .bind(QStringLiteral("szem_id"), personId)
            .bind(QStringLiteral("szemely"), number)
            .bind(QStringLiteral("nev"), name)
            .bind(QStringLiteral("ch0"), ch0)
            .bind(QStringLiteral("ch1"), ch1)
            .execSql();
    };
    if (runningNumber <= 1)
        write(0, listId, QVariant(QMetaType(QMetaType::Int)), QVariant(QMetaType(QMetaType::Int)),
              QVariant(QMetaType(QMetaType::QString)),
              QStringLiteral("Távolléti díj analitika – %1").arg(year), QString());

    Query who(c, QStringLiteral("SELECT szemely, nev FROM zrk_kszt WHERE szem_id = :p"));
    who.bind(QStringLiteral("p"), person).open();
    if (who.isEmpty())
        return;
    const QVariant number = who.field(0).value();
    const QVariant name = who.field(1).value();

    Query months(c,
                 QStringLiteral(
                     "SELECT m.honap, SUM(m.jov), SUM(m.ora) FROM ("
                     "SELECT j.honap, j.osszeg AS jov, 0 AS ora FROM zrk_jogc j WHERE j.szem_id = :p AND "
                     "j.ev = :ev AND j.fokifsz > 0 AND j.jogcim IN (SELECT e.jogcim FROM zrk_jt e WHERE "
                     "e.tipus = 1) "
                     "UNION ALL SELECT t.honap, 0, COALESCE(t.ora, 0) FROM zrk_tido t WHERE t.szem_id = :p2 "
                     "AND t.ev = :ev2 AND t.kod = 10) m GROUP BY m.honap ORDER BY m.honap"));
    months.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("p2"), person)
        .bind(QStringLiteral("ev2"), year)
        .open();
    const int base = runningNumber * 100;
    int line = 0;
    qint64 earnings = 0;
    double hours = 0;
    for (months.first(); !months.eof(); months.next()) {
        const qint64 monthEarnings = std::llround(months.field(1).asFloat());
        const double monthHours = months.field(2).asFloat();
        earnings += monthEarnings;
        hours += monthHours;
        write(base + ++line, 0, person, number, name,
              QStringLiteral("%1. %2").arg(year).arg(MonthName(months.field(0).asInt())),
              QStringLiteral("Jövedelem: %1 Ft, ledolgozott óra: %2")
                  .arg(groupedWhole(monthEarnings), quantityText(monthHours)));
    }
    write(base + 98, 0, person, number, name, QStringLiteral("Összesen:"),
          QStringLiteral("Jövedelem: %1 Ft, ledolgozott óra: %2")
              .arg(groupedWhole(earnings), quantityText(hours)));
    write(base + 99, 0, person, number, name, QStringLiteral("Egy órára jutó átlag:"),
          hours > 0
              ? groupedWhole(std::llround(static_cast<double>(earnings) / hours)) + QStringLiteral(" Ft")
              : QStringLiteral("nincs ledolgozott óra"));
}

// ZRK_Idoanal2: the time-data analytics under the list @xbid. @tipus "F" (once, before the persons)
// writes the heading of the choice: by payout (@idoszak "K", closing number @xbfokifsz) or by month
// ("H", month @xbfokifsz) of the year @xbev, and the codes asked for. "G" sums the person's time rows
// of that payout or month with the code @xbjogcimek into one body row (n0 the code, ch0 calendar days,
// ch1 working days, ch2 hours), ordered by code (n1) and then as they come; a code without rows gives
// none. "O" (once, after the persons) leaves the list as it is.
void fillTimeAnalytics(ProcedureContext& ctx)
{
    platform::Connection& c = ctx.connection();
    const int listId = ctx.inInt(QStringLiteral("@xbid"));
    const QString step = ctx.inText(QStringLiteral("@tipus")).trimmed();
    const bool byPayout = ctx.inText(QStringLiteral("@idoszak")).trimmed() == QLatin1String("K");
    const int year = ctx.inInt(QStringLiteral("@xbev"));
    const int value = ctx.inInt(QStringLiteral("@xbfokifsz"));
    if (step == QLatin1String("F")) {
        Query head(c, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, ch0) VALUES (:id, :ssz, :ch0)"));
        const QString chosen = byPayout ? QStringLiteral("%1. év, %2. kifizetés").arg(year).arg(value)
                                        : QStringLiteral("%1. %2").arg(year).arg(MonthName(value));
        QString codes = ctx.inText(QStringLiteral("@xbjogcimek")).trimmed();
        while (codes.startsWith(QLatin1Char(',')))
            codes.remove(0, 1);
        while (codes.endsWith(QLatin1Char(',')))
            codes.chop(1);
        head.bind(QStringLiteral("id"), listId)
            .bind(QStringLiteral("ssz"), -1)
            .bind(QStringLiteral("ch0"), QStringLiteral("Időszak: ") + chosen)
            .execSql();
        head.bind(QStringLiteral("id"), listId)
            .bind(QStringLiteral("ssz"), 0)
            .bind(QStringLiteral("ch0"), QStringLiteral("Időadatkódok: ") + codes)
            .execSql();
        return;
    }
    if (step != QLatin1String("G"))
        return;
    bool ok = false;
    const int code = ctx.inText(QStringLiteral("@xbjogcimek")).trimmed().toInt(&ok);
    if (!ok)
        return;
    const QString period = byPayout ? QStringLiteral("t.fokifsz = :v") : QStringLiteral("t.honap = :v");
    Query sums(c,
               QStringLiteral("SELECT k.szem_id, k.szemely, k.nev, SUM(COALESCE(t.nap1, 0)), "
                              "SUM(COALESCE(t.nap2, 0)), SUM(COALESCE(t.ora, 0)) FROM zrk_tido t "
                              "JOIN zrk_kszt k ON k.szem_id = t.szem_id WHERE t.szem_id = :p AND t.ev = :ev "
                              "AND t.kod = :code AND %1 GROUP BY k.szem_id, k.szemely, k.nev")
                   .arg(period));
    sums.bind(QStringLiteral("p"), ctx.inInt(QStringLiteral("@xbszem_id")))
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("code"), code)
        .bind(QStringLiteral("v"), value)
        .open();
    if (sums.isEmpty())
        return;
    Query next(c, QStringLiteral("SELECT COALESCE(MAX(ssz), 0) + 1 FROM zrk_wlist WHERE id = :id"));
    next.bind(QStringLiteral("id"), listId).open();
    Query row(c,
              QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, n0, n1, ch0, ch1, ch2) "
                             "VALUES (:id, :ssz, :szem_id, :szemely, :nev, :n0, :n1, :ch0, :ch1, :ch2)"));
    row.bind(QStringLiteral("id"), listId)
        .bind(QStringLiteral("ssz"), next.field(0).asInt())
        .bind(QStringLiteral("szem_id"), sums.field(0).asInt())
        .bind(QStringLiteral("szemely"), sums.field(1).value())
        .bind(QStringLiteral("nev"), sums.field(2).value())
        .bind(QStringLiteral("n0"), code)
        .bind(QStringLiteral("n1"), code)
        .bind(QStringLiteral("ch0"), quantityText(sums.field(3).asFloat()))
        .bind(QStringLiteral("ch1"), quantityText(sums.field(4).asFloat()))
        .bind(QStringLiteral("ch2"), quantityText(sums.field(5).asFloat()))
        .execSql();
}

// ZRK_evzar (jobs 'E' and 'F'): closes the person's year @xbev. What the new year starts from is its
// January month row, which the year-end checks also look for to tell that the close has run; the
// cumulative totals are the year's own and stay.
void closeYear(ProcedureContext& ctx)
{
    platform::Connection& c = ctx.connection();
    const int person = ctx.inInt(QStringLiteral("@xbszem_id"));
    const int next = ctx.inInt(QStringLiteral("@xbev")) + 1;
    Query open(c, QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap) SELECT CAST(:p AS INTEGER), "
                                 "CAST(:ev AS INTEGER), 1 FROM zrk_dual WHERE EXISTS (SELECT 1 FROM zrk_kszt "
                                 "WHERE szem_id = :p2) AND NOT EXISTS (SELECT 1 FROM zrk_havi WHERE "
                                 "szem_id = :p3 AND ev = :ev2 AND honap = 1)"));
    open.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), next)
        .bind(QStringLiteral("p2"), person)
        .bind(QStringLiteral("p3"), person)
        .bind(QStringLiteral("ev2"), next)
        .execSql();
}

} // namespace

// The person's pay card of the year under the list. A person row (ssz 0,
// k1 the person's running number in the run); one row per pay element with closed items of the
// year (nt0 0: code, name, n1 to n12 the months' sums, n99 the year's), in the elements' handling order;
// one row per absence time code of the year (nt0 1: the code's name, the days, the hours). Both cards
// hold the same rows; their kind is the header's, which the runner writes.
void writePayCardRows(platform::Connection& c, int listId, int year, int person, int runningNumber)
{
    Query head(c, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, k1, nt0) "
                                 "SELECT CAST(:id AS INTEGER), 0, k.szem_id, k.szemely, k.nev, "
                                 "CAST(:sor AS INTEGER), '0' FROM zrk_kszt k WHERE k.szem_id = :p"));
    head.bind(QStringLiteral("id"), listId)
        .bind(QStringLiteral("sor"), runningNumber)
        .bind(QStringLiteral("p"), person)
        .execSql();

    QString months;
    for (int m = 1; m <= 12; ++m)
        months += QStringLiteral("SUM(CASE WHEN j.honap = %1 THEN j.osszeg ELSE 0 END), ").arg(m);
    Query elements(c,
                   QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id, nt0, jogcim, ch0, n1, n2, n3, "
                                  "n4, n5, n6, n7, n8, n9, n10, n11, n12, n99) "
                                  "SELECT CAST(:id AS INTEGER), ROW_NUMBER() OVER (ORDER BY %1, j.jogcim), "
                                  "j.szem_id, '0', j.jogcim, %2, %3SUM(j.osszeg) FROM zrk_jogc j "
                                  "WHERE j.szem_id = :p AND j.ev = :ev AND j.fokifsz > 0 "
                                  "GROUP BY j.szem_id, j.jogcim")
                       .arg(ElementOrder, ElementName, months));
    elements.bind(QStringLiteral("id"), listId)
        .bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year)
        .execSql();

    Query absences(c,
                   QStringLiteral("SELECT t.kod, MIN(%1), SUM(%2), SUM(COALESCE(t.ora, 0)) FROM zrk_tido t "
                                  "WHERE t.szem_id = :p AND t.ev = :ev AND %3 GROUP BY t.kod ORDER BY t.kod")
                       .arg(CodeName, RowDays, AbsenceCodes));
    absences.bind(QStringLiteral("p"), person).bind(QStringLiteral("ev"), year).open();
    // One prepared statement: the days and hours are written alike from both engines.
    Query absence(c, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id, nt0, ch0, ch1, ch2) "
                                    "VALUES (:id, :ssz, :p, '1', :ch0, :ch1, :ch2)"));
    int ssz = 1000;
    for (absences.first(); !absences.eof(); absences.next()) {
        absence.bind(QStringLiteral("id"), listId)
            .bind(QStringLiteral("ssz"), ++ssz)
            .bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("ch0"), absences.field(1).asString().trimmed())
            .bind(QStringLiteral("ch1"), quantityText(absences.field(2).asFloat()) + QStringLiteral(" nap"))
            .bind(QStringLiteral("ch2"), quantityText(absences.field(3).asFloat()) + QStringLiteral(" óra"))
            .execSql();
    }
}

void registerRunListProcedures(platform::ProcedureRegistry& registry)
{
    const QList<platform::ProcParameter> card{in(QStringLiteral("@xbid")), in(QStringLiteral("@xbev")),
                                              in(QStringLiteral("@xbszem_id")), in(QStringLiteral("@xbsor"))};
    registry.add({QStringLiteral("ZRK_bak5"), card, &fillPayCard});
    registry.add({QStringLiteral("ZRK_bak4"), card, &fillPayCard});
    registry.add({QStringLiteral("ZRK_lista_szabadsaganalitika1"), card, &fillLeaveAnalytics});
    registry.add({QStringLiteral("ZRK_lista_2013_tavolleti_dij"),
                  {in(QStringLiteral("@xbid")), in(QStringLiteral("@xbev")), in(QStringLiteral("@szem_id")),
                   in(QStringLiteral("@xbsor"))},
                  &fillAbsenceFeeAnalytics});
    registry.add({QStringLiteral("ZRK_Idoanal2"),
                  {in(QStringLiteral("@xbid")), in(QStringLiteral("@xbszem_id")),
                   in(QStringLiteral("@tipus"), ParamType::Text, 1),
                   in(QStringLiteral("@idoszak"), ParamType::Text, 1), in(QStringLiteral("@xbev")),
                   in(QStringLiteral("@xbfokifsz")), in(QStringLiteral("@xbjogcimek"), ParamType::Text, 80)},
                  &fillTimeAnalytics});
    const QList<platform::ProcParameter> year{in(QStringLiteral("@xbszem_id")), in(QStringLiteral("@xbev"))};
    registry.add({QStringLiteral("ZRK_evzar"), year, &closeYear});
    // The preparation for 2010 ('G') and the fixing of the 2010 basic leave of the leavers ('g') ran
    // once, for years whose data this program no longer keeps: nothing reads what they left, and their
    // stand-ins change nothing.
    registry.add({QStringLiteral("ZRK_evpot"), year, [](ProcedureContext&) {}});
    registry.add(
        {QStringLiteral("ZRK_www_2010_szab"), {in(QStringLiteral("@xbszem_id"))}, [](ProcedureContext&) {}});
}

} // namespace database
