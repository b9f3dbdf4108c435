// The leave entitlement of a year: the rules of the days and the stand-in that writes zrk_pszab.
#include "personnel/procedures/LeaveEntitlement.h"

#include "../personnel_record/PersonRows.h"
#include "personnel/procedures/PersonnelProcedures.h"
#include "platform/data/StoredProc.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

struct LeaveCase {
    const char* name;
    QDate birth;
    QList<QDate> children;
    QDate entry;
    QDate exit;
    int base, additional, childDays, wholeYear, sickLeave;
};

class LeaveRulesTest : public ::testing::TestWithParam<LeaveCase> {};

// Every case is the year 2024 (366 days).
TEST_P(LeaveRulesTest, DaysOfTheYear)
{
    const LeaveCase& c = GetParam();
    const LeaveEntitlement e = LeaveEntitlement::compute(2024, c.birth, c.children, c.entry, c.exit);
    EXPECT_EQ(e.base, c.base);
    EXPECT_EQ(e.additional, c.additional);
    EXPECT_EQ(e.children, c.childDays);
    EXPECT_EQ(e.wholeYear, c.wholeYear);
    EXPECT_EQ(e.sickLeave, c.sickLeave);
}

const QDate open(9999, 12, 31);
const QDate since2020(2020, 1, 1);
const QList<QDate> threeChildren{QDate(2010, 1, 1), QDate(2012, 1, 1), QDate(2015, 1, 1)};

INSTANTIATE_TEST_SUITE_P(
    Cases, LeaveRulesTest,
    ::testing::Values(
        // Age days come first in the year the age is reached, whatever the birthday.
        LeaveCase{"Age24", QDate(2000, 12, 31), {}, since2020, open, 20, 0, 0, 20, 15},
        LeaveCase{"Age25ReachedInTheYear", QDate(1999, 12, 31), {}, since2020, open, 21, 0, 0, 21, 15},
        LeaveCase{"Age33", QDate(1991, 6, 1), {}, since2020, open, 24, 0, 0, 24, 15},
        LeaveCase{"Age44", QDate(1980, 1, 1), {}, since2020, open, 29, 0, 0, 29, 15},
        LeaveCase{"Age45AndOlder", QDate(1960, 6, 1), {}, since2020, open, 30, 0, 0, 30, 15},
        // The young worker's 5 days are due through the year in which the worker turns 18.
        LeaveCase{"Under18", QDate(2007, 3, 1), {}, QDate(2024, 1, 1), open, 20, 5, 0, 25, 15},
        LeaveCase{"Turns18InTheYear", QDate(2006, 12, 31), {}, QDate(2023, 9, 1), open, 20, 5, 0, 25, 15},
        LeaveCase{"Turns19InTheYear", QDate(2005, 1, 1), {}, QDate(2023, 9, 1), open, 20, 0, 0, 20, 15},
        // A child counts from the year of its birth through the year in which it turns 16.
        LeaveCase{
            "OneChildUnder16", QDate(1990, 1, 1), {QDate(2010, 5, 5)}, since2020, open, 24, 0, 2, 24, 15},
        LeaveCase{"ChildBornOnTheYearsLastDay",
                  QDate(1990, 1, 1),
                  {QDate(2024, 12, 31)},
                  since2020,
                  open,
                  24,
                  0,
                  2,
                  24,
                  15},
        LeaveCase{"ChildBornTheYearAfter",
                  QDate(1990, 1, 1),
                  {QDate(2025, 1, 2)},
                  since2020,
                  open,
                  24,
                  0,
                  0,
                  24,
                  15},
        LeaveCase{"ChildTurning16CountsThatYear",
                  QDate(1990, 1, 1),
                  {QDate(2008, 12, 31), QDate(2012, 1, 1)},
                  since2020,
                  open,
                  24,
                  0,
                  4,
                  24,
                  15},
        LeaveCase{"ChildTurning17DoesNotCount",
                  QDate(1990, 1, 1),
                  {QDate(2007, 1, 1), QDate(2012, 1, 1)},
                  since2020,
                  open,
                  24,
                  0,
                  2,
                  24,
                  15},
        LeaveCase{"ThreeChildren", QDate(1990, 1, 1), threeChildren, since2020, open, 24, 0, 7, 24, 15},
        // From July 1: 184 days. The whole leave 24 + 7 = 31: 31 x 184 / 366 = 15.59 -> 16, of which
        // the base 24 x 184 / 366 = 12.07 -> 12. Sick leave in the year of entry: 15 x 184 / 366 = 7.54 -> 8.
        LeaveCase{"EntersInJuly", QDate(1990, 1, 1), threeChildren, QDate(2024, 7, 1), open, 12, 0, 4, 24, 8},
        // From July 2: 183 days, exactly half the year. The half day counts as a day, once on the whole
        // leave: (21 + 7) / 2 = 14, of which the base 21 / 2 = 10.5 -> 11 (rounding each part would give
        // 11 + 4 = 15). Sick leave 7.5 -> 8.
        LeaveCase{"EntersAtHalfYear", QDate(1999, 5, 1), threeChildren, QDate(2024, 7, 2), open, 11, 0, 3, 21,
                  8},
        // Until March 31: 91 days. 20 x 91 / 366 = 4.97 -> 5; with the young worker's days
        // 25 x 91 / 366 = 6.22 -> 6. Sick leave is not reduced for the year the employment ends.
        LeaveCase{"LeavesInMarch", QDate(2007, 3, 1), {}, since2020, QDate(2024, 3, 31), 5, 1, 0, 25, 15},
        LeaveCase{
            "LeftTheYearBefore", QDate(1990, 1, 1), {}, since2020, QDate(2023, 12, 31), 0, 0, 0, 24, 0}),
    [](const auto& param) { return std::string(param.param.name); });

class LeaveProcedureTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        database::registerPersonnelProcedures(procedures);
        personrows::insertPerson(dm().adoPeldany,
                                 {1, 101, QStringLiteral("Kovács Éva"), QStringLiteral("8123456789"),
                                  QStringLiteral("123456789"), open});
        // Born 1980.01.02 (the row helper's date plus the id): 44 in 2024, 9 age days.
        instanceSql(QStringLiteral("INSERT INTO zrk_csp (szem_id, id, szuldat) VALUES (1, 1, '2015-04-01')"));
    }

    void run(int year)
    {
        platform::StoredProc p(dm().adoPeldany, QStringLiteral("ZRK_bf_szabszam_2015"));
        p.declareParameters();
        p.param(QStringLiteral("@szem_id")).setValue(1);
        p.param(QStringLiteral("@ev")).setValue(year);
        p.execProc();
    }

    int column(const QString& name, int year = 2024)
    {
        return instanceCount(
            QStringLiteral("SELECT %1 FROM zrk_pszab WHERE szem_id = 1 AND ev = %2").arg(name).arg(year));
    }
};

TEST_F(LeaveProcedureTest, WritesTheRowAndKeepsWhatTheUserKeepsOnARecompute)
{
    run(2024);
    EXPECT_EQ(column(QStringLiteral("max11")), 29);
    EXPECT_EQ(column(QStringLiteral("kormax")), 29);
    EXPECT_EQ(column(QStringLiteral("max14")), 2);
    EXPECT_EQ(column(QStringLiteral("eszab11")), 29);
    EXPECT_EQ(column(QStringLiteral("maxbetn")), 15);
    EXPECT_EQ(column(QStringLiteral("maxfisz")), 31);

    instanceSql(QStringLiteral("UPDATE zrk_pszab SET max12 = 3, edk11 = 10"));
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET kilep = '2024-06-30' WHERE szem_id = 1"));
    run(2024);
    // 182 of 366 days: 29 -> 14.42 -> 14; with the children's days 31 -> 15.41 -> 15, so 1 for them.
    // The sick leave stays whole: only the first year of the employment is prorated.
    EXPECT_EQ(column(QStringLiteral("max11")), 14);
    EXPECT_EQ(column(QStringLiteral("max14")), 1);
    EXPECT_EQ(column(QStringLiteral("maxbetn")), 15);
    EXPECT_EQ(column(QStringLiteral("kormax")), 29);
    EXPECT_EQ(column(QStringLiteral("eszab11")), 29); // the initial days stay
    EXPECT_EQ(column(QStringLiteral("max12")), 3);
    EXPECT_EQ(column(QStringLiteral("edk11")), 10);
    EXPECT_EQ(column(QStringLiteral("maxfisz")), 18);
    EXPECT_EQ(column(QStringLiteral("edkfisz")), 10);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pszab")), 1);
}

TEST_F(LeaveProcedureTest, AChildTurning16CountsThatYearAndSickLeaveIsProratedInTheYearOfEntryOnly)
{
    // A second child turns 16 in 2024: two children that year, one in 2025.
    instanceSql(QStringLiteral("INSERT INTO zrk_csp (szem_id, id, szuldat) VALUES (1, 2, '2008-11-30')"));
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET belep = '2024-10-01' WHERE szem_id = 1"));
    run(2024);
    run(2025);
    // 92 of 366 days from October 1: the whole leave 29 + 4 = 33 -> 8.30 -> 8, the base 29 -> 7.29 -> 7;
    // sick leave 15 -> 3.77 -> 4.
    EXPECT_EQ(column(QStringLiteral("max11")), 7);
    EXPECT_EQ(column(QStringLiteral("max14")), 1);
    EXPECT_EQ(column(QStringLiteral("maxbetn")), 4);
    // The next year is whole: 45 in 2025, 10 age days, one child, all of the sick leave.
    EXPECT_EQ(column(QStringLiteral("max11"), 2025), 30);
    EXPECT_EQ(column(QStringLiteral("max14"), 2025), 2);
    EXPECT_EQ(column(QStringLiteral("maxbetn"), 2025), 15);
}

} // namespace
