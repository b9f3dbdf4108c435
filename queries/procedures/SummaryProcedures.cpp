/*
 * Builds payroll summaries, statistics and attendance sheets and stores them as rows under a list
 * id passed in by the caller. Registration ties each procedure name and its parameters to a
 * handler, which reads the parameters from the context, clears earlier output where it writes a
 * list, and inserts new rows, mostly with one INSERT ... SELECT built from shared text and range
 * fragments. The display lists share zrk_wlist, where ssz carries the row order, while attendance
 * goes to zrk_jiv. The monthly statistics take two steps: persons are first computed into
 * zrk_stat_havi_a, then summed from there into the list, so collecting must precede gathering.
 */
#include "queries/procedures/SummaryProcedures.h"

#include "database/ProcParameters.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QDate>
#include <QHash>

#include <array>
#include <cmath>

namespace database {

namespace {

using platform::Connection;
using platform::ParamType;
using platform::ProcedureContext;
using platform::Query;
using procparams::in;

// A whole-forint amount as text, alike on both engines.
QString wholeText(const QString& expression)
{
    // A null counts as 0, which also keeps a longer || chain from becoming null as a whole.
    // Rounding comes before the cast to INTEGER, so the cast has no fraction left to deal with:
    // 1234.6 gives '1235'.
    return QStringLiteral("CAST(CAST(ROUND(COALESCE(%1, 0), 0) AS INTEGER) AS VARCHAR(20))").arg(expression);
}

// A value of two decimals as text with a decimal comma ("12,50"), alike on both engines; the value
// is taken as hundredths rounded to a whole number.
QString hundredthsText(const QString& expression)
{
    // The hundredths are a whole number so that the divisions below are integer divisions. 12.5
    // becomes 1250 and a null becomes 0.
    const QString h = QStringLiteral("CAST(ROUND(COALESCE(%1, 0) * 100, 0) AS INTEGER)").arg(expression);
    // The single arg call puts the hundredths into all five places of %1. For 305 the whole part
    // is 305 / 100 = 3 and the rest is 305 - 300 = 5, which is below 10 and gets a leading zero:
    // '3,05'. For 1250 the result is '12,50'.
    return QStringLiteral(
               "CAST(%1 / 100 AS VARCHAR(20)) || ',' || CASE WHEN %1 - (%1 / 100) * 100 < 10 THEN '0' "
               "ELSE '' END || CAST(%1 - (%1 / 100) * 100 AS VARCHAR(20))")
        .arg(h);
}

// "yyyy.mm" of a year and a month column.
QString periodText(const QString& year, const QString& month)
{
    // Both expressions are SQL text, not values, and the month appears twice: once for the test
    // that adds the zero and once for the number. Year 2024 and month 3 give '2024.03'.
    return QStringLiteral("CAST(%1 AS VARCHAR(10)) || '.' || CASE WHEN %2 < 10 THEN '0' ELSE '' END || "
                          "CAST(%2 AS VARCHAR(10))")
        .arg(year, month);
}

// The C++ counterpart of periodText for header rows, in the same form, so that a header's period
// reads like the months in the rows below it.
QString periodLabel(int year, int month)
{
    // The month is padded to two digits with a zero: 2024 and 3 give "2024.03".
    return QStringLiteral("%1.%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
}

// Removes what an earlier run left under the id, so that a repeated run replaces its list instead
// of adding to it. It covers zrk_wlist only; zrk_jiv and zrk_stat_havi_a are emptied where they
// are filled.
void clearList(Connection& c, int listId)
{
    Query clear(c, QStringLiteral("DELETE FROM zrk_wlist WHERE id = :id"));
    clear.bind(QStringLiteral("id"), listId).execSql();
}

// The persons of the organisation-unit and pay-point ranges (alias k), bound as :szt, :szi, :kt, :ki.
const QString unitRange =
    QStringLiteral("k.szemely > 0 AND k.szerv BETWEEN :szt AND :szi AND k.kifh BETWEEN :kt AND :ki");

// Fills the four placeholders of unitRange, so the query's text must contain that fragment. The
// prefix is needed because the procedures declare the same bounds under two spellings,
// "@xbszervtol" and "@szervtol"; it must match the parameter list in the registration.
void bindUnitRange(Query& q, const ProcedureContext& ctx, const QString& prefix)
{
    q.bind(QStringLiteral("szt"), ctx.inInt(prefix + QStringLiteral("szervtol")))
        .bind(QStringLiteral("szi"), ctx.inInt(prefix + QStringLiteral("szervig")))
        .bind(QStringLiteral("kt"), ctx.inInt(prefix + QStringLiteral("kifhtol")))
        .bind(QStringLiteral("ki"), ctx.inInt(prefix + QStringLiteral("kifhig")));
}

// The same with the person bounds (:pt, :pi) of @xbszemtol and @xbszemig.
const QString personRange = unitRange + QStringLiteral(" AND k.szemely BETWEEN :pt AND :pi");

// Fills all six placeholders of personRange. The prefix is fixed, because the procedures that take
// person bounds declare their parameters with "@xb".
void bindPersonRange(Query& q, const ProcedureContext& ctx)
{
    bindUnitRange(q, ctx, QStringLiteral("@xb"));
    q.bind(QStringLiteral("pt"), ctx.inInt(QStringLiteral("@xbszemtol")))
        .bind(QStringLiteral("pi"), ctx.inInt(QStringLiteral("@xbszemig")));
}

// --- ZRK_haviossz -------------------------------------------------------------------------------

// The pay-element sections of the monthly summary by the element's type.
struct ElementSection {
    // Goes into nt0, which tells the sections of the summary apart.
    const char* section;
    // An SQL condition on the alias e, pasted into the statement as it stands.
    const char* types;
};
// The conditions don't overlap, so an element falls into one section at most; a type that is null
// or below 1 appears in none.
constexpr ElementSection elementSections[] = {
    {"2", "e.tipus = 1"}, {"3", "e.tipus IN (2, 3, 4)"}, {"4", "e.tipus >= 5"}};

// Section 0: the period rows (ssz 1 the start, 2 the end) with the ranges, and the head count;
// 1: days and hours per time code; 2 to 4: per element its code, name, the payable and the not
// payable amount and the persons; 6: gross, deductions and net of the month results.
void monthlySummary(ProcedureContext& ctx)
{
    Connection& c = ctx.connection();
    const int id = ctx.inInt(QStringLiteral("@xbid"));
    const int startYear = ctx.inInt(QStringLiteral("@xbev"));
    const int startMonth = ctx.inInt(QStringLiteral("@xbho"));
    const int endYear = ctx.inInt(QStringLiteral("@xbevig"));
    const int endMonth = ctx.inInt(QStringLiteral("@xbhoig"));
    // Must run before the first insert, because the header rows, the counts and the sections below
    // all go under this same id.
    clearList(c, id);

    // Reads two integer parameters by the part of their names after "@xb" and shows them as
    // bounds, for example "1 - 99".
    const auto range = [&ctx](const char* from, const char* to) {
        return QStringLiteral("%1 - %2")
            .arg(ctx.inInt(QStringLiteral("@xb") + QString::fromLatin1(from)))
            .arg(ctx.inInt(QStringLiteral("@xb") + QString::fromLatin1(to)));
    };
    // One statement serves the three header rows; each pass of the loop binds all its values again
    // before running it.
    Query head(
        c, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, nt0, n0, n1, ch0) VALUES (:id, :ssz, '0', :ev, "
                          ":ho, :text)"));
    // The third row only carries the range of persons, so its year and month are null. The head
    // count below follows as row 4 of the same section.
    const QList<QVariantList> heads{
        {1, startYear, startMonth, QStringLiteral("Szervezeti egységek: ") + range("szervtol", "szervig")},
        {2, endYear, endMonth, QStringLiteral("Kifizető helyek: ") + range("kifhtol", "kifhig")},
        {3, QVariant(), QVariant(), QStringLiteral("Dolgozók: ") + range("szemtol", "szemig")}};
    for (const QVariantList& row : heads)
        head.bind(QStringLiteral("id"), id)
            .bind(QStringLiteral("ssz"), row.at(0))
            .bind(QStringLiteral("ev"), row.at(1))
            .bind(QStringLiteral("ho"), row.at(2))
            .bind(QStringLiteral("text"), row.at(3))
            .execSql();

    // Year and month are joined into one number so that a period can cross a year's end: from
    // 2023.11 to 2024.02 the bounds are 202311 and 202402, and 202312 and 202401 lie between them.
    // The column names are filled in per table, because the aliases differ.
    const QString inPeriod = QStringLiteral(" AND %1 * 100 + %2 BETWEEN :from AND :to");
    // Supplies the :from and :to of inPeriod and must use the same year * 100 + month form as the
    // SQL side.
    const auto bindPeriod = [&](Query& q) {
        q.bind(QStringLiteral("from"), startYear * 100 + startMonth)
            .bind(QStringLiteral("to"), endYear * 100 + endMonth);
    };

    // The head count: the persons of the ranges with a pay item in the period.
    Query count(
        c, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, nt0, n0, ch0) SELECT CAST(:id AS INTEGER), 4, "
                          "'0', COUNT(*), 'Létszám: ' || CAST(COUNT(*) AS VARCHAR(10)) || ' fő' FROM "
                          "zrk_kszt k WHERE ") +
               personRange +
               QStringLiteral(" AND EXISTS (SELECT 1 FROM zrk_jogc j WHERE j.szem_id = k.szem_id") +
               inPeriod.arg(QStringLiteral("j.ev"), QStringLiteral("j.honap")) + QStringLiteral(")"));
    // The EXISTS test counts a person once, however many pay items the period holds. Without a
    // GROUP BY the count returns a row even when nobody matches, so the list then shows 0 persons.
    count.bind(QStringLiteral("id"), id);
    bindPersonRange(count, ctx);
    bindPeriod(count);
    count.execSql();

    // Grouping by code gives one row per time code, and ROW_NUMBER runs over the finished groups.
    // The name comes from a subquery with MIN, so several names for a code can't multiply the row;
    // without a name the concatenation is null and COALESCE leaves the bare code.
    Query time(
        c, QStringLiteral(
               "INSERT INTO zrk_wlist (id, ssz, nt0, n1, nev, ch0) SELECT CAST(:id AS INTEGER), "
               "ROW_NUMBER() OVER (ORDER BY t.kod), '1', t.kod, CAST(t.kod AS VARCHAR(10)) || "
               "COALESCE(' ' || (SELECT MIN(n.nev) FROM zrk_kod n WHERE n.tipus = 'I' AND n.kod = t.kod), "
               "''), ") +
               QStringLiteral("CAST(SUM(COALESCE(t.nap1, 0)) AS VARCHAR(10)) || ' nap  ' || ") +
               hundredthsText(QStringLiteral("SUM(t.ora)")) +
               QStringLiteral(" || ' óra' FROM zrk_tido t JOIN zrk_kszt k ON k.szem_id = t.szem_id WHERE ") +
               personRange + inPeriod.arg(QStringLiteral("t.ev"), QStringLiteral("t.honap")) +
               QStringLiteral(" GROUP BY t.kod"));
    time.bind(QStringLiteral("id"), id);
    bindPersonRange(time, ctx);
    bindPeriod(time);
    time.execSql();

    // Each section has its own statement, so its row numbers start again at 1.
    for (const ElementSection& s : elementSections) {
        // The 15th character of e.dio decides where an amount goes: 'I' adds it to n2, anything
        // else, including a null, to n3. The join to zrk_jt is an inner one, since the type
        // decides the section, so items without an entry there are left out. MAX(e.nev) is needed
        // because the name isn't part of the grouping.
        Query elements(
            c, QStringLiteral(
                   "INSERT INTO zrk_wlist (id, ssz, nt0, n1, ch0, n2, n3, ch1) SELECT CAST(:id AS "
                   "INTEGER), ROW_NUMBER() OVER (ORDER BY j.jogcim), '%1', j.jogcim, MAX(e.nev), "
                   "SUM(CASE WHEN SUBSTR(e.dio, 15, 1) = 'I' THEN j.osszeg ELSE 0 END), SUM(CASE WHEN "
                   "SUBSTR(e.dio, 15, 1) = 'I' THEN 0 ELSE j.osszeg END), CAST(COUNT(DISTINCT "
                   "j.szem_id) AS VARCHAR(10)) || ' fő' FROM zrk_jogc j JOIN zrk_kszt k ON k.szem_id = "
                   "j.szem_id JOIN zrk_jt e ON e.jogcim = j.jogcim WHERE %2 AND ")
                       .arg(QLatin1String(s.section), QLatin1String(s.types)) +
                   personRange + inPeriod.arg(QStringLiteral("j.ev"), QStringLiteral("j.honap")) +
                   QStringLiteral(" GROUP BY j.jogcim"));
        elements.bind(QStringLiteral("id"), id);
        bindPersonRange(elements, ctx);
        bindPeriod(elements);
        elements.execSql();
    }

    // The three totals read the same month results and differ only in the summed column, so they
    // share this tail. It brings the placeholders of both the person range and the period.
    const QString months =
        QStringLiteral(" FROM zrk_havi h JOIN zrk_kszt k ON k.szem_id = h.szem_id WHERE ") + personRange +
        inPeriod.arg(QStringLiteral("h.ev"), QStringLiteral("h.honap"));
    // One total row: its place in the section, its label and the column of zrk_havi to sum.
    struct Total {
        int ssz;
        const char* title;
        const char* column;
    };
    for (const Total& t : {Total{1, "Bruttó kereset", "brutto"}, Total{2, "Levonások összesen", "levonas"},
                           Total{3, "Nettó kereset", "netto"}}) {
        // The column name can't be a placeholder and is put into the text, while the title is
        // bound. The sum has no GROUP BY, so each total yields exactly one row, and COALESCE makes
        // it 0 when no month result matches.
        Query total(c,
                    QStringLiteral("INSERT INTO zrk_wlist (id, ssz, nt0, ch0, n1, ch1) SELECT CAST(:id AS "
                                   "INTEGER), %1, '6', CAST(:title AS VARCHAR(80)), COALESCE(SUM(h.%2), 0), "
                                   "'Ft'")
                            .arg(t.ssz)
                            .arg(QLatin1String(t.column)) +
                        months);
        // The titles hold accented letters and are therefore read as UTF-8; the column names are
        // plain ASCII.
        total.bind(QStringLiteral("id"), id).bind(QStringLiteral("title"), QString::fromUtf8(t.title));
        bindPersonRange(total, ctx);
        bindPeriod(total);
        total.execSql();
    }
}

// --- ZRK_jcanalII -------------------------------------------------------------------------------

// Per month, pay element and person of the ranges the sum of the items: n0 the element, szemely and
// nev the person, ch0 the month, ch1 the amount, ch2 the element's name; under the header row the
// period. A code list of ",##," or ",," takes every element.
void monthlyElementAnalytics(ProcedureContext& ctx)
{
    Connection& c = ctx.connection();
    const int id = ctx.inInt(QStringLiteral("@xbid"));
    // Both ends are kept as year * 100 + month, for comparison in SQL and for splitting again in
    // the header: 202403 / 100 is 2024 and 202403 % 100 is 3.
    const int from = ctx.inInt(QStringLiteral("@xbev1")) * 100 + ctx.inInt(QStringLiteral("@xbhonap1"));
    const int to = ctx.inInt(QStringLiteral("@xbev2")) * 100 + ctx.inInt(QStringLiteral("@xbhonap2"));
    const QString codes = ctx.inText(QStringLiteral("@xbjogcimek")).trimmed();
    // An empty text takes every element as well; as a filter it would match no element at all.
    const bool allCodes = codes.isEmpty() || codes == QLatin1String(",##,") || codes == QLatin1String(",,");
    clearList(c, id);

    // The header has ssz 0, so it sorts ahead of the rows, which ROW_NUMBER counts from 1.
    Query head(c, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, ch0) VALUES (:id, 0, :text)"));
    head.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("text"),
              QStringLiteral("Időszak: %1 - %2")
                  .arg(periodLabel(from / 100, from % 100), periodLabel(to / 100, to % 100)))
        .execSql();

    // The sort terms go into ROW_NUMBER, so the order survives only in ssz and a reader has to
    // sort by it. Each term must be a grouped column or an aggregate, because the numbering runs
    // on the grouped rows.
    QString order;
    // 1 sorts by element before month, 2 by rising amount within the month, and any other value by
    // month and then element. The personnel number comes last to order rows that are otherwise
    // equal.
    switch (ctx.inInt(QStringLiteral("@xborder"))) {
    case 1:
        order = QStringLiteral("j.jogcim, j.ev, j.honap, k.szemely");
        break;
    case 2:
        order = QStringLiteral("j.ev, j.honap, SUM(j.osszeg), k.szemely");
        break;
    default:
        order = QStringLiteral("j.ev, j.honap, j.jogcim, k.szemely");
        break;
    }
    // The code filter looks for the element between commas: with ",10,23," element 10 matches
    // '%,10,%', while element 1 looks for ',1,' and doesn't. The list therefore needs a comma at
    // both ends. The LEFT JOIN keeps items whose element is missing from zrk_jt; their ch2 stays
    // null.
    Query rows(
        c,
        QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, n0, n1, ch0, ch1, ch2) SELECT "
                       "CAST(:id AS INTEGER), ROW_NUMBER() OVER (ORDER BY %1), j.szem_id, k.szemely, k.nev, "
                       "j.jogcim, 0, ")
                .arg(order) +
            periodText(QStringLiteral("j.ev"), QStringLiteral("j.honap")) + QStringLiteral(", ") +
            wholeText(QStringLiteral("SUM(j.osszeg)")) +
            QStringLiteral(", MAX(e.nev) FROM zrk_jogc j JOIN zrk_kszt k ON k.szem_id = j.szem_id LEFT JOIN "
                           "zrk_jt e ON e.jogcim = j.jogcim WHERE ") +
            personRange + QStringLiteral(" AND j.ev * 100 + j.honap BETWEEN :from AND :to") +
            (allCodes ? QString()
                      : QStringLiteral(" AND CAST(:codes AS VARCHAR(80)) LIKE '%,' || CAST(j.jogcim AS "
                                       "VARCHAR(10)) || ',%'")) +
            QStringLiteral(" GROUP BY j.ev, j.honap, j.jogcim, j.szem_id, k.szemely, k.nev"));
    rows.bind(QStringLiteral("id"), id).bind(QStringLiteral("from"), from).bind(QStringLiteral("to"), to);
    // The :codes placeholder is in the text only when a filter is used, so it is bound under the
    // same condition.
    if (!allCodes)
        rows.bind(QStringLiteral("codes"), codes);
    bindPersonRange(rows, ctx);
    rows.execSql();
}

// --- ZRK_lista_jarulek_bontas_2009 ---------------------------------------------------------------

struct BaseColumn {
    // The column of zrk_havi that is summed as the base; a contribution column, where there is
    // one, comes from the same table.
    const char* base;
    const char* contribution; // empty: the base has no contribution column
    const char* title;
};
// The position in this table is the number written to n0, from 1 for tbjalapn to 8 for startalap,
// and it also orders a person's rows. A new entry in the middle would renumber those after it. The
// titles are placed between single quotes in SQL, so they must not contain an apostrophe.
constexpr BaseColumn baseColumns[] = {
    {"tbjalapn", "tbjlevn", "TB járulék alapja"},
    {"nyjalapn", "nyjlevn", "Nyugdíjjárulék alapja"},
    {"mvjalap", "mvjlev", "Munkavállalói járulék alapja"},
    {"szocho_ceg_alap", "", "Szociális hozzájárulási adó alapja"},
    {"szakalap", "szaklev", "Szakképzési hozzájárulás alapja"},
    {"ekhoalap", "ekholev", "EKHO alapja"},
    {"kivaalap", "", "KIVA alapja"},
    {"startalap", "startlev", "Startkártya kedvezmény alapja"},
};

// Per person of the ranges and base of the month results the period's non-zero sum: n0 the base's
// number, nev the name with the base's title, ch0 the base, ch1 its contribution.
void contributionBases(ProcedureContext& ctx)
{
    Connection& c = ctx.connection();
    const int id = ctx.inInt(QStringLiteral("@xbid"));
    // The same year * 100 + month form as the condition in each part below.
    const int from = ctx.inInt(QStringLiteral("@xbev")) * 100 + ctx.inInt(QStringLiteral("@xbho"));
    const int to = ctx.inInt(QStringLiteral("@xbevig")) * 100 + ctx.inInt(QStringLiteral("@xbhoig"));
    clearList(c, id);
    // One part per base; the period's bounds are the procedure's integers.
    QStringList parts;
    int number = 0;
    for (const BaseColumn& b : baseColumns) {
        ++number;
        // A base without a contribution column gives a literal 0, because every part of the UNION
        // ALL must have the same number of columns.
        const QString contribution = *b.contribution
                                         ? QStringLiteral("SUM(h.%1)").arg(QLatin1String(b.contribution))
                                         : QStringLiteral("0");
        // Each part turns one column pair into rows, one per person for the whole period, not per
        // month. The arg calls fill the lowest free markers in turn: the number, then title, base
        // and contribution together, then the two bounds.
        parts << QStringLiteral(
                     "SELECT %1 AS kind, '%2' AS title, h.szem_id, SUM(h.%3) AS alap, %4 AS lev FROM "
                     "zrk_havi h WHERE h.ev * 100 + h.honap BETWEEN %5 AND %6 GROUP BY h.szem_id")
                     .arg(number)
                     .arg(QString::fromUtf8(b.title), QLatin1String(b.base), contribution)
                     .arg(from)
                     .arg(to);
    }
    // The zero test applies to the sum over the period, so a base whose months cancel out is left
    // out together with its contribution. Sorting by name, personnel number and base number keeps
    // the bases of one person together.
    Query rows(
        c, QStringLiteral(
               "INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, n0, ch0, ch1) SELECT CAST(:id "
               "AS INTEGER), ROW_NUMBER() OVER (ORDER BY k.nev COLLATE hu, k.szemely, b.kind), k.szem_id, "
               "k.szemely, k.nev || ' (' || b.title || ')', b.kind, ") +
               wholeText(QStringLiteral("b.alap")) + QStringLiteral(", ") +
               wholeText(QStringLiteral("b.lev")) + QStringLiteral(" FROM (") +
               parts.join(QStringLiteral(" UNION ALL ")) +
               QStringLiteral(") b JOIN zrk_kszt k ON k.szem_id = b.szem_id WHERE ") + personRange +
               QStringLiteral(" AND COALESCE(b.alap, 0) <> 0"));
    rows.bind(QStringLiteral("id"), id);
    bindPersonRange(rows, ctx);
    rows.execSql();
}

// --- ZRK_lista_bertabla_dyx, ZRK_lista_startkartyasok -------------------------------------------

QString amountsLine()
{
    // Expects the enclosing statement to use the alias h for zrk_havi. Each amount passes through
    // wholeText, so a missing one shows as 0 and doesn't turn the whole line into null.
    return QStringLiteral("'Bruttó: ' || ") + wholeText(QStringLiteral("h.brutto")) +
           QStringLiteral(" || '  Levonás: ' || ") + wholeText(QStringLiteral("h.levonas")) +
           QStringLiteral(" || '  Nettó: ' || ") + wholeText(QStringLiteral("h.netto"));
}

// Per person of the pay point with a month result: nev the number and name, ch0 the earnings,
// deductions and net, and the first client firm of the student's wages.
void studentWageTable(ProcedureContext& ctx)
{
    Connection& c = ctx.connection();
    const int id = ctx.inInt(QStringLiteral("@xbid"));
    clearList(c, id);
    // The inner join on the month leaves out persons without a month result. A person may have
    // several client firms; MIN picks the first name in sort order and keeps the person on one
    // row, and COALESCE keeps the line when there is none. The pay point is a single value here,
    // not a range.
    Query rows(
        c,
        QStringLiteral(
            "INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, ch0) SELECT CAST(:id AS "
            "INTEGER), ROW_NUMBER() OVER (ORDER BY k.nev COLLATE hu, k.szemely), k.szem_id, k.szemely, "
            "CAST(k.szemely AS VARCHAR(10)) || ' ' || k.nev, ") +
            amountsLine() +
            QStringLiteral(" || COALESCE('  ' || (SELECT MIN(f.megnevezes) FROM zrk_dyx_kszt d JOIN "
                           "zrk_ceg f ON f.id = d.ceg_id WHERE d.szem_id = k.szem_id), '') FROM zrk_kszt k "
                           "JOIN zrk_havi h ON h.szem_id = k.szem_id AND h.ev = :ev AND h.honap = :ho "
                           "WHERE k.szemely > 0 AND k.kifh = :kifh"));
    rows.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("ev"), ctx.inInt(QStringLiteral("@xbev")))
        .bind(QStringLiteral("ho"), ctx.inInt(QStringLiteral("@xbho")))
        .bind(QStringLiteral("kifh"), ctx.inInt(QStringLiteral("@xbkifh")))
        .execSql();
}

// The same for the start-card holders whose card is valid in the month (a type and no end before the
// month's first day), with the card's type and end, the allowance's base and amount.
void startCardHolders(ProcedureContext& ctx)
{
    Connection& c = ctx.connection();
    const int id = ctx.inInt(QStringLiteral("@xbid"));
    // Year and month are kept because they serve twice: as the month of the result and for the
    // first day that the card's end is compared with.
    const int year = ctx.inInt(QStringLiteral("@xbev"));
    const int month = ctx.inInt(QStringLiteral("@xbho"));
    clearList(c, id);
    // The card's end is text, so it is compared as text after dots and dashes are removed. For
    // March 2024 the limit is '20240301': '2024.03.31' becomes '20240331' and is kept,
    // '2024-02-29' becomes '20240229' and is dropped. The comparison works because year, month and
    // day have fixed widths. A null or blank end counts as no end.
    Query rows(
        c,
        QStringLiteral(
            "INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, ch0) SELECT CAST(:id AS "
            "INTEGER), ROW_NUMBER() OVER (ORDER BY k.nev COLLATE hu, k.szemely), k.szem_id, k.szemely, "
            "CAST(k.szemely AS VARCHAR(10)) || ' ' || k.nev, 'Típus: ' || CAST(k.starttipus AS "
            "VARCHAR(10)) || '  Érvényes: ' || COALESCE(TRIM(k.startig), '') || '  ' || ") +
            amountsLine() + QStringLiteral(" || '  Kedvezmény alapja: ' || ") +
            wholeText(QStringLiteral("h.startalap")) + QStringLiteral(" || '  Kedvezmény: ' || ") +
            wholeText(QStringLiteral("h.startlev")) +
            QStringLiteral(" FROM zrk_kszt k JOIN zrk_havi h ON h.szem_id = k.szem_id AND h.ev = :ev AND "
                           "h.honap = :ho WHERE k.szemely > 0 AND COALESCE(k.starttipus, 0) > 0 AND "
                           "(k.startig IS NULL OR TRIM(k.startig) = '' OR REPLACE(REPLACE(TRIM(k.startig), "
                           "'.', ''), '-', '') >= :first)"));
    rows.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("first"), QDate(year, month, 1).toString(QStringLiteral("yyyyMMdd")))
        .execSql();
}

// --- The monthly labour statistics ---------------------------------------------------------------

// The statistics row of a person: 1 to 4 the main employment (jogvi 1, active staff) full time
// (daily hours of 8 or more) or not, physical (FEOR major groups 5 to 9, or none) or white-collar
// (1 to 4); 5 the other employees; 6 the commissioned (jogvi 2); 7 everyone else.
int statisticsRow(int legalRelation, int staff, double dailyHours, const QString& feor)
{
    // Only this branch looks at hours and occupation; for all other persons the row depends on the
    // legal relation alone.
    if (legalRelation == 1 && staff == 0) {
        // A blank code is treated as group 9, which makes the person physical.
        const QChar group = feor.trimmed().isEmpty() ? QLatin1Char('9') : feor.trimmed().at(0);
        // Only a first character from 1 to 4 is white-collar; any other one counts as physical.
        const bool whiteCollar = group >= QLatin1Char('1') && group <= QLatin1Char('4');
        const bool fullTime = dailyHours >= 8.0;
        // Full time starts at row 1 and part time at row 3, and white-collar adds one. A person
        // with 6 daily hours and a code beginning with 4 gets 3 + 1 = 4; with 8 hours and a code
        // beginning with 7 the row is 1.
        return (fullTime ? 1 : 3) + (whiteCollar ? 1 : 0);
    }
    // Reached only with a staff value other than 0, since the active ones have returned above.
    if (legalRelation == 1)
        return 5;
    if (legalRelation == 2)
        return 6;
    return 7;
}

// Gives the name of a column in zrk_stat_havi_a from the statistics row and the kind of value: row
// 1 and 'a' give "o01a", row 12 and 'c' give "o12c". Writing and summing both use it, so the names
// can't drift apart.
QString column(int row, char kind)
{
    return QStringLiteral("o%1%2").arg(row, 2, 10, QLatin1Char('0')).arg(QLatin1Char(kind));
}

// Writes the month's statistics row of every person of the ranges on the payroll in the month under
// the list id, replacing the person's earlier row of the month. Each row needs the days of the
// employment within the month, so the rows are computed here and written through one statement.
void collectMonth(Connection& c, int listId, int year, int month, const ProcedureContext& ctx)
{
    const QDate first(year, month, 1);
    // Taken from the month's real length, so February of a leap year ends on the 29th.
    const QDate last(year, month, first.daysInMonth());

    QHash<int, std::array<double, 2>> hours; // worked (code 10), overtime (codes 61 to 63)
    // The hours of the month are read once for everyone and looked up by person later, which
    // avoids a query per person in the loop below. The ranges aren't applied here; entries of
    // persons outside them are simply not used.
    Query time(c, QStringLiteral(
                      "SELECT szem_id, SUM(CASE WHEN kod = 10 THEN ora ELSE 0 END) AS worked, SUM(CASE WHEN "
                      "kod BETWEEN 61 AND 63 THEN ora ELSE 0 END) AS overtime FROM zrk_tido WHERE ev = "
                      ":ev AND honap = :ho GROUP BY szem_id"));
    time.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month).open();
    for (time.first(); !time.eof(); time.next())
        hours.insert(time[QStringLiteral("szem_id")].asInt(),
                     {time[QStringLiteral("worked")].asFloat(), time[QStringLiteral("overtime")].asFloat()});

    // The employment must overlap the month: entry no later than its last day, leaving no earlier
    // than its first, with a missing date open on that side. The LEFT JOIN keeps persons who have
    // no month result yet.
    Query persons(
        c, QStringLiteral("SELECT k.szem_id, k.jogvi, k.allom, k.mrendn, k.feor, k.belep, k.kilep, "
                          "h.brutto FROM zrk_kszt k LEFT JOIN zrk_havi h ON h.szem_id = k.szem_id AND "
                          "h.ev = :ev AND h.honap = :ho WHERE ") +
               unitRange +
               QStringLiteral(" AND (k.belep IS NULL OR k.belep <= :last) AND (k.kilep IS NULL OR k.kilep "
                              ">= :first) ORDER BY k.szem_id"));
    persons.bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("last"), last)
        .bind(QStringLiteral("first"), first);
    // The statistics procedures declare their ranges without "xb", hence the bare "@".
    bindUnitRange(persons, ctx, QStringLiteral("@"));
    persons.open();

    // The list id isn't part of the condition, so a person has one row per month in the whole
    // table. Collecting a month again under another id takes the person's row away from the
    // earlier list.
    Query drop(c, QStringLiteral("DELETE FROM zrk_stat_havi_a WHERE szem_id = :p AND ev = :ev AND ho = :ho"));
    QStringList columns{QStringLiteral("id"), QStringLiteral("szem_id"), QStringLiteral("ev"),
                        QStringLiteral("ho"), QStringLiteral("nap")};
    // Rows 1 to 8 have a column a, rows 1 to 9 a column b and all twelve a column c. rowSums
    // relies on the same limits, so both must change together.
    for (int row = 1; row <= 12; ++row) {
        if (row <= 8)
            columns << column(row, 'a');
        if (row <= 9)
            columns << column(row, 'b');
        columns << column(row, 'c');
    }
    // The placeholders carry the column names, so a value can be bound by the name that column
    // returns.
    QStringList values;
    for (const QString& name : columns)
        values << QLatin1Char(':') + name;
    Query insert(c, QStringLiteral("INSERT INTO zrk_stat_havi_a (%1) VALUES (%2)")
                        .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));

    for (persons.first(); !persons.eof(); persons.next()) {
        const int person = persons[QStringLiteral("szem_id")].asInt();
        const QDate entry = persons[QStringLiteral("belep")].asDate();
        const QDate leave = persons[QStringLiteral("kilep")].asDate();
        // The stay is cut to the month: a later entry moves the start, an earlier leaving date
        // moves the end. The query has already ensured an overlap, so the start isn't after the
        // end when the dates are in order.
        const QDate from = entry.isValid() && entry > first ? entry : first;
        const QDate to = leave.isValid() && leave < last ? leave : last;
        // Both the first and the last day count, hence the + 1: from the 11th to the 30th is 19
        // days apart but 20 days of employment.
        const int days = static_cast<int>(from.daysTo(to)) + 1;
        const int row = statisticsRow(
            persons[QStringLiteral("jogvi")].asInt(), persons[QStringLiteral("allom")].asInt(),
            persons[QStringLiteral("mrendn")].asFloat(), persons[QStringLiteral("feor")].asString());
        // The share of the month spent on the payroll, rounded to two decimals: 20 days of 30 give
        // round(66.67) / 100 = 0.67, and a full month gives 1.
        const double a = std::round(100.0 * days / first.daysInMonth()) / 100.0;
        // Someone who leaves on the last day still counts as present at month end.
        const int b = !leave.isValid() || leave >= last ? 1 : 0;
        const double gross = persons[QStringLiteral("brutto")].asFloat();
        // A person without time rows has no entry in the hash and gets zero hours.
        const std::array<double, 2> h = hours.value(person, {0.0, 0.0});

        // The old row is removed right before the new one is written, so a repeated run for the
        // month doesn't count the person twice.
        drop.bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("ho"), month);
        drop.execSql();
        // The statement is reused for every person, so all columns are first set to 0. Otherwise
        // the values of the previous person would remain in the columns that this one doesn't
        // fill.
        for (const QString& name : columns)
            insert.bind(name, 0);
        insert.bind(QStringLiteral("id"), listId)
            .bind(QStringLiteral("szem_id"), person)
            .bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("ho"), month)
            .bind(QStringLiteral("nap"), days);
        // The same values go into the person's own row and into row 8, which thereby becomes the
        // total of rows 1 to 7.
        for (int r : {row, 8}) {
            insert.bind(column(r, 'a'), a).bind(column(r, 'b'), b).bind(column(r, 'c'), gross);
        }
        // Rows 10 to 12 hold hours in column c: all worked hours, those of the persons in row 1
        // alone, and overtime.
        insert.bind(column(10, 'c'), h[0])
            .bind(column(11, 'c'), row == 1 ? h[0] : 0.0)
            .bind(column(12, 'c'), h[1]);
        insert.execSql();
    }
}

// The sums of the rows of the list id over a period, per statistics row (sor, a, b, c), for the
// printing statements.
QString rowSums(int listId, const QString& periodCondition)
{
    // Turns the wide table into twelve lines with one SELECT per statistics row. None has a GROUP
    // BY, so each gives exactly one line even when nothing was collected; its sums are then null,
    // which the text helpers show as 0. The list id and the condition are written into the text,
    // so callers have no placeholders to bind for them.
    QStringList parts;
    for (int row = 1; row <= 12; ++row) {
        // Rows without a column a or b give 0 in its place, so that the parts of the UNION ALL
        // line up.
        const QString a = row <= 8 ? QStringLiteral("SUM(%1)").arg(column(row, 'a')) : QStringLiteral("0");
        const QString b = row <= 9 ? QStringLiteral("SUM(%1)").arg(column(row, 'b')) : QStringLiteral("0");
        parts << QStringLiteral(
                     "SELECT %1 AS sor, %2 AS a, %3 AS b, SUM(%4) AS c FROM zrk_stat_havi_a WHERE id = "
                     "%5 AND %6")
                     .arg(row)
                     .arg(a, b, column(row, 'c'))
                     .arg(listId)
                     .arg(periodCondition);
    }
    return parts.join(QStringLiteral(" UNION ALL "));
}

void monthStatistics(ProcedureContext& ctx)
{
    // Only fills zrk_stat_havi_a and leaves zrk_wlist alone. A period is prepared by running this
    // once per month under one id, after which gatherStatistics adds up the months.
    collectMonth(ctx.connection(), ctx.inInt(QStringLiteral("@id")), ctx.inInt(QStringLiteral("@ev")),
                 ctx.inInt(QStringLiteral("@ho")), ctx);
}

// The period's sums per statistics row under the list id: ch0 the row's number and title, ch1 its
// columns a (two decimals), b and c (whole), or the hours of rows 10 to 12; the row with ssz 0 names
// the period.
void gatherStatistics(ProcedureContext& ctx)
{
    Connection& c = ctx.connection();
    const int id = ctx.inInt(QStringLiteral("@id"));
    const int from = ctx.inInt(QStringLiteral("@evtol")) * 100 + ctx.inInt(QStringLiteral("@hotol"));
    const int to = ctx.inInt(QStringLiteral("@evig")) * 100 + ctx.inInt(QStringLiteral("@hoig"));
    // Clears the display list only; the collected months in zrk_stat_havi_a are the source of the
    // sums and stay.
    clearList(c, id);
    Query head(c, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, ch0, ch1) VALUES (:id, 0, :text, '')"));
    head.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("text"),
              QStringLiteral("Időszak: %1 - %2")
                  .arg(periodLabel(from / 100, from % 100), periodLabel(to / 100, to % 100)))
        .execSql();
    // For January to March 2024 the condition reads ev * 100 + ho BETWEEN 202401 AND 202403. The
    // months are added, not averaged: one person employed throughout contributes 3.00 to column a
    // and 3 to column b.
    const QString sums = rowSums(id, QStringLiteral("ev * 100 + ho BETWEEN %1 AND %2").arg(from).arg(to));
    // The statistics row number doubles as ssz, so the lines follow the header with ssz 0. From
    // row 10 on, column c holds hours and is shown with two decimals; below that it is an amount
    // and is shown whole. A row without a title in zrk_stat_havi0 keeps its number, because of the
    // LEFT JOIN and the COALESCE.
    Query rows(
        c, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, n0, ch0, ch1) SELECT CAST(:id AS INTEGER), s.sor, "
                          "s.sor, CASE WHEN s.sor < 10 THEN '0' ELSE '' END || CAST(s.sor AS VARCHAR(10)) || "
                          "'.' || COALESCE(t.szoveg, ''), CASE WHEN s.sor >= 10 THEN 'óra: ' || ") +
               hundredthsText(QStringLiteral("s.c")) + QStringLiteral(" ELSE 'a: ' || ") +
               hundredthsText(QStringLiteral("s.a")) + QStringLiteral(" || '  b: ' || ") +
               wholeText(QStringLiteral("s.b")) + QStringLiteral(" || '  c: ' || ") +
               wholeText(QStringLiteral("s.c")) + QStringLiteral(" END FROM (") + sums +
               QStringLiteral(") s LEFT JOIN zrk_stat_havi0 t ON t.sor = s.sor"));
    rows.bind(QStringLiteral("id"), id).execSql();
}

// The month's statistics in the four columns of the later form: ch0 the row number, ch1 its
// title, ch2 to ch5 the columns a (days on the payroll over the month's days), b (on the payroll at
// month end), c (gross earnings) and d (gross earnings per head, c over a); the hour rows 10 to 12
// carry their hours in column a.
void monthStatistics2008(ProcedureContext& ctx)
{
    Connection& c = ctx.connection();
    const int id = ctx.inInt(QStringLiteral("@id"));
    const int year = ctx.inInt(QStringLiteral("@ev"));
    const int month = ctx.inInt(QStringLiteral("@ho"));
    clearList(c, id);
    // Collects the month itself, so no separate run is needed beforehand. It has to come before
    // the insert below, which reads the rows written here.
    collectMonth(c, id, year, month, ctx);
    // Limits the sums to this month, because other months may be stored under the same id.
    const QString sums = rowSums(id, QStringLiteral("ev = %1 AND ho = %2").arg(year).arg(month));
    // The amount per head is worked out only where a is above 0, which avoids a division by zero:
    // 600000 of gross earnings over 1.50 gives '400000', and a row without persons gives '0'. The
    // hour rows have an empty ch3 and '0' in ch4 and ch5.
    Query rows(
        c,
        QStringLiteral("INSERT INTO zrk_wlist (id, ssz, n0, ch0, ch1, ch2, ch3, ch4, ch5) SELECT CAST(:id AS "
                       "INTEGER), s.sor, s.sor, CASE WHEN s.sor < 10 THEN '0' ELSE '' END || CAST(s.sor AS "
                       "VARCHAR(10)), COALESCE(t.szoveg, ''), CASE WHEN s.sor >= 10 THEN ") +
            hundredthsText(QStringLiteral("s.c")) + QStringLiteral(" ELSE ") +
            hundredthsText(QStringLiteral("s.a")) +
            QStringLiteral(" END, CASE WHEN s.sor >= 10 THEN '' ELSE ") + wholeText(QStringLiteral("s.b")) +
            QStringLiteral(" END, CASE WHEN s.sor >= 10 THEN '0' ELSE ") + wholeText(QStringLiteral("s.c")) +
            QStringLiteral(" END, CASE WHEN s.sor < 10 AND s.a > 0 THEN ") +
            wholeText(QStringLiteral("s.c / s.a")) + QStringLiteral(" ELSE '0' END FROM (") + sums +
            QStringLiteral(") s LEFT JOIN zrk_stat_havi0 t ON t.sor = s.sor"));
    rows.bind(QStringLiteral("id"), id).execSql();
}

// --- ZRK_lista_jelenletiiv -------------------------------------------------------------------------

QString hoursText(double hours)
{
    // Gives two decimals and a decimal comma, like hundredthsText on the SQL side: 7.5 becomes
    // "7,50".
    return QString::number(std::round(hours * 100) / 100, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The attendance rows of the month under the list id, per person of the ranges with time rows, by
// name: each day's worked hours (code 10, the row's hours spread over its days) or the absence code
// of the day; overtime from codes 61 to 63, shift hours from codes 71 to 73; no correction. The day
// values come from the time rows' day ranges, so the rows are built here and written through one
// statement.
void attendanceSheet(ProcedureContext& ctx)
{
    Connection& c = ctx.connection();
    const int id = ctx.inInt(QStringLiteral("@id"));
    const int year = ctx.inInt(QStringLiteral("@xbev"));
    const int month = ctx.inInt(QStringLiteral("@xbhonap"));
    // The upper limit for the day ranges below, so that a range running past the month's end is
    // cut off.
    const int daysInMonth = QDate(year, month, 1).daysInMonth();
    // The sheets have their own table, so clearList wouldn't remove them.
    Query clear(c, QStringLiteral("DELETE FROM zrk_jiv WHERE id = :id"));
    clear.bind(QStringLiteral("id"), id).execSql();

    // The loop below starts a new sheet whenever the person changes, so all rows of a person must
    // arrive together. szem_id is in the order to separate persons who share name and number.
    // Within a person, start day and id fix which absence is applied last.
    Query rows(
        c,
        QStringLiteral("SELECT t.szem_id, t.kod, t.tol, t.ig, t.ora FROM zrk_tido t JOIN zrk_kszt k ON "
                       "k.szem_id = t.szem_id WHERE ") +
            unitRange +
            QStringLiteral(
                " AND t.ev = :ev AND t.honap = :ho ORDER BY k.nev COLLATE hu, k.szemely, t.szem_id, t.tol, "
                "t.id"));
    rows.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month);
    bindUnitRange(rows, ctx, QStringLiteral("@"));
    rows.open();

    QStringList columns{QStringLiteral("id"), QStringLiteral("ssz"), QStringLiteral("szem_id")};
    // The table has 31 day columns whatever the month, so the days beyond a shorter month are
    // written without content.
    for (int day = 1; day <= 31; ++day)
        columns << QStringLiteral("n%1").arg(day);
    for (const char* name : {"tulo1", "tulo2", "tulo3", "musz1", "musz2", "musz3", "korr"})
        columns << QString::fromLatin1(name);
    QStringList values;
    for (const QString& name : columns)
        values << QLatin1Char(':') + name;
    Query insert(c, QStringLiteral("INSERT INTO zrk_jiv (%1) VALUES (%2)")
                        .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));

    // Gathers the time rows of one person until the whole month can be written as a single row.
    struct Sheet {
        // 0 means that no person has been started yet.
        int person = 0;
        // Indexed by the day of the month, so element 0 stays unused and 31 is the last index.
        std::array<double, 32> worked{};
        std::array<QString, 32> absence;
        std::array<double, 6> extra{}; // overtime 1..3, shifts 1..3
    };
    int ssz = 0;
    // Writes one finished sheet and raises the running number, which therefore follows the name
    // order of the query.
    const auto write = [&](const Sheet& s) {
        insert.bind(QStringLiteral("id"), id)
            .bind(QStringLiteral("ssz"), ++ssz)
            .bind(QStringLiteral("szem_id"), s.person);
        // An absence code takes precedence over worked hours on the same day, and a day with
        // neither stays without text. Every day is bound each time, so nothing carries over from
        // the previous person.
        for (int day = 1; day <= 31; ++day) {
            QString text;
            if (!s.absence[day].isEmpty())
                text = s.absence[day];
            else if (s.worked[day] > 0)
                text = hoursText(s.worked[day]);
            insert.bind(QStringLiteral("n%1").arg(day), text);
        }
        // The order must match the layout of Sheet::extra: three kinds of overtime, then three
        // shifts.
        const char* extras[] = {"tulo1", "tulo2", "tulo3", "musz1", "musz2", "musz3"};
        for (int i = 0; i < 6; ++i)
            insert.bind(QString::fromLatin1(extras[i]), s.extra[i]);
        insert.bind(QStringLiteral("korr"), 0);
        insert.execSql();
    };

    Sheet sheet;
    for (rows.first(); !rows.eof(); rows.next()) {
        const int person = rows[QStringLiteral("szem_id")].asInt();
        // A change of person completes the previous sheet. The test for 0 keeps an empty sheet
        // from being written before the first person.
        if (person != sheet.person) {
            if (sheet.person != 0)
                write(sheet);
            // A fresh sheet clears the days and the extra hours of the previous person.
            sheet = Sheet{};
            sheet.person = person;
        }
        const int code = rows[QStringLiteral("kod")].asInt();
        // The range is cut to the days of the month, which also keeps the indexes within the
        // arrays. A range entirely outside ends up with its start after its end and touches no
        // day.
        const int from = std::max(rows[QStringLiteral("tol")].asInt(), 1);
        const int to = std::min(rows[QStringLiteral("ig")].asInt(), daysInMonth);
        const double hours = rows[QStringLiteral("ora")].asFloat();
        // Overtime and shift hours are totals for the month and aren't spread over days. Codes 61
        // to 63 go to elements 0 to 2, codes 71 to 73 to elements 3 to 5.
        if (code >= 61 && code <= 63) {
            sheet.extra[code - 61] += hours;
        } else if (code >= 71 && code <= 73) {
            sheet.extra[3 + code - 71] += hours;
        } else if (code == 10) {
            // The hours are divided by the days that remain after the cut: 40 hours from the 4th
            // to the 8th give 8 on each of the five days. Several rows for one day add up.
            if (to >= from)
                for (int day = from; day <= to; ++day)
                    sheet.worked[day] += hours / (to - from + 1);
        } else {
            // Any code not handled above counts as an absence. On overlapping days the later row
            // in the query's order replaces the earlier code.
            for (int day = from; day <= to; ++day)
                sheet.absence[day] = QString::number(code);
        }
    }
    // The loop writes a sheet only when the next person begins, so the last one is written here.
    // Without any time rows the person is still 0 and nothing is written.
    if (sheet.person != 0)
        write(sheet);
}

// --- ZRK_bak_x ------------------------------------------------------------------------------------

// One line per person and month of the period with a month result, in ch1: personnel number, name,
// month, gross, the employee's contributions, the tax advance and the net, separated by TAB; the
// first row holds the titles.
void yearlyWageLines(ProcedureContext& ctx)
{
    Connection& c = ctx.connection();
    const int id = ctx.inInt(QStringLiteral("@xbid"));
    const int from = ctx.inInt(QStringLiteral("@xbev1")) * 100 + ctx.inInt(QStringLiteral("@xbho1"));
    const int to = ctx.inInt(QStringLiteral("@xbev2")) * 100 + ctx.inInt(QStringLiteral("@xbho2"));
    clearList(c, id);
    // The titles take ssz 0 to stay ahead of the data, and their seven names follow the field
    // order of the lines below.
    Query head(c, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, ch1) VALUES (:id, 0, :text)"));
    head.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("text"),
              QStringList{QStringLiteral("Személy"), QStringLiteral("Név"), QStringLiteral("Időszak"),
                          QStringLiteral("Bruttó"), QStringLiteral("Járulékok"), QStringLiteral("Adóelőleg"),
                          QStringLiteral("Nettó")}
                  .join(QLatin1Char('\t')))
        .execSql();
    // The TAB is bound instead of being written into the SQL text, and the cast gives the
    // placeholder a type within the concatenation. Each use has its own number, from :tab1 to
    // :tab6.
    const QString tab = QStringLiteral(" || CAST(:tab%1 AS VARCHAR(1)) || ");
    // The two contributions are made 0 individually before they are added, because a null in
    // either would make the sum null and lose the other. There is no unit or person range:
    // everyone with a positive personnel number and a month result in the period gets a line.
    Query rows(
        c, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, ch1) SELECT CAST(:id AS "
                          "INTEGER), ROW_NUMBER() OVER (ORDER BY k.szemely, h.ev, h.honap), k.szem_id, "
                          "k.szemely, k.nev, CAST(k.szemely AS VARCHAR(10))") +
               tab.arg(1) + QStringLiteral("k.nev") + tab.arg(2) +
               periodText(QStringLiteral("h.ev"), QStringLiteral("h.honap")) + tab.arg(3) +
               wholeText(QStringLiteral("h.brutto")) + tab.arg(4) +
               wholeText(QStringLiteral("COALESCE(h.tbjlevn, 0) + COALESCE(h.nyjlevn, 0)")) + tab.arg(5) +
               wholeText(QStringLiteral("h.adoelo")) + tab.arg(6) + wholeText(QStringLiteral("h.netto")) +
               QStringLiteral(" FROM zrk_havi h JOIN zrk_kszt k ON k.szem_id = h.szem_id WHERE k.szemely > 0 "
                              "AND h.ev * 100 + h.honap BETWEEN :from AND :to"));
    rows.bind(QStringLiteral("id"), id).bind(QStringLiteral("from"), from).bind(QStringLiteral("to"), to);
    // Six separators stand between the seven fields; the count must match the uses of tab in the
    // statement.
    for (int i = 1; i <= 6; ++i)
        rows.bind(QStringLiteral("tab%1").arg(i), QStringLiteral("\t"));
    rows.execSql();
}

// Shortens the registrations below for parameters that need nothing but a name; the handlers read
// them with inInt.
QList<platform::ProcParameter> ints(std::initializer_list<const char*> names)
{
    QList<platform::ProcParameter> params;
    for (const char* name : names)
        params << in(QString::fromLatin1(name));
    return params;
}

} // namespace

// The handlers look up their parameters by name, so the names declared here must match those in
// the handler, including the choice between "@xb" and "@".
void registerSummaryProcedures(platform::ProcedureRegistry& registry)
{
    registry.add({QStringLiteral("ZRK_haviossz"),
                  ints({"@xbid", "@xbev", "@xbho", "@xbszervtol", "@xbszervig", "@xbkifhtol", "@xbkifhig",
                        "@xbszemtol", "@xbszemig", "@xbevig", "@xbhoig"}),
                  &monthlySummary});
    registry.add({QStringLiteral("ZRK_lista_bertabla_dyx"), ints({"@xbid", "@xbev", "@xbho", "@xbkifh"}),
                  &studentWageTable});
    QList<platform::ProcParameter> analytics =
        ints({"@xbid", "@xbev1", "@xbev2", "@xbhonap1", "@xbhonap2", "@xbszemtol", "@xbszemig", "@xbszervtol",
              "@xbszervig", "@xbkifhtol", "@xbkifhig"});
    // The element list is the one text parameter. Its length of 80 agrees with the VARCHAR(80)
    // cast in monthlyElementAnalytics and has to change together with it.
    analytics << in(QStringLiteral("@xbjogcimek"), ParamType::Text, 80) << in(QStringLiteral("@xborder"));
    registry.add({QStringLiteral("ZRK_jcanalII"), analytics, &monthlyElementAnalytics});
    registry.add({QStringLiteral("ZRK_lista_jarulek_bontas_2009"),
                  ints({"@xbid", "@xbev", "@xbho", "@xbszervtol", "@xbszervig", "@xbkifhtol", "@xbkifhig",
                        "@xbszemtol", "@xbszemig", "@xbevig", "@xbhoig"}),
                  &contributionBases});
    registry.add(
        {QStringLiteral("ZRK_lista_startkartyasok"), ints({"@xbid", "@xbev", "@xbho"}), &startCardHolders});
    // The first of a pair: this one stores a month per person, and the one with the _gy ending
    // sums the stored months. They work together only when both are given the same @id.
    registry.add({QStringLiteral("ZRK_lista_statisztika_havi"),
                  ints({"@id", "@ev", "@ho", "@szervtol", "@szervig", "@kifhtol", "@kifhig"}),
                  &monthStatistics});
    registry.add({QStringLiteral("ZRK_lista_statisztika_havi_gy"),
                  ints({"@id", "@evtol", "@evig", "@hotol", "@hoig"}), &gatherStatistics});
    // Takes the same parameters as the monthly collection but also produces the finished list for
    // that month.
    registry.add({QStringLiteral("ZRK_lista_stat_havi"),
                  ints({"@id", "@ev", "@ho", "@szervtol", "@szervig", "@kifhtol", "@kifhig"}),
                  &monthStatistics2008});
    registry.add({QStringLiteral("ZRK_lista_jelenletiiv"),
                  ints({"@id", "@xbev", "@xbhonap", "@szervtol", "@szervig", "@kifhtol", "@kifhig"}),
                  &attendanceSheet});
    registry.add({QStringLiteral("ZRK_bak_x"), ints({"@xbid", "@xbev1", "@xbev2", "@xbho1", "@xbho2"}),
                  &yearlyWageLines});
}

} // namespace database
