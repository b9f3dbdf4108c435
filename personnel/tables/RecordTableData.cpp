/*
 * Supplies the person record's tables and writes back averages, item periods and month rates. Most
 * readers run one query and turn its number fields into text with PlainNumberText; sums needed as
 * numbers go through wholeForints. The update methods change existing rows only, and
 * ensurePriorYearMonths is what adds missing zrk_havi months. Print lists draw an id from nextId_,
 * let a stored procedure run under it and return it. taxInformation collects the yearly sums and
 * leaves the arithmetic to TaxInformation::compute.
 */
#include "personnel/tables/RecordTableData.h"

#include "personnel/procedures/RecordTableProcedures.h"
#include "platform/clock/Clock.h"
#include "platform/data/DbError.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <cmath>

using platform::PlainNumberText;
using platform::Query;

namespace {

// contributionColumns and both halves of the query in contributions are built from this list, so
// headings and values stay in step when a name is added or moved. Each name must be a zrk_havi
// column that can be summed.
const QStringList contributionAmounts{
    QStringLiteral("nyjalapn"), QStringLiteral("nyjlevn"),  QStringLiteral("nyjalape"),
    QStringLiteral("nyjleve"),  QStringLiteral("nyjalapp"), QStringLiteral("nyjlevp"),
    QStringLiteral("mvjalap"),  QStringLiteral("mvjlev"),   QStringLiteral("dtbjalap"),
    QStringLiteral("dtbjlev"),  QStringLiteral("ftbjalap"), QStringLiteral("ftbjlev")};

// A number typed into a field, bound as a number; Null when blank.
QVariant numberOrNull(const QString& text)
{
    // A decimal comma is accepted: "12,5" is bound as 12.5. Text that does not parse is bound as
    // 0, not as Null.
    const QString t = text.trimmed().replace(u',', u'.');
    return t.isEmpty() ? QVariant() : QVariant(t.toDouble());
}

qint64 wholeForints(const QVariant& value)
{
    // llround takes a half away from zero, so 10.5 gives 11 and -10.5 gives -11.
    // TaxInformation::compute rounds halves differently.
    return std::llround(PlainNumberText(value).toDouble());
}

// The zero padding gives every date the same width, so that comparing the texts compares the
// dates. lostTime sorts by this.
QString dayText(int year, int month, int day)
{
    return QStringLiteral("%1.%2.%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

} // namespace

// Derives computedTax and payable from base, baseAllowance, taxCredit and advanceDeducted, which
// must be filled in first.
void TaxInformation::compute()
{
    // 15 % of a whole number: the product is exact in hundredths; a half goes to the even forint.
    const qint64 product = (base - baseAllowance) * 15;
    // Integer division cuts towards zero, and the remainder decides on the last forint. A base of
    // 300010 gives 4500150, so 45001 with rest 50: odd, raised to 45002. A base of 300030 gives
    // 45004 with rest 50: even, kept.
    qint64 tax = product / 100;
    // Has the sign of the product, so an allowance above the base gives a negative rest and needs
    // the mirrored branch below.
    const qint64 rest = product % 100;
    if (rest > 50 || (rest == 50 && tax % 2 != 0))
        ++tax;
    else if (rest < -50 || (rest == -50 && tax % 2 != 0))
        --tax;
    // The credit can bring the tax down to 0 but not below.
    computedTax = std::max<qint64>(0, tax - taxCredit);
    // Not limited at 0: a tax of 45000 with 50000 already deducted gives -5000.
    payable = computedTax - advanceDeducted;
}

RecordTableData::RecordTableData(platform::Connection& instance, NextId nextId)
    : db_(instance), nextId_(std::move(nextId))
{
}

int RecordTableData::absenceFeePerHour(int person)
{
    platform::StoredProc proc(db_, QStringLiteral("ZRK_bf_Tavdij_2013"));
    proc.declareParameters();
    proc.param(QStringLiteral("@szem_id")).setValue(person);
    // @tavora goes in as 0 and is read back after execProc, so it carries the result.
    proc.param(QStringLiteral("@tavora")).setValue(0);
    proc.execProc();
    return proc.param(QStringLiteral("@tavora")).asInt();
}

void RecordTableData::storeAverages(int person, int year, int month, const QString& previousAmount,
                                    const QString& previousHours, const QString& amount, const QString& hours,
                                    bool baseWageInAverage, const QString& multiplier)
{
    // Stores one year's pair for the month both calls share. The UPDATE changes nothing if that
    // month has no zrk_havi row, so the previous year's values need the rows that
    // ensurePriorYearMonths creates.
    const auto store = [this, person, month](int y, const QString& a, const QString& h) {
        Query q(db_, QStringLiteral("UPDATE zrk_havi SET atloszu = :a, atlidou = :h "
                                    "WHERE szem_id = :p AND ev = :y AND honap = :m"));
        q.bind(QStringLiteral("a"), numberOrNull(a))
            .bind(QStringLiteral("h"), numberOrNull(h))
            .bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("y"), y)
            .bind(QStringLiteral("m"), month)
            .execSql();
    };
    store(year, amount, hours);
    store(year - 1, previousAmount, previousHours);
    Query q(db_, QStringLiteral("UPDATE zrk_kszt SET atlagbaber = :b, tavtelj = :t WHERE szem_id = :p"));
    // These two settings belong to the person, not to a month, so they apply whichever year was
    // edited.
    q.bind(QStringLiteral("b"), baseWageInAverage ? QStringLiteral("I") : QStringLiteral("N"))
        .bind(QStringLiteral("t"), numberOrNull(multiplier))
        .bind(QStringLiteral("p"), person)
        .execSql();
}

QStringList RecordTableData::contributionColumns()
{
    // The month comes first, as in the rows of contributions.
    return QStringList{QStringLiteral("honap")} + contributionAmounts;
}

QList<QStringList> RecordTableData::contributions(int person, int year)
{
    QStringList sums;
    for (const QString& c : contributionAmounts)
        sums << QStringLiteral("SUM(%1) AS %1").arg(c);
    // The second half adds a total row with 99 in place of the month. ORDER BY 1 puts it last,
    // since 99 is above any month number. Without a GROUP BY that half returns its row even for a
    // year without months. Both halves leave out month 0, so the total matches the rows listed.
    Query q(db_,
            QStringLiteral("SELECT honap, %1 FROM zrk_havi WHERE szem_id = :p1 AND ev = :y1 AND honap > 0 "
                           "UNION ALL SELECT 99, %2 FROM zrk_havi WHERE szem_id = :p2 AND ev = :y2 "
                           "AND honap > 0 ORDER BY 1")
                .arg(contributionAmounts.join(QStringLiteral(", ")), sums.join(QStringLiteral(", "))));
    // Each half of the union has its own names for the same person and year.
    q.bind(QStringLiteral("p1"), person)
        .bind(QStringLiteral("y1"), year)
        .bind(QStringLiteral("p2"), person)
        .bind(QStringLiteral("y2"), year)
        .open();
    QList<QStringList> rows;
    for (q.first(); !q.eof(); q.next()) {
        QStringList row{QString::number(q.field(0).asInt())};
        // Starts at 1 because the month has already been added as a whole number.
        for (int i = 1; i < q.fieldCount(); ++i)
            row << PlainNumberText(q.field(i).value());
        rows << row;
    }
    return rows;
}

QList<QStringList> RecordTableData::lostTime(int person)
{
    // tol and ig hold days within the row's own month, not full dates. The LEFT JOIN keeps an
    // absence whose code has no name in zrk_kod; its name is then empty.
    Query q(db_, QStringLiteral("SELECT t.ev, t.honap, t.tol, t.ig, k.nev FROM zrk_tido t "
                                "LEFT JOIN zrk_kod k ON k.tipus = 'I' AND k.kod = t.kod "
                                "WHERE t.szem_id = :p AND t.ab = 'A' "
                                "AND t.kod IN (19, 22, 23, 24, 25, 26, 27, 28, 30, 42, 43, 45, 47, 48)"));
    q.bind(QStringLiteral("p"), person).open();
    QList<QStringList> rows;
    for (q.first(); !q.eof(); q.next()) {
        const int y = q.field(0).asInt();
        const int m = q.field(1).asInt();
        // Year 2016, month 2 and days 5 to 9 give "2016.02.05-2016.02.09".
        rows << QStringList{dayText(y, m, q.field(2).asInt()) + QLatin1Char('-') +
                                dayText(y, m, q.field(3).asInt()),
                            q.field(4).asString().trimmed()};
    }
    // The query has no ORDER BY; the padded period text sorts by start day, then by end day.
    std::sort(rows.begin(), rows.end(),
              [](const QStringList& a, const QStringList& b) { return a.first() < b.first(); });
    return rows;
}

void RecordTableData::ensurePriorYearMonths(int person, int year)
{
    // Goes through the twelve months of the year before the given one; the given year itself is
    // not touched.
    for (int month = 1; month <= 12; ++month) {
        Query has(db_, QStringLiteral(
                           "SELECT COUNT(*) FROM zrk_havi WHERE szem_id = :p AND ev = :y AND honap = :m"));
        has.bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("y"), year - 1)
            .bind(QStringLiteral("m"), month)
            .open();
        // A month that exists keeps its values and uses up no id, so the method can be called
        // again without adding rows.
        if (has.field(0).asInt() > 0)
            continue;
        Query add(db_,
                  QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap, id) VALUES (:p, :y, :m, :id)"));
        add.bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("y"), year - 1)
            .bind(QStringLiteral("m"), month)
            .bind(QStringLiteral("id"), nextId_())
            .execSql();
    }
}

QList<IncomeMonth> RecordTableData::monthlyIncome(int person, int year, bool withTotal)
{
    Query q(db_, database::recordtables::monthlyIncomeSql());
    // The statement takes the previous year and the current year under three names each, and the
    // year once more as :ev.
    for (const char* name : {"prev1", "prev2", "prev3"})
        q.bind(QString::fromLatin1(name), year - 1);
    for (const char* name : {"cur1", "cur2", "cur3"})
        q.bind(QString::fromLatin1(name), year);
    q.bind(QStringLiteral("szem"), person).bind(QStringLiteral("ev"), year).open();
    QList<IncomeMonth> rows;
    qint64 totals[4] = {0, 0, 0, 0};
    for (q.first(); !q.eof(); q.next()) {
        IncomeMonth m{q.field(0).asInt(), q.field(1).asString().trimmed(), {}, {}, {}, {}};
        // The order must match fields 2 to 5 of the query, and the total row below uses it again.
        QString* texts[4] = {&m.regularPrevious, &m.regular, &m.nonRegularPrevious, &m.nonRegular};
        for (int i = 0; i < 4; ++i) {
            *texts[i] = PlainNumberText(q.field(2 + i).value());
            // Months are rounded before they are added: two months of 100.4 total 200, not 201.
            // The month's own text keeps the unrounded value.
            totals[i] += wholeForints(q.field(2 + i).value());
        }
        rows << m;
    }
    // The total is appended even when there are no months and then shows four zeros. Its 99 marks
    // it as no real month, as in contributions.
    if (withTotal)
        rows << IncomeMonth{99,
                            QStringLiteral("Összesen"),
                            QString::number(totals[0]),
                            QString::number(totals[1]),
                            QString::number(totals[2]),
                            QString::number(totals[3])};
    return rows;
}

QList<NonRegularItem> RecordTableData::nonRegularItems(int person)
{
    // Person 0 means no restriction: the items of all persons are returned. The constant WHERE
    // lets the condition be appended with "and".
    Query q(db_, QStringLiteral(
                     "SELECT id, ev, honap, jogcim, osszeg, kifiz, iszaktol, iszakig FROM zrk_list_nrjov "
                     "WHERE 1 = 1") +
                     (person != 0 ? QStringLiteral(" and szem_id = :p") : QString()));
    // The placeholder exists only when the condition was appended, so the binding follows the same
    // test.
    if (person != 0)
        q.bind(QStringLiteral("p"), person);
    q.open();
    QList<NonRegularItem> items;
    for (q.first(); !q.eof(); q.next())
        items << NonRegularItem{q.field(0).asInt(),
                                q.field(1).asInt(),
                                q.field(2).asInt(),
                                q.field(3).asInt(),
                                PlainNumberText(q.field(4).value()),
                                q.field(5).asString().trimmed(),
                                q.field(6).asDate(),
                                q.field(7).asDate()};
    return items;
}

void RecordTableData::collectNonRegularIncome(int person, int year)
{
    // Runs the procedure for the previous year first, then for the given one. The person is passed
    // as text, the year as a number.
    for (int y : {year - 1, year}) {
        platform::StoredProc proc(db_, QStringLiteral("ZRK_list_nr"));
        proc.declareParameters();
        proc.param(QStringLiteral("@szem_id")).setValue(QString::number(person));
        proc.param(QStringLiteral("@ev")).setValue(y);
        proc.execProc();
    }
}

void RecordTableData::storeItemPeriod(int itemId, const QDate& from, const QDate& to)
{
    // Both dates are replaced together, for the single item whose id nonRegularItems returned.
    Query q(db_, QStringLiteral("UPDATE zrk_list_nrjov SET iszaktol = :f, iszakig = :t WHERE id = :id"));
    q.bind(QStringLiteral("f"), from)
        .bind(QStringLiteral("t"), to)
        .bind(QStringLiteral("id"), itemId)
        .execSql();
}

// Shared by the two lists below, which differ only in the procedure. A procedure used here must
// have the parameters @id, @szem_id, @ev and @mainap.
int RecordTableData::printList(const QString& procedure, int person, int year)
{
    const int listId = nextId_();
    platform::StoredProc proc(db_, procedure);
    proc.declareParameters();
    proc.param(QStringLiteral("@id")).setValue(listId);
    proc.param(QStringLiteral("@szem_id")).setValue(person);
    // The year is passed as text here, unlike in collectNonRegularIncome.
    proc.param(QStringLiteral("@ev")).setValue(QString::number(year));
    proc.param(QStringLiteral("@mainap")).setValue(platform::Clock::now());
    proc.execProc();
    return listId;
}

int RecordTableData::incomeCertificateList(int person, int year)
{
    return printList(QStringLiteral("ZRK_lista_jovig"), person, year);
}

int RecordTableData::supplementSheetList(int person, int year)
{
    return printList(QStringLiteral("ZRK_lista_nrjov_igazolas"), person, year);
}

namespace {

// Turns an opened query into rows of text, with the cells in the order of the SELECT. Callers rely
// on that order, so changing a column list changes the row layout.
QList<QStringList> textRows(Query& q)
{
    QList<QStringList> rows;
    for (q.first(); !q.eof(); q.next()) {
        QStringList row;
        for (int i = 0; i < q.fieldCount(); ++i)
            row << PlainNumberText(q.field(i).value());
        rows << row;
    }
    return rows;
}

} // namespace

QList<QStringList> RecordTableData::szochoList(int person)
{
    // Returns all years of the person, sorted by month first, so the same month of different years
    // stands together. The three constant columns at the end give the rows the same eleven columns
    // as szochoFromMonths.
    Query q(db_, QStringLiteral(
                     "SELECT ev, honap, tbjalapn, tb, szocho_jovir, szochokedvalap, szochokedv, szocho, "
                     "'' AS kivaalap, '' AS kiva, '' AS kivakedvalap FROM zrk_havi_szocho_2013 "
                     "WHERE szem_id = :p ORDER BY honap, ev"));
    q.bind(QStringLiteral("p"), person).open();
    return textRows(q);
}

QList<QStringList> RecordTableData::szochoFromMonths(int person, int year)
{
    // Derives the same columns from zrk_havi for one year. Adding a Null would make the whole sum
    // Null, so missing parts count as 0: a tbjlevn of 1000 without szochokedv gives a szocho of
    // 1000.
    Query q(db_, QStringLiteral(
                     "SELECT ev, honap, tbjalapn, tbjlevn AS tb, szocho_jovir, szochokedvalap, szochokedv, "
                     "COALESCE(tbjlevn, 0) + COALESCE(szochokedv, 0) AS szocho, "
                     "COALESCE(kivaalap, 0) + COALESCE(kiva_ceg_alap, 0) AS kivaalap, "
                     "COALESCE(kiva, 0) + COALESCE(kiva_ceg, 0) AS kiva, kivakedvalap "
                     "FROM zrk_havi WHERE szem_id = :p AND ev = :y ORDER BY honap"));
    q.bind(QStringLiteral("p"), person).bind(QStringLiteral("y"), year).open();
    return textRows(q);
}

TaxInformation RecordTableData::taxInformation(int person, int year)
{
    TaxInformation t;
    // The two groups of sums are read separately, so that a database error in one does not lose
    // the other. DbError does not reach the caller from here.
    try {
        Query q(db_, QStringLiteral(
                         "SELECT COALESCE(SUM(rend), 0) + COALESCE(SUM(nrend), 0), COALESCE(SUM(adoelo), 0), "
                         "COALESCE(SUM(forrasalap), 0), COALESCE(SUM(forrasado), 0) FROM zrk_havi "
                         "WHERE szem_id = :p AND ev = :y"));
        q.bind(QStringLiteral("p"), person).bind(QStringLiteral("y"), year).open();
        // SUM without GROUP BY returns one row even for a year without months, and COALESCE makes
        // it 0, so no empty test is needed.
        t.base = wholeForints(q.field(0).value());
        t.advanceDeducted = wholeForints(q.field(1).value());
        t.sourceIncome = wholeForints(q.field(2).value());
        t.sourceTax = wholeForints(q.field(3).value());
    } catch (const platform::DbError&) {
        // Clears the whole group, so that no partly read figures enter the calculation.
        t.base = t.advanceDeducted = t.sourceIncome = t.sourceTax = 0;
    }
    try {
        Query q(db_, QStringLiteral(
                         "SELECT COALESCE(SUM(k_gyerek), 0), COALESCE(SUM(testi), 0) + "
                         "COALESCE(SUM(k_frisshazas), 0) FROM zrk_kszt2 WHERE szem_id = :p AND ev = :y"));
        q.bind(QStringLiteral("p"), person).bind(QStringLiteral("y"), year).open();
        t.baseAllowance = wholeForints(q.field(0).value());
        t.taxCredit = wholeForints(q.field(1).value());
    } catch (const platform::DbError&) {
        // Without these sums the tax is computed with neither allowance nor credit.
        t.baseAllowance = t.taxCredit = 0;
    }
    // Runs after both reads, whether they succeeded or fell back to 0.
    t.compute();
    return t;
}

QList<QStringList> RecordTableData::monthRateRows(int person, int year)
{
    // The LEFT JOIN keeps months whose szochotipus has no 'M2' name.
    Query q(db_, QStringLiteral(
                     "SELECT k2.ev, k2.honap, k2.dtb_s, k2.dnj_s, k2.mnj_s, k2.testi, k2.szochotipus, m.nev, "
                     "k2.dej_s, k2.dep_s, k2.mvj_s, k2.msh_s FROM zrk_kszt2 k2 LEFT JOIN zrk_kod m "
                     "ON m.tipus = 'M2' AND m.kod = k2.szochotipus WHERE k2.szem_id = :p AND k2.ev = :y "
                     "ORDER BY k2.honap"));
    q.bind(QStringLiteral("p"), person).bind(QStringLiteral("y"), year).open();
    QList<QStringList> rows = textRows(q);
    // Index 7 is m.nev in the SELECT above; a column added before it shifts this index.
    for (QStringList& row : rows)
        row[7] = row[7].trimmed();
    return rows;
}

void RecordTableData::storeMonthRates(int person, int year, int month, const MonthRates& r)
{
    // Changes the rates of one month and adds no row if that month is missing from zrk_kszt2.
    Query q(db_,
            QStringLiteral("UPDATE zrk_kszt2 SET dej_s = :dej, dep_s = :dep, dnj_s = :dnj, mvj_s = :mvj, "
                           "mnj_s = :mnj, msh_s = :msh, testi = :testi, szochotipus = :tipus "
                           "WHERE szem_id = :p AND ev = :y AND honap = :m"));
    // A blank rate is stored as Null, so clearing a field removes its value. The allowance type is
    // bound as given, without this conversion.
    q.bind(QStringLiteral("dej"), numberOrNull(r.dej))
        .bind(QStringLiteral("dep"), numberOrNull(r.dep))
        .bind(QStringLiteral("dnj"), numberOrNull(r.dnj))
        .bind(QStringLiteral("mvj"), numberOrNull(r.mvj))
        .bind(QStringLiteral("mnj"), numberOrNull(r.mnj))
        .bind(QStringLiteral("msh"), numberOrNull(r.msh))
        .bind(QStringLiteral("testi"), numberOrNull(r.individualAllowance))
        .bind(QStringLiteral("tipus"), r.allowanceType)
        .bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("y"), year)
        .bind(QStringLiteral("m"), month)
        .execSql();
}
