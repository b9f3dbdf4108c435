/*
 * Builds the SQL and runs the reads and edits behind the monthly sick-pay statistics. Constant
 * tables drive the generated SQL: the benefit kinds decide a row's form line, and the payment and
 * cash column lists decide which sums are selected and under which alias. Person rows and form
 * rows live in separate tables but share one row reader and one set of value parameters; an edit
 * of one table does not recalculate the other here. The payment list and cash book statements are
 * returned as text with named parameters left open, so the caller must bind them before running
 * it.
 */
#include "returns/healthstats/MonthlyStatistics.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace returns::healthstats {

using platform::Query;

const QList<FormLineKind>& FormLineKinds()
{
    static const QList<FormLineKind> kinds{
        {8, {22, 37}, 60, QStringLiteral("Táppénz 60 %")},
        {9, {22, 37}, 50, QStringLiteral("Táppénz 50 %")},
        {10, {49}, 0, QStringLiteral("Kórházi ápolás alatti táppénz")},
        {11, {45}, 0, QStringLiteral("Gyermekápolási táppénz")},
        {12, {86}, 0, QStringLiteral("Üzemi baleseti táppénz")},
        {13, {47}, 0, QStringLiteral("Úti baleseti táppénz")},
        {14, {48}, 0, QStringLiteral("Foglalkozási megbetegedés táppénze")},
        {15, {85}, 0, QStringLiteral("Egyéb baleseti ellátás")},
    };
    return kinds;
}

namespace {

QString codeList(const QList<int>& codes)
{
    QStringList texts;
    for (int code : codes)
        texts << QString::number(code);
    return texts.join(QStringLiteral(", "));
}

// The percentage test is left out when percent is 0. Codes {22, 37} with 60 and alias t give
// "t.kod IN (22, 37) AND t.szazalek = 60", while {49} with 0 gives just "t.kod IN (49)". A kind
// needs at least one code, or the list becomes an empty "IN ()".
QString kindCondition(const QString& alias, const QList<int>& codes, int percent)
{
    QString condition = QStringLiteral("%1.kod IN (%2)").arg(alias, codeList(codes));
    if (percent > 0)
        condition += QStringLiteral(" AND %1.szazalek = %2").arg(alias).arg(percent);
    return condition;
}

// perPerson must match the query: formRows selects neither szem_id nor szemely, so these are read
// for person rows and otherwise stay 0. The other columns are looked up by name, so both queries
// must return them under the same names.
QList<MonthlyRow> readRows(Query& q, bool perPerson)
{
    QList<MonthlyRow> rows;
    for (q.first(); !q.eof(); q.next()) {
        MonthlyRow r;
        r.year = q.field(QStringLiteral("ev")).asInt();
        r.month = q.field(QStringLiteral("ho")).asInt();
        r.line = q.field(QStringLiteral("sor")).asInt();
        r.name = q.field(QStringLiteral("nev")).asString();
        if (perPerson) {
            r.personId = q.field(QStringLiteral("szem_id")).asInt();
            r.personnelNumber = q.field(QStringLiteral("szemely")).asInt();
        }
        r.a = q.field(QStringLiteral("a")).asInt64();
        r.b = q.field(QStringLiteral("b")).asInt64();
        r.c = q.field(QStringLiteral("c")).asInt64();
        r.d = q.field(QStringLiteral("d")).asInt64();
        r.e = q.field(QStringLiteral("e")).asInt64();
        rows << r;
    }
    return rows;
}

// Hands the query back so that execSql can follow directly. The INSERT and both UPDATE statements
// must use the parameter names a to e; their key parameters are bound by the callers.
Query& bindValues(Query& q, const MonthlyRow& v)
{
    return q.bind(QStringLiteral("a"), v.a)
        .bind(QStringLiteral("b"), v.b)
        .bind(QStringLiteral("c"), v.c)
        .bind(QStringLiteral("d"), v.d)
        .bind(QStringLiteral("e"), v.e);
}

} // namespace

// Branches are tried in list order; for alias t the text starts "CASE WHEN t.kod IN (22, 37) AND
// t.szazalek = 60 THEN 8". As there is no ELSE, code 22 at 70 percent ends as NULL.
QString FormLineExpression(const QString& alias)
{
    QString sql = QStringLiteral("CASE");
    for (const FormLineKind& k : FormLineKinds())
        sql +=
            QStringLiteral(" WHEN %1 THEN %2").arg(kindCondition(alias, k.timeCodes, k.percent)).arg(k.line);
    return sql + QStringLiteral(" END");
}

QString FormLineTextExpression(const QString& alias)
{
    QString sql = QStringLiteral("CASE %1.sor").arg(alias);
    // The text is inserted last because it may hold a percent sign itself, as "Táppénz 60 %" does,
    // and a later arg call would search it for place markers. It stands unescaped between single
    // quotes, so a line text must not contain one.
    for (const FormLineKind& k : FormLineKinds())
        sql += QStringLiteral(" WHEN %1 THEN '%2'").arg(k.line).arg(k.text);
    return sql + QStringLiteral(" ELSE '' END");
}

QList<MonthlyRow> MonthlyStatistics::personRows(int year, int month)
{
    // The name comes from the person record, not from the nev stored with the row, and the inner
    // join drops a row whose person has no record. Sorting by szem_id after the name keeps the
    // lines of two namesakes from mixing.
    Query q(db_,
            QStringLiteral("SELECT a.ev, a.ho, a.sor, a.szem_id, k.szemely, k.nev, a.a, a.b, a.c, a.d, a.e "
                           "FROM zrk_tp_oep_havi_a a JOIN zrk_kszt k ON k.szem_id = a.szem_id WHERE a.ev = "
                           ":ev AND a.ho = :ho ORDER BY k.nev COLLATE hu, a.szem_id, a.sor"));
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month).open();
    return readRows(q, true);
}

QList<MonthlyRow> MonthlyStatistics::formRows(int year, int month)
{
    Query q(db_,
            QStringLiteral("SELECT ev, ho, sor, nev, a, b, c, d, e FROM zrk_tp_oep_havi WHERE ev = :ev AND "
                           "ho = :ho ORDER BY sor"));
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month).open();
    return readRows(q, false);
}

std::optional<QString> MonthlyStatistics::personName(int personnelNumber)
{
    // Several records may carry the same personnel number; the one with the latest entry date
    // comes first and gives the name. addPersonRow looks the person up in the same order.
    Query q(db_, QStringLiteral("SELECT nev FROM zrk_kszt WHERE szemely = :sz ORDER BY belep DESC"));
    q.bind(QStringLiteral("sz"), personnelNumber).open();
    if (q.isEmpty())
        return std::nullopt;
    return q.field(0).asString();
}

std::optional<QString> MonthlyStatistics::addPersonRow(int year, int month, int personnelNumber, int line,
                                                       const MonthlyRow& values)
{
    // The checks run before the insert, and the first to fail decides the message: the person,
    // then the line range, then the duplicate.
    Query person(db_,
                 QStringLiteral("SELECT szem_id, nev FROM zrk_kszt WHERE szemely = :sz ORDER BY belep DESC"));
    person.bind(QStringLiteral("sz"), personnelNumber).open();
    if (person.isEmpty())
        return QStringLiteral("A(z) %1 személyi számú dolgozó nincs a törzsben; a sor nem került rögzítésre.")
            .arg(personnelNumber);
    if (line < 1 || line > 99)
        return QStringLiteral("A sor száma (%1) 1 és 99 között lehet; a sor nem került rögzítésre.")
            .arg(line);
    const int personId = person.field(0).asInt();
    Query exists(db_,
                 QStringLiteral("SELECT COUNT(*) FROM zrk_tp_oep_havi_a WHERE szem_id = :p AND ev = :ev AND "
                                "ho = :ho AND sor = :sor"));
    exists.bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("sor"), line)
        .open();
    // COUNT yields a row even when nothing matches, so the field can be read without an isEmpty
    // test.
    if (exists.field(0).asInt() > 0)
        return QStringLiteral("A dolgozónak ebben a hónapban már van %1. sora; a sor nem került rögzítésre.")
            .arg(line);
    Query insert(db_,
                 QStringLiteral("INSERT INTO zrk_tp_oep_havi_a (ev, ho, sor, nev, szem_id, a, b, c, d, e) "
                                "VALUES (:ev, :ho, :sor, :nev, :p, :a, :b, :c, :d, :e)"));
    // The key comes from the arguments and the person record. Of values just a to e are used; a
    // year, line or name set in it is ignored.
    insert.bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("sor"), line)
        .bind(QStringLiteral("nev"), person.field(1).asString())
        .bind(QStringLiteral("p"), personId);
    bindValues(insert, values).execSql();
    return std::nullopt;
}

// The row is found by person id, year, month and line of key. None of these is in the SET list, so
// moving a row to another line takes a removal and a new addition. A key that matches nothing
// changes nothing and is not reported.
void MonthlyStatistics::modifyPersonRow(const MonthlyRow& key, const MonthlyRow& values)
{
    Query q(db_, QStringLiteral("UPDATE zrk_tp_oep_havi_a SET a = :a, b = :b, c = :c, d = :d, e = :e WHERE "
                                "szem_id = :p AND ev = :ev AND ho = :ho AND sor = :sor"));
    q.bind(QStringLiteral("p"), key.personId)
        .bind(QStringLiteral("ev"), key.year)
        .bind(QStringLiteral("ho"), key.month)
        .bind(QStringLiteral("sor"), key.line);
    bindValues(q, values).execSql();
}

void MonthlyStatistics::removePersonRow(const MonthlyRow& key)
{
    Query q(db_,
            QStringLiteral("DELETE FROM zrk_tp_oep_havi_a WHERE szem_id = :p AND ev = :ev AND ho = :ho AND "
                           "sor = :sor"));
    q.bind(QStringLiteral("p"), key.personId)
        .bind(QStringLiteral("ev"), key.year)
        .bind(QStringLiteral("ho"), key.month)
        .bind(QStringLiteral("sor"), key.line)
        .execSql();
}

// key.personId plays no part here: year, month and line identify a form row.
void MonthlyStatistics::modifyFormRow(const MonthlyRow& key, const MonthlyRow& values)
{
    Query q(db_,
            QStringLiteral("UPDATE zrk_tp_oep_havi SET a = :a, b = :b, c = :c, d = :d, e = :e WHERE ev = :ev "
                           "AND ho = :ho AND sor = :sor"));
    q.bind(QStringLiteral("ev"), key.year)
        .bind(QStringLiteral("ho"), key.month)
        .bind(QStringLiteral("sor"), key.line);
    bindValues(q, values).execSql();
}

// The conditions use the alias s, which paymentListSql gives to its inner query. They do not
// overlap, so an amount lands in at most one column pair. List order is the order of the selected
// columns.
const QList<MonthlyStatistics::PaymentKind>& MonthlyStatistics::paymentKinds()
{
    // Every stretch kind once: the pair a48po/a48pn, which named no kind of its own, stays 0.
    static const QList<PaymentKind> kinds{
        {QStringLiteral("GYÁP"), QStringLiteral("a45o"), QStringLiteral("a45n"),
         QStringLiteral("s.kod = 45")},
        {QStringLiteral("Fogl"), QStringLiteral("a48o"), QStringLiteral("a48n"),
         QStringLiteral("s.kod = 48")},
        {QStringLiteral("Üzemi"), QStringLiteral("a86o"), QStringLiteral("a86n"),
         QStringLiteral("s.kod = 86")},
        {QStringLiteral("Uti"), QStringLiteral("a47o"), QStringLiteral("a47n"), QStringLiteral("s.kod = 47")},
        {QStringLiteral("Éventúli"), QStringLiteral("axo"), QStringLiteral("axn"), {}},
        {QStringLiteral("Kórházi"), QStringLiteral("a49o"), QStringLiteral("a49n"),
         QStringLiteral("s.kod = 49")},
        {QStringLiteral("Táp 50%"), QStringLiteral("a22o5"), QStringLiteral("a22n5"),
         QStringLiteral("s.kod IN (22, 37) AND s.szazalek = 50")},
        {QStringLiteral("Táp 60%"), QStringLiteral("a22o6"), QStringLiteral("a22n6"),
         QStringLiteral("s.kod IN (22, 37) AND s.szazalek = 60")},
        {{}, QStringLiteral("a6o"), QStringLiteral("a6n"), {}},
        {{}, QStringLiteral("a48po"), QStringLiteral("a48pn"), {}},
        {{}, QStringLiteral("a85o"), QStringLiteral("a85n"), QStringLiteral("s.kod = 85")},
    };
    return kinds;
}

// The inner query merges the payment rows of one stretch (same person, code, percentage, first day
// and length), adding the money but keeping the length once; the outer one spreads the stretches
// over the kinds. Two rows of 10000 and 2000 for the same 5 days give 12000 and 5 days, not 10.
// The last day is first day + length - 1, so 5 days from the 10th end on the 14th.
QString MonthlyStatistics::paymentListSql()
{
    QStringList columns{QStringLiteral("s.nev"), QStringLiteral("s.tajsz"), QStringLiteral("s.tol"),
                        QStringLiteral("s.ig")};
    QStringList conditions;
    for (const PaymentKind& k : paymentKinds()) {
        if (k.condition.isEmpty()) {
            columns << QStringLiteral("0 AS %1").arg(k.amount) << QStringLiteral("0 AS %1").arg(k.days);
            continue;
        }
        conditions << QStringLiteral("(%1)").arg(k.condition);
        columns
            << QStringLiteral("SUM(CASE WHEN %1 THEN s.osszeg ELSE 0 END) AS %2").arg(k.condition, k.amount)
            << QStringLiteral("SUM(CASE WHEN %1 THEN s.x ELSE 0 END) AS %2").arg(k.condition, k.days);
    }
    // The total takes a stretch that meets one of the conditions. Code 22 at 70 percent meets
    // none: it is still selected by the inner query but adds 0 to each sum.
    columns << QStringLiteral("SUM(CASE WHEN %1 THEN s.osszeg ELSE 0 END) AS sosszeg")
                   .arg(conditions.join(QStringLiteral(" OR ")));
    // EXISTS tests the code's type without joining zrk_kod, so repeated code records cannot
    // multiply the amounts.
    return QStringLiteral(
               "SELECT %1 FROM (SELECT t.ev, t.honap, t.szem_id, k.nev, k.tajsz, t.kod, t.szazalek, t.nap "
               "AS tol, t.nap + t.x - 1 AS ig, t.x, SUM(t.osszeg) AS osszeg FROM zrk_tp_kiido t JOIN "
               "zrk_kszt k ON k.szem_id = t.szem_id WHERE t.ev = :ev AND t.honap = :ho AND EXISTS (SELECT "
               "1 FROM zrk_kod c WHERE c.tipus = 'I' AND c.kod = t.kod) GROUP BY t.ev, t.honap, t.szem_id, "
               "k.nev, k.tajsz, "
               "t.kod, t.szazalek, t.nap, t.x) s GROUP BY s.ev, s.honap, s.nev, s.tajsz, s.tol, s.ig "
               "ORDER BY s.nev COLLATE hu, s.tol, s.tajsz")
        .arg(columns.join(QStringLiteral(", ")));
}

// This list feeds both the sums and the item filter, so a pay element added here reaches both.
// Keep an element in one column, or its amount is counted in two.
const QList<MonthlyStatistics::CashColumn>& MonthlyStatistics::cashColumns()
{
    static const QList<CashColumn> columns{
        {QStringLiteral("Táppénz"), QStringLiteral("t4"), {4}},
        {QStringLiteral("GYÁP"), QStringLiteral("t94"), {94}},
        {QStringLiteral("Baleseti"), QStringLiteral("t104"), {104, 156}},
        {QStringLiteral("CSED"), QStringLiteral("t93"), {93}},
        {QStringLiteral("GYED"), QStringLiteral("t130"), {130}},
        {QStringLiteral("Hozzáj."), QStringLiteral("t1_3"), {}},
        {QStringLiteral("JN táppénz"), QStringLiteral("t114"), {114}},
        {QStringLiteral("JN baleseti"), QStringLiteral("tv1"), {}},
        {QStringLiteral("JN CSED"), QStringLiteral("tv2"), {}},
        {QStringLiteral("JN GYED"), QStringLiteral("t131"), {131}},
    };
    return columns;
}

namespace {

// The sums of the cash book's columns over the items `i`.
QString cashSums()
{
    // The surrounding statement must name its item source i. A column without pay elements becomes
    // a constant 0, so its alias still exists for whoever reads the result.
    QStringList sums;
    for (const MonthlyStatistics::CashColumn& c : MonthlyStatistics::cashColumns())
        sums << (c.payElements.isEmpty()
                     ? QStringLiteral("0 AS %1").arg(c.column)
                     : QStringLiteral("SUM(CASE WHEN i.jogcim IN (%1) THEN i.osszeg ELSE 0 END) AS %2")
                           .arg(codeList(c.payElements), c.column));
    return sums.join(QStringLiteral(", "));
}

QList<int> cashElements()
{
    QList<int> all;
    for (const MonthlyStatistics::CashColumn& c : MonthlyStatistics::cashColumns())
        all << c.payElements;
    return all;
}

} // namespace

// Dates are cut from text: a datum starting "2024-03-28" gives "2024.03.28" and the month key 2024
// * 100 + 3 = 202403. Journal rows are reduced to one per year, month and fokifsz before the join,
// because a second match would double the item's amount.
QString MonthlyStatistics::cashBookItemsSql()
{
    // A closing's payment date: the date of its journal row (the earliest, should there be two).
    return QStringLiteral(
               "SELECT j.szem_id, k.nev, k.tajsz, j.jogcim, j.osszeg, REPLACE(SUBSTR(CAST(n.datum AS "
               "VARCHAR(30)), 1, 10), '-', '.') AS datum, CAST(SUBSTR(CAST(n.datum AS VARCHAR(30)), 1, 4) "
               "AS INTEGER) * 100 + CAST(SUBSTR(CAST(n.datum AS VARCHAR(30)), 6, 2) AS INTEGER) AS "
               "datumho FROM zrk_jogc j JOIN zrk_kszt k ON k.szem_id = j.szem_id LEFT JOIN (SELECT ev, "
               "ho, fokifsz, MIN(datum) AS datum FROM zrk_naplo WHERE datum IS NOT NULL AND fokifsz > 0 "
               "GROUP BY ev, ho, fokifsz) n ON n.ev = j.ev AND n.ho = j.honap AND n.fokifsz = "
               "j.fokifsz WHERE j.ev = :ev AND j.honap = :ho AND j.jogcim IN (%1)")
        .arg(codeList(cashElements()));
}

// Needs :ev, :ho and :evho, the last as year * 100 + month. The comparison is strict: with 202403
// a payment on 2024.03.28 is left out and one on 2024.04.05 is kept. An item without a payment
// date has a NULL key and fails it too.
QString MonthlyStatistics::cashBookByDateSql()
{
    return QStringLiteral(
               "SELECT i.datum, %1 FROM (%2) i WHERE i.datumho > :evho GROUP BY i.datum ORDER BY i.datum")
        .arg(cashSums(), cashBookItemsSql());
}

// Takes the same parameters and date filter as cashBookByDateSql. Grouping by szem_id as well
// keeps two person records with the same name and TAJ number on separate rows.
QString MonthlyStatistics::cashBookByPersonSql()
{
    return QStringLiteral("SELECT i.nev, i.tajsz, i.datum, %1 FROM (%2) i WHERE i.datumho > :evho GROUP BY "
                          "i.szem_id, i.nev, i.tajsz, i.datum ORDER BY i.nev COLLATE hu, i.datum, i.szem_id")
        .arg(cashSums(), cashBookItemsSql());
}

// Without the date filter the total also covers items paid within the month or lacking a journal
// row, so it can differ from the sum of the other grids. It has no :evho to bind. A month without
// items still gives one row, with NULL in the SUM columns.
QString MonthlyStatistics::cashBookTotalSql()
{
    return QStringLiteral("SELECT ' Összesen : ' AS nev, %1 FROM (%2) i").arg(cashSums(), cashBookItemsSql());
}

} // namespace returns::healthstats
