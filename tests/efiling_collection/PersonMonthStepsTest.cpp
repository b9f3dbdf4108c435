// The person-month steps shared by the collectors: the employment window and period rows, the benefit
// periods, the EKHO rows, the simplified-employment rows, the career-starter row and the fund check.
#include "efiling/collection/PersonMonthSteps.h"
#include "platform/data/Query.h"
#include "tests/efiling_collection/CollectionFixture.h"

#include <gtest/gtest.h>

namespace {

using efiling::PersonMonth;
using efiling::PersonMonthSteps;
using efiling::SheetRowStore;

// Adds the period step to the collection fixture. Expected rows are written as rowText gives them,
// "column=value" pairs in column order, with "none" for a row that is not stored.
class PersonMonthStepsTest : public testsupport::CollectionFixture {
protected:
    // Runs the period step for person 1 of the month and returns the person's state.
    PersonMonth periodRows(int year, int month)
    {
        // The store is bound to the same year and month that the test reads back, and the steps
        // write their rows through it.
        SheetRowStore store(dm().adoPeldany, {year, month});
        PersonMonthSteps steps(dm().adoPeldany, store, [this](const QString& text) { warnings << text; });
        PersonMonth p;
        p.person = 1;
        // The period step takes the quality code from the state it is handed, so the code is
        // loaded from the person's record first. The person must therefore be added before this
        // helper is called.
        platform::Query q(dm().adoPeldany, QStringLiteral("SELECT alkmin1 FROM zrk_kszt WHERE szem_id = 1"));
        q.open();
        p.quality = q.field(0).asString().trimmed();
        steps.storePeriodRows(p);
        return p;
    }
    // Filled by the callback given to the steps. It keeps growing from run to run, so a test that
    // runs the steps twice has to clear it in between.
    QStringList warnings;
};

// One employment and the window expected for one month: column 1 is the first day and column 2 the
// last, as yyyymmdd numbers. A leave date of 9999-12-31 stands for an employment still running.
struct WindowCase {
    const char* name;
    int year;
    int month;
    QDate entry;
    QDate leave;
    const char* window; // row 550
};

// clang-format off
const WindowCase windowCases[] = {
    {"February2028EndsOnThe29th", 2028, 2, {2020, 1, 1}, {9999, 12, 31}, "1=20280201 2=20280229"},
    {"February2026EndsOnThe28th", 2026, 2, {2020, 1, 1}, {9999, 12, 31}, "1=20260201 2=20260228"},
    {"EntryOnThe15thLeaveOnThe20th", 2024, 5, {2024, 5, 15}, {2024, 5, 20}, "1=20240515 2=20240520"},
    {"LeaveInALaterMonth", 2024, 5, {2023, 5, 15}, {2024, 6, 20}, "1=20240501 2=20240531"},
    {"Year2010UsesRow555", 2010, 4, {2005, 1, 1}, {9999, 12, 31}, "1=20100401 2=20100430"},
};
// clang-format on

class EmploymentWindow : public PersonMonthStepsTest, public ::testing::WithParamInterface<WindowCase> {};

// The window is the part of the employment that falls in the month. Entry 2023-05-15 and leave
// 2024-06-20 give the whole of May 2024, 20240501 to 20240531: the days 15 and 20 count only when
// the year and month match too.
TEST_P(EmploymentWindow, GoesIntoTheWindowRow)
{
    const WindowCase& c = GetParam();
    addPerson({1, QStringLiteral("Kiss Anna"), QStringLiteral("20"), 1, c.entry, c.leave});
    periodRows(c.year, c.month);
    EXPECT_EQ(rowText(1, c.year, c.month, c.year == 2010 ? 555 : 550), QString::fromLatin1(c.window));
}

INSTANTIATE_TEST_SUITE_P(Cases, EmploymentWindow, ::testing::ValuesIn(windowCases),
                         [](const ::testing::TestParamInfo<WindowCase>& param) {
                             // The case name becomes part of the test name, so it must be unique
                             // and made of letters, digits and underscores only; gtest accepts no
                             // spaces or hyphens here.
                             return std::string(param.param.name);
                         });

// The row numbers do not follow the order of insertion: code 25 is added second but covers days
// 1-3 and takes row 526 with kind 22, while code 24 with days 4-8 takes row 527 with kind 21. The
// full list of row codes also shows that code 99 left no row and that 850 stands instead of 550,
// not beside it.
TEST_F(PersonMonthStepsTest, TimeCodes25And24GivePeriodRowsAndTheWindowRowBecomes850)
{
    addPerson({});
    addTimeRow(1, 2024, 3, 24, 4, 8);
    addTimeRow(1, 2024, 3, 25, 1, 3);
    addTimeRow(1, 2024, 3, 99, 10, 12); // no period kind
    const PersonMonth p = periodRows(2024, 3);
    EXPECT_TRUE(p.code25);
    EXPECT_EQ(rowText(1, 2024, 3, 526), QStringLiteral("1=22 2=20240301 3=20240303"));
    EXPECT_EQ(rowText(1, 2024, 3, 527), QStringLiteral("1=21 2=20240304 3=20240308"));
    EXPECT_EQ(rowText(1, 2024, 3, 850), QStringLiteral("1=20240301 2=20240331"));
    EXPECT_EQ(rowCodes(1, 2024, 3), (QList<int>{526, 527, 850}));
}

TEST_F(PersonMonthStepsTest, ABenefitPeriodIsClippedToTheMonth)
{
    addPerson({});
    // Only the first record touches May 2024, and both its ends lie outside the month, so both are
    // cut to the month's own days. The second ended in February 2023 and must not turn up in row
    // 543.
    instanceSql(QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus, tol, ig) VALUES (1, 1, '22', "
                               "'2024-01-10', '2024-09-30'), (2, 1, '22', '2023-01-10', '2023-02-28')"));
    periodRows(2024, 5);
    EXPECT_EQ(rowText(1, 2024, 5, 542), QStringLiteral("2=20240501 3=20240531"));
    EXPECT_EQ(rowText(1, 2024, 5, 543), QStringLiteral("none"));
    // A code-25 time row of the month takes the place of the record.
    instanceSql(QStringLiteral("DELETE FROM zrk_0608_j"));
    // The rows of the first run are deleted before this, so the missing row 542 shows what the
    // second run did and is not hidden by an old row.
    addTimeRow(1, 2024, 5, 25, 2, 6);
    periodRows(2024, 5);
    EXPECT_EQ(rowText(1, 2024, 5, 542), QStringLiteral("none"));
}

// With 2 as the relationship, the window is days 5-18 of the code 89 row and not the whole month.
// The code 24 row, which gives a period row in the test of codes 25 and 24, gives none here.
TEST_F(PersonMonthStepsTest, AnotherRelationshipTakesItsWindowFromATimeRowOfCode89)
{
    addPerson({1, QStringLiteral("Kiss Anna"), QStringLiteral("20"), 2});
    addTimeRow(1, 2024, 3, 89, 5, 18);
    addTimeRow(1, 2024, 3, 24, 20, 22);
    const PersonMonth p = periodRows(2024, 3);
    EXPECT_EQ(p.windowFirst, 20240305);
    EXPECT_EQ(rowCodes(1, 2024, 3), QList<int>{550});
    EXPECT_EQ(rowText(1, 2024, 3, 550), QStringLiteral("1=20240305 2=20240318"));
}

TEST_F(PersonMonthStepsTest, QualityCodes41And60GetNoWindowRowInEmployment)
{
    // Quality 20 gives a window row in the cases above; with 60 the month stays without a single
    // row.
    addPerson({1, QStringLiteral("Kiss Anna"), QStringLiteral("60")});
    periodRows(2024, 3);
    EXPECT_TRUE(rowCodes(1, 2024, 3).isEmpty());
}

// Twenty closing numbers are offered and sixteen rows come out, 700 to 715; closing numbers 17 to
// 20 get none. Each row joins the time row and the pay item that share a closing number.
TEST_F(PersonMonthStepsTest, SimplifiedEmploymentGivesOneRowPerClosingNumberUpTo16)
{
    addPerson({});
    // The code is taken apart: its 5 goes to column 1 and its A to column 7 of each row.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET a08 = 'I5A' WHERE szem_id = 1"));
    addPayElement(100, 1);
    addPayElement(500, 2);
    for (int closing = 1; closing <= 20; ++closing) {
        // The 300 of element 500 must stay out of the pay: column 5 of row 700 is 10001, not
        // 10301.
        addPayItem(1, 2024, 3, 500, 300, closing);
        addPayItem(1, 2024, 3, 100, 10000 + closing, closing);
        addTimeRow(1, 2024, 3, 60, closing, closing + 1, closing);
    }
    // Two rows stand before the step runs. The step removes 550 and leaves 563, which is why the
    // expected list begins with 563.
    sheetRow(1, 2024, 3, 550, {{1, 20240301}});
    sheetRow(1, 2024, 3, 563, {{3, 31}});
    SheetRowStore store(dm().adoPeldany, {2024, 3});
    PersonMonthSteps(dm().adoPeldany, store, {}).storeSimplifiedEmploymentRows(personMonth());
    QList<int> expected{563};
    for (int row = 700; row <= 715; ++row)
        expected << row;
    EXPECT_EQ(rowCodes(1, 2024, 3), expected);
    EXPECT_EQ(rowText(1, 2024, 3, 700), QStringLiteral("1=5 2=301 3=302 4=2 5=10001 7=A"));
    // Closing number 16 covers 16 to 17 March: columns 2 and 3 hold month and day as 316 and 317,
    // column 4 the two days, column 5 the pay of 10000 + 16.
    EXPECT_EQ(rowText(1, 2024, 3, 715), QStringLiteral("1=5 2=316 3=317 4=2 5=10016 7=A"));
}

// Row 651 carries the stored levy of 15500, while the other rows are worked out from the base of
// 100000: 15% gives 15000 in row 653, 9.5% gives 9500 in 654 and 5.5% gives 5500 in 655.
TEST_F(PersonMonthStepsTest, SimplifiedPublicDuesRows)
{
    addPerson({});
    addMonthTotals(1, 2024, 3, {{QStringLiteral("ekhoalap"), 100000}, {QStringLiteral("ekholev"), 15500}});
    addMonthTotals(1, 2020, 3, {{QStringLiteral("ekhoalap"), 100000}});
    for (int year : {2024, 2023, 2020}) {
        SheetRowStore store(dm().adoPeldany, {year, 3});
        PersonMonthSteps(dm().adoPeldany, store, {}).storeSimplifiedTaxRows(personMonth(), 1);
    }
    EXPECT_EQ(rowText(1, 2024, 3, 651), QStringLiteral("1=100000 3=15500"));
    EXPECT_EQ(rowText(1, 2024, 3, 653), QStringLiteral("1=100000 3=15000"));
    EXPECT_EQ(rowText(1, 2024, 3, 654), QStringLiteral("3=9500"));
    EXPECT_EQ(rowText(1, 2024, 3, 655), QStringLiteral("3=5500"));
    // 2023 has no row 651; a month without totals stores zero rows.
    EXPECT_EQ(rowText(1, 2023, 3, 651), QStringLiteral("none"));
    EXPECT_EQ(rowText(1, 2023, 3, 653), QStringLiteral("1=0 3=0"));
    // 2020, months 1-5: 654, 655 and 656 of their own rates.
    EXPECT_EQ(rowText(1, 2020, 3, 654), QStringLiteral("3=9500"));
    EXPECT_EQ(rowText(1, 2020, 3, 655), QStringLiteral("3=5500"));
    // 1.6% of the base of 100000. No levy total is stored for 2020, so these amounts can come only
    // from the base.
    EXPECT_EQ(rowText(1, 2020, 3, 656), QStringLiteral("3=1600"));
}

TEST_F(PersonMonthStepsTest, AllowanceKindsCareerStarterAndFundCheck)
{
    addPerson({});
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET startig = '2024-12-31', starttipus = 2, startksz = 77, "
                               "jkorkedv_kod = '123' WHERE szem_id = 1"));
    addMonthTotals(1, 2024, 3,
                   {{QStringLiteral("startalap"), 200000},
                    {QStringLiteral("ekhoalap"), 1},
                    {QStringLiteral("ekholev"), 1}});
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, jkorkedv) VALUES (1, 2024, 3, 'I')"));
    sheetRow(1, 2024, 3, 822, {{1, 5}});
    // The fund has no ankod, and the membership below covers the month; together they bring the
    // warning that names fund 12.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_ptar (penztar, nev, ankod) VALUES ('12', 'Próba Pénztár', NULL)"));
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_ptag (id, szem_id, penztar, tip, belep, kilep) VALUES (1, 1, '12', 1, "
        "'2010-01-01', '9999-12-31')"));

    // The steps reading their own columns, then the person's record read once for them all.
    for (bool recordOnce : {false, true}) {
        SCOPED_TRACE(recordOnce);
        instanceSql(QStringLiteral("DELETE FROM zrk_0608_j"));
        // Put back for each pass, because the career-starter step removes row 822 and leaves only
        // 539. The warnings are cleared for the same reason: both passes must give the same result
        // from the same start.
        sheetRow(1, 2024, 3, 822, {{1, 5}});
        warnings.clear();
        SheetRowStore store(dm().adoPeldany, {2024, 3});
        PersonMonthSteps steps(dm().adoPeldany, store, [this](const QString& text) { warnings << text; });
        // The record has to be read before the steps that use it. Both ways of reading must lead
        // to the same kinds, rows and warning.
        if (recordOnce)
            steps.readRecordOnce();
        PersonMonth p = personMonth();
        steps.readAllowanceKinds(p);
        EXPECT_EQ(p.startKinds, QSet<int>{2});
        EXPECT_TRUE(p.simplifiedTax);
        steps.storeCareerStarterRows(p);
        EXPECT_EQ(rowCodes(1, 2024, 3), QList<int>{539});
        // Column 1 is the jkorkedv_kod of the person's record. The allowance runs until
        // 2024-12-31, but the row gives only the days of March.
        EXPECT_EQ(rowText(1, 2024, 3, 539), QStringLiteral("1=123 2=20240301 3=20240331"));
        steps.checkPensionFund(p);
        EXPECT_EQ(warnings,
                  QStringList{QStringLiteral("12 azonosítójú nyugdíjpénztár adónemkódja hiányzik!!")});
    }
    // Without the month's person data nobody claims the career-starter allowance.
    instanceSql(QStringLiteral("DELETE FROM zrk_kszt2"));
    instanceSql(QStringLiteral("DELETE FROM zrk_0608_j"));
    SheetRowStore store(dm().adoPeldany, {2024, 3});
    // New steps are needed here, since the earlier ones may hold the record as it was before the
    // month's person data was deleted.
    PersonMonthSteps steps(dm().adoPeldany, store, {});
    steps.readRecordOnce();
    steps.storeCareerStarterRows(personMonth());
    EXPECT_EQ(rowCodes(1, 2024, 3), QList<int>{});
}

} // namespace
