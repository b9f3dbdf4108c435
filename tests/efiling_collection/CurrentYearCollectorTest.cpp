// The collectors of 2020, 2023 and 2024: golden person-months (person, linked record, month totals,
// pay items) against the rows and values they leave.
#include "efiling/collection/CurrentYearCollector.h"
#include "efiling/collection/CollectionRun.h"
#include "efiling/returns/ReturnError.h"
#include "tests/efiling_collection/CollectionFixture.h"

#include <QHash>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Lays down the data of a person-month, runs the program's collector on it and leaves the
// comparison to the tests. The using declarations make the inherited helpers public, because the
// golden months call them from lambdas outside the class.
class CurrentYearCollectorTest : public testsupport::CollectionFixture {
public:
    using CollectionFixture::addMonthTotals;
    using CollectionFixture::addPayElement;
    using CollectionFixture::addPayItem;
    using SessionFixture::instanceSql;

    // A person in employment (jogvi 1, staff category 1) of quality 20 with FEOR 2511, 8 + 0 hours a
    // day and the month data of a monthly wage.
    void employee(int id, int year, int month, qint64 wage = 300000,
                  const QString& wageKind = QStringLiteral("H"))
    {
        // The record must exist before the UPDATE below. Fields not named here keep the defaults
        // of Person, such as quality 20 and an employment open since 2015.
        addPerson({id, QStringLiteral("Dolgozó %1").arg(id)});
        instanceSql(
            QStringLiteral("UPDATE zrk_kszt SET allom = 1, feor = '2511', alkmin0 = 0 WHERE szem_id = %1")
                .arg(id));
        // Values are pasted into the statement as SQL, so text such as the wage kind brings its
        // own quotes.
        monthData(id, year, month,
                  {{QStringLiteral("besbero"), QString::number(wage)},
                   {QStringLiteral("besberj"), QStringLiteral("'%1'").arg(wageKind)},
                   {QStringLiteral("mrendn"), QStringLiteral("8")},
                   {QStringLiteral("mrendr"), QStringLiteral("0")}});
    }
    void monthData(int person, int year, int month, const QList<std::pair<QString, QString>>& values)
    {
        QString columns = QStringLiteral("szem_id, ev, honap");
        QString data = QStringLiteral("%1, %2, %3").arg(person).arg(year).arg(month);
        for (const auto& [column, value] : values) {
            columns += QStringLiteral(", ") + column;
            data += QStringLiteral(", ") + value;
        }
        instanceSql(QStringLiteral("INSERT INTO zrk_kszt2 (%1) VALUES (%2)").arg(columns, data));
    }
    void personSql(int person, const QString& assignments)
    {
        // Works on top of employee(). Without a record of that id the UPDATE matches nothing and
        // reports nothing.
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET %1 WHERE szem_id = %2").arg(assignments).arg(person));
    }
    void monthSql(int person, const QString& assignments)
    {
        // There is no filter on year or month, so the change reaches each month row the person
        // has.
        instanceSql(
            QStringLiteral("UPDATE zrk_kszt2 SET %1 WHERE szem_id = %2").arg(assignments).arg(person));
    }
    // A pay element with its 08 row codes (g081...) and the allowance-base flag.
    void element(int code, const QList<int>& rows, int kind = 1, int allowanceBase = 0)
    {
        // The element is inserted here, so call this once per code; the UPDATE below then adds the
        // flag and the row codes.
        addPayElement(code, kind);
        QStringList set{QStringLiteral("adalap = %1").arg(allowanceBase), QStringLiteral("dio2 = '_2'")};
        // The first code goes to g081, the second to g082 and so on. A negative code is stored
        // with its sign: {-305} gives "g081 = -305".
        for (int i = 0; i < rows.size(); ++i)
            set << QStringLiteral("g08%1 = %2").arg(i + 1).arg(rows.at(i));
        instanceSql(QStringLiteral("UPDATE zrk_jt SET %1 WHERE jogcim = %2")
                        .arg(set.join(QStringLiteral(", ")))
                        .arg(code));
    }
    void setting(const QString& key, const QString& value)
    {
        // Removes an earlier value first, so a setting can be changed within a test, as the loop
        // over PWKIVA does.
        instanceSql(QStringLiteral("DELETE FROM zrk_puy WHERE nev = '%1'").arg(key));
        // The id is worked out from the lengths of name and value: PWADO with its 13 characters
        // gets 7700 + 50 + 13 = 7763, and PW08_ADALAP_ADOSZAM with 11 gets 7700 + 190 + 11 = 7901,
        // so the two can stand side by side.
        instanceSql(QStringLiteral("INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (%1, '%2', 'C', "
                                   "'%3', 20)")
                        .arg(7700 + key.size() * 10 + value.size())
                        .arg(key, value));
    }
    void collect(int person, int year, int month)
    {
        // Uses the collectors of the program itself, not a test collector, and gathers the texts
        // the run reports in warnings.
        efiling::CollectionRun run(dm().adoPeldany, {year, month}, efiling::ProgramCollectors(),
                                   [this](const QString& text) { warnings << text; });
        // Collects this one person without a run over the month, and a ReturnError reaches the
        // caller instead of a progress object.
        run.collectPerson({person, QStringLiteral("Dolgozó")});
    }

    QStringList warnings;
};

// One person-month and what must come of it. Only the rows listed are checked, so a row that must
// not appear has to be listed as "none"; other rows pass unnoticed.
struct GoldenMonth {
    const char* name;
    int year;
    int month;
    std::function<void(CurrentYearCollectorTest&)> data;
    // Row code -> "column=value ..." as CollectionFixture::rowText gives it ("none": no row).
    QList<std::pair<int, const char*>> rows;
};

// Runs the golden months of one table, each on a fresh person 1.
class GoldenMonths : public CurrentYearCollectorTest, public ::testing::WithParamInterface<GoldenMonth> {};

TEST_P(GoldenMonths, LeaveTheirRowsAndValues)
{
    const GoldenMonth& g = GetParam();
    // The data must be complete before the collection, which reads it from the database.
    g.data(*this);
    collect(1, g.year, g.month);
    for (const auto& [row, text] : g.rows)
        EXPECT_EQ(rowText(1, g.year, g.month, row), QString::fromUtf8(text)) << g.name << ", row " << row;
}

// The first entries test both sides of the wage limit, which shows in column 2 of row 540: 266800
// gives 0 and 266799 gives 1, and by the hour 1534 gives 0 and 1533 gives 1. For 2023 a wage of
// 232000 still passes, while 1333 an hour is one below the limit of 1334.
const QList<GoldenMonth> goldenMonths{
    {"monthly wage at the 2024 minimum",
     2024,
     3,
     [](CurrentYearCollectorTest& t) { t.employee(1, 2024, 3, 266800); },
     {{520, "1=2511 2=20240301 3=20240331"},
      {523, "1=32 2=20240301 3=20240331"},
      {540, "1=0 2=0 3=20240331"},
      {550, "1=20240301 2=20240331"},
      {330, "2=0"}}},
    {"monthly wage one below the 2024 minimum",
     2024,
     3,
     [](CurrentYearCollectorTest& t) { t.employee(1, 2024, 3, 266799); },
     {{540, "1=0 2=1 3=20240331"}}},
    {"hourly wage at the 2024 hourly threshold",
     2024,
     3,
     [](CurrentYearCollectorTest& t) { t.employee(1, 2024, 3, 1534, QStringLiteral("O")); },
     {{540, "1=0 2=0 3=20240331"}}},
    {"hourly wage below it",
     2024,
     3,
     [](CurrentYearCollectorTest& t) { t.employee(1, 2024, 3, 1533, QStringLiteral("O")); },
     {{540, "1=0 2=1 3=20240331"}}},
    {"2023 thresholds from the 2023 settings",
     2023,
     5,
     [](CurrentYearCollectorTest& t) { t.employee(1, 2023, 5, 232000); },
     {{540, "1=0 2=0 3=20230531"}}},
    {"2023 hourly 1333",
     2023,
     5,
     [](CurrentYearCollectorTest& t) { t.employee(1, 2023, 5, 1333, QStringLiteral("O")); },
     {{540, "1=0 2=1 3=20230531"}}},
    {"35 weekly hours",
     2024,
     3,
     [](CurrentYearCollectorTest& t) {
         t.employee(1, 2024, 3);
         // The weekly hours are four times mrendn plus mrendr: 4 x 8 + 3 = 35, which still belongs
         // in row 523.
         t.monthSql(1, QStringLiteral("mrendn = 8, mrendr = 3"));
     },
     {{523, "1=35 2=20240301 3=20240331"}, {524, "none"}}},
    {"36 weekly hours",
     2024,
     3,
     [](CurrentYearCollectorTest& t) {
         t.employee(1, 2024, 3);
         // 4 x 9 + 0 = 36 moves the hours to row 524, and row 523 must then be absent.
         t.monthSql(1, QStringLiteral("mrendn = 9, mrendr = 0"));
     },
     {{524, "1=36 2=20240301 3=20240331"}, {523, "none"}}},
    {"leaving in the month",
     2024,
     3,
     [](CurrentYearCollectorTest& t) {
         t.employee(1, 2024, 3);
         // The leave date goes into row 541 and also cuts the window in row 550, which ends on the
         // 20th instead of the 31st.
         t.personSql(1, QStringLiteral("kilep = '2024-03-20'"));
     },
     {{541, "2=20240320"}, {550, "1=20240301 2=20240320"}}},
    {"newlywed allowance 5000 without a tax advance",
     2024,
     3,
     [](CurrentYearCollectorTest& t) {
         t.employee(1, 2024, 3);
         // The sheet carries the base that belongs to the allowance and not the 5000 itself:
         // 33335, the figure NewlywedBase(5000) gives.
         t.monthSql(1, QStringLiteral("k_frisshazas = 5000"));
     },
     {{321, "1=33335 2=33335"}}},
    {"a negative row code takes the item off",
     2024,
     3,
     [](CurrentYearCollectorTest& t) {
         t.employee(1, 2024, 3);
         t.element(500, {305});
         // Both elements lead to row 305, this one with a minus: 3000 - 1000 = 2000 in column 2.
         // Column 3 stays 0 because neither element has the allowance-base flag.
         t.element(501, {-305});
         t.addPayItem(1, 2024, 3, 500, 3000);
         t.addPayItem(1, 2024, 3, 501, 1000);
     },
     {{305, "1=2 2=2000 3=0"}}},
    {"an allowance-base element without the configured employer",
     2024,
     3,
     [](CurrentYearCollectorTest& t) {
         t.employee(1, 2024, 3);
         // The last argument sets the allowance-base flag. Without the employer settings the 20000
         // appears in column 3 only and column 2 is 0.
         t.element(502, {305}, 1, 1);
         t.addPayItem(1, 2024, 3, 502, 20000);
     },
     {{305, "1=2 2=0 3=20000"}}},
    {"an allowance-base element of the configured employer",
     2024,
     3,
     [](CurrentYearCollectorTest& t) {
         t.employee(1, 2024, 3);
         // The two numbers differ only in their hyphens and still have to match; then the 20000
         // stands in column 2 as well as in column 3.
         t.setting(QStringLiteral("PWADO"), QStringLiteral("12345678-2-42"));
         t.setting(QStringLiteral("PW08_ADALAP_ADOSZAM"), QStringLiteral("12345678242"));
         t.element(502, {305}, 1, 1);
         t.addPayItem(1, 2024, 3, 502, 20000);
     },
     {{305, "1=2 2=20000 3=20000"}}},
    {"the under-25 flag copies the bases",
     2024,
     3,
     [](CurrentYearCollectorTest& t) {
         t.employee(1, 2024, 3);
         t.monthSql(1, QStringLiteral("dio = 'NNNNNNI'"));
         t.element(503, {300});
         t.addPayItem(1, 2024, 3, 503, 400000);
     },
     {{300, "4=400000 5=0 6=400000"}}},
    {"the employer's tax items and the small-base health contribution",
     2024,
     3,
     [](CurrentYearCollectorTest& t) {
         t.employee(1, 2024, 3);
         // Here 300 is the code of a pay element of kind 3, not the sheet row 300.
         t.addPayElement(300, 3);
         t.addPayItem(1, 2024, 3, 300, 0);
         // The item must exist before this UPDATE. Its own amount is 0, so the figures come from
         // csk_14: 1500 in rows 621, 623 and 630, and in row 620 the base of which it is 15
         // percent, 1500 / 0.15 = 10000.
         t.instanceSql(QStringLiteral("UPDATE zrk_jogc SET csk_14 = 1500 WHERE jogcim = 300"));
         // The contributions can be followed by their amounts: tbjlevn 11100 to rows 629 and 386,
         // ftbjlev 4200 to row 643. The three bases are equal, so rows 626, 640 and 385 do not
         // show which of them was used.
         t.addMonthTotals(1, 2024, 3,
                          {{QStringLiteral("dtbjalap"), 60000},
                           {QStringLiteral("ftbjalap"), 60000},
                           {QStringLiteral("ftbjlev"), 4200},
                           {QStringLiteral("tbjalapn"), 60000},
                           {QStringLiteral("tbjlevn"), 11100}});
     },
     {{620, "3=10000"},
      {621, "3=1500"},
      {623, "3=1500"},
      {630, "3=1500"},
      {626, "3=60000"},
      {629, "3=11100"},
      {640, "3=60000"},
      {643, "1=0 3=4200"},
      {385, "3=60000"},
      {386, "3=11100"}}},
    {"a start kind of row 672",
     2024,
     3,
     [](CurrentYearCollectorTest& t) {
         t.employee(1, 2024, 3);
         // Start kind 20 is reported as 19 in column 2 of row 672, so the stored kind and the code
         // on the sheet are different numbers.
         t.personSql(1, QStringLiteral("starttipus = 20, startig = '2025.06.30'"));
         // Row 673 has 13 percent of its base, 300000 x 0.13 = 39000, and rows 675 and 678 have
         // 6.5 percent, 100000 x 0.065 = 6500. Rows 640 and 385 must be absent although tbjalapn
         // is filled.
         t.addMonthTotals(1, 2024, 3,
                          {{QStringLiteral("dtbjalap"), 300000},
                           {QStringLiteral("tbjalapn"), 200000},
                           {QStringLiteral("szochokedvalap"), 100000},
                           {QStringLiteral("tbjlevn"), 37000}});
     },
     {{672, "1=20240301 2=19 3=20240331"},
      {673, "1=300000 3=39000"},
      {675, "1=100000 3=6500"},
      {678, "1=100000 3=6500"},
      {640, "none"},
      {385, "none"}}},
    {"a start kind of row 690 with its deduction",
     2024,
     3,
     [](CurrentYearCollectorTest& t) {
         t.employee(1, 2024, 3);
         // Kind 11 opens row 690 instead of 672 and is reported as 6. No end date is given here.
         t.personSql(1, QStringLiteral("starttipus = 11"));
         // The totals are those of the month before, so the other rows come from the start kind
         // alone. Row 696 has 13 percent of 200000, which is 26000.
         t.addMonthTotals(1, 2024, 3,
                          {{QStringLiteral("dtbjalap"), 300000},
                           {QStringLiteral("tbjalapn"), 200000},
                           {QStringLiteral("szochokedvalap"), 100000},
                           {QStringLiteral("tbjlevn"), 37000}});
     },
     {{690, "1=20240301 2=6 3=20240331"},
      {691, "1=300000 3=39000"},
      {692, "1=100000 3=19500"},
      {694, "1=100000 3=0"},
      {696, "1=200000 3=26000"}}},
    {"second quality 7 drops the employment rows",
     2024,
     3,
     [](CurrentYearCollectorTest& t) {
         t.employee(1, 2024, 3);
         // Replaces the 0 that employee() stored. Rows 520 and 540 stay, while the window row 550
         // goes.
         t.personSql(1, QStringLiteral("alkmin0 = 7"));
         // Leads a pay item to row 600, so that its absence shows the effect of the quality and
         // not a lack of data.
         t.element(504, {600});
         t.addPayItem(1, 2024, 3, 504, 5000);
     },
     {{520, "1=2511 2=20240301 3=20240331"},
      {540, "1=0 2=0 3=20240331"},
      {550, "none"},
      {600, "none"},
      {603, "none"}}},
    {"2020: the flag and the leave date in rows 542 and 543, the family allowance in 319",
     2020,
     9,
     [](CurrentYearCollectorTest& t) {
         t.employee(1, 2020, 9, 148999);
         // In 2020 the leave date belongs in row 543 and the wage flag in row 542. The rows 541
         // and 540 that hold them in 2024 must be absent.
         t.personSql(1, QStringLiteral("kilep = '2020-09-15'"));
         // The 10000 appears in full in both columns of row 319.
         t.monthSql(1, QStringLiteral("k_gyerek = 10000"));
         t.element(505, {300});
         t.addPayItem(1, 2020, 9, 505, 150000);
     },
     {{542, "2=1 3=0"}, {543, "2=20200915 3=0"}, {319, "1=10000 2=10000"}, {540, "none"}, {541, "none"}}},
    {"2020 months 1-6: the pension and health rows",
     2020,
     3,
     [](CurrentYearCollectorTest& t) {
         t.employee(1, 2020, 3, 200000);
         // The pension and health rows take fixed shares of 200000: 10 percent or 20000 in row
         // 577, 4 percent or 8000 in row 565, 3 percent or 6000 in row 569. The 3000 of row 573
         // equals the mvjlev given here.
         t.addMonthTotals(1, 2020, 3,
                          {{QStringLiteral("nyjalapn"), 200000},
                           {QStringLiteral("nyjalape"), 200000},
                           {QStringLiteral("nyjalapp"), 200000},
                           {QStringLiteral("mvjalap"), 200000},
                           {QStringLiteral("mvjlev"), 3000}});
     },
     {{574, "3=200000"},
      {577, "3=20000"},
      {564, "3=200000"},
      {565, "3=8000"},
      {569, "3=6000"},
      {573, "3=3000"},
      {626, "none"}}},
};

// Each entry becomes a test of its own, numbered by its place in the list, so a new entry in the
// middle shifts the numbers after it. The failure text therefore names the month.
INSTANTIATE_TEST_SUITE_P(CurrentYears, GoldenMonths, ::testing::ValuesIn(goldenMonths));

// A linked record reports on the person's sheet: each record adds its own totals once, also
// under the small-business tax.
TEST_F(CurrentYearCollectorTest, EachLinkedRecordAddsItsOwnTotalsOnce)
{
    // Stays outside the loop because the clearing below leaves the pay elements alone; inside it
    // the element would be inserted twice.
    element(506, {302});
    for (const bool smallBusinessTax : {false, true}) {
        SCOPED_TRACE(smallBusinessTax ? "PWKIVA I" : "PWKIVA N");
        // Empties the records and the sheet of the first pass, so the second one neither meets the
        // same persons again nor adds to old amounts.
        for (const char* table : {"zrk_kszt", "zrk_kszt2", "zrk_havi", "zrk_jogc", "zrk_0608_j"})
            instanceSql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        setting(QStringLiteral("PWKIVA"), smallBusinessTax ? QStringLiteral("I") : QStringLiteral("N"));
        employee(1, 2024, 3);
        employee(2, 2024, 3);
        // Links record 2 to the sheet of person 1. Its month data, totals and pay items stay under
        // its own id.
        personSql(2, QStringLiteral("szemely08_apa = 1"));
        addMonthTotals(1, 2024, 3,
                       {{QStringLiteral("dtbjalap"), 100000},
                        {QStringLiteral("tbjalapn"), 100000},
                        {QStringLiteral("tbjlevn"), 18500}});
        addMonthTotals(2, 2024, 3,
                       {{QStringLiteral("dtbjalap"), 50000},
                        {QStringLiteral("tbjalapn"), 50000},
                        {QStringLiteral("tbjlevn"), 9250}});
        addPayItem(2, 2024, 3, 506, 7000);
        // Only person 1 is collected, so what belongs to record 2 can reach the sheet through the
        // link alone.
        collect(1, 2024, 3);
        // 100000 + 50000 = 150000, and below it 18500 + 9250 = 27750. If the linked record were
        // counted twice, this row would show 200000.
        EXPECT_EQ(rowText(1, 2024, 3, 626), QStringLiteral("3=150000"));
        EXPECT_EQ(rowText(1, 2024, 3, 629), QStringLiteral("3=27750"));
        EXPECT_EQ(rowText(1, 2024, 3, 385), QStringLiteral("3=150000"));
        EXPECT_EQ(rowText(1, 2024, 3, 386), QStringLiteral("3=27750"));
        // The linked record's pay item is on the person's sheet.
        EXPECT_EQ(rowText(1, 2024, 3, 302), QStringLiteral("1=2 2=7000 3=0"));
    }
}

TEST_F(CurrentYearCollectorTest, YearFiguresAndTheRunWindowsClosing)
{
    // The hourly limit is the monthly wage divided by 174 and rounded up: 266800 / 174 = 1533.3
    // gives 1534, and 232000 / 174 = 1333.3 gives 1334. An exact multiple is not raised, as the
    // third check shows.
    EXPECT_EQ(efiling::CurrentYearCollector::HourlyThreshold(266800), 1534);
    EXPECT_EQ(efiling::CurrentYearCollector::HourlyThreshold(232000), 1334);
    EXPECT_EQ(efiling::CurrentYearCollector::HourlyThreshold(174 * 1000), 1000);
    EXPECT_EQ(efiling::CurrentYearCollector::NewlywedBase(5000), 33335);
    const efiling::ReturnCollectors collectors = efiling::ProgramCollectors();
    for (int year : {2020, 2023, 2024}) {
        // Ends the test on a missing collector, because the next line calls through the pointer.
        ASSERT_NE(collectors.forYear(year), nullptr) << year;
        EXPECT_TRUE(collectors.forYear(year)->closesRunWindow()) << year;
    }
    // 2019 does have a collector, but one that leaves the run window open.
    EXPECT_FALSE(collectors.forYear(2019)->closesRunWindow());
    // A year without a collector gives a null pointer, so callers have to check for it before use.
    EXPECT_EQ(collectors.forYear(2021), nullptr);
}

// A year whose minimum wage setting is missing is refused for the person, nothing half written.
TEST_F(CurrentYearCollectorTest, AMissingMinimumWageEndsThePersonInHungarian)
{
    // The person-month is otherwise complete, so the missing setting is the only thing that can
    // stop it.
    employee(1, 2024, 3);
    instanceSql(QStringLiteral("DELETE FROM zrk_puy WHERE nev = 'PWBR2024_MINBER'"));
    // Caught by hand, because the message has to be examined as well: it must name the missing
    // setting. FAIL is reached only when the collection ends without an error.
    try {
        collect(1, 2024, 3);
        FAIL() << "no refusal";
    } catch (const efiling::ReturnError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("PWBR2024_MINBER"))) << e.message().toStdString();
    }
    // The person had no rows before, so an empty list shows that the failed attempt left none.
    EXPECT_TRUE(rowCodes(1, 2024, 3).isEmpty());
}

} // namespace
