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
    int base, additional, childDays, wholeYear;
};

class LeaveRulesTest : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveRulesTest, DaysOfTheYear)
{
    const LeaveCase& c = GetParam();
    const LeaveEntitlement e = LeaveEntitlement::compute(2024, c.birth, c.children, c.entry, c.exit);
    EXPECT_EQ(e.base, c.base);
    EXPECT_EQ(e.additional, c.additional);
    EXPECT_EQ(e.children, c.childDays);
    EXPECT_EQ(e.wholeYear, c.wholeYear);
}

const QDate open(9999, 12, 31);

INSTANTIATE_TEST_SUITE_P(
    Cases, LeaveRulesTest,
    ::testing::Values(
        LeaveCase{"Age24", QDate(2000, 12, 31), {}, QDate(2020, 1, 1), open, 20, 0, 0, 20},
        LeaveCase{"Age25ReachedInTheYear", QDate(1999, 12, 31), {}, QDate(2020, 1, 1), open, 21, 0, 0, 21},
        LeaveCase{"Age33", QDate(1991, 6, 1), {}, QDate(2020, 1, 1), open, 24, 0, 0, 24},
        LeaveCase{"Age45AndOlder", QDate(1960, 6, 1), {}, QDate(2020, 1, 1), open, 30, 0, 0, 30},
        LeaveCase{"Under18", QDate(2007, 3, 1), {}, QDate(2024, 1, 1), open, 20, 5, 0, 25},
        LeaveCase{
            "OneChildUnder16", QDate(1990, 1, 1), {QDate(2010, 5, 5)}, QDate(2020, 1, 1), open, 24, 0, 2, 24},
        LeaveCase{"ChildOf16DoesNotCount",
                  QDate(1990, 1, 1),
                  {QDate(2008, 5, 5), QDate(2012, 1, 1)},
                  QDate(2020, 1, 1),
                  open,
                  24,
                  0,
                  2,
                  24},
        LeaveCase{"ThreeChildren",
                  QDate(1990, 1, 1),
                  {QDate(2010, 1, 1), QDate(2012, 1, 1), QDate(2015, 1, 1)},
                  QDate(2020, 1, 1),
                  open,
                  24,
                  0,
                  7,
                  24},
        // 2024 has 366 days; from July 1: 184 days. 24 x 184 / 366 = 12.07 -> 12; 7 x 184 / 366 = 3.52 -> 4.
        LeaveCase{"EntersInJuly",
                  QDate(1990, 1, 1),
                  {QDate(2010, 1, 1), QDate(2012, 1, 1), QDate(2015, 1, 1)},
                  QDate(2024, 7, 1),
                  open,
                  12,
                  0,
                  4,
                  24},
        // Until March 31: 91 days. 20 x 91 / 366 = 4.97 -> 5; 5 x 91 / 366 = 1.24 -> 1.
        LeaveCase{"LeavesInMarch", QDate(2007, 3, 1), {}, QDate(2024, 1, 1), QDate(2024, 3, 31), 5, 1, 0, 25},
        LeaveCase{
            "LeftTheYearBefore", QDate(1990, 1, 1), {}, QDate(2020, 1, 1), QDate(2023, 12, 31), 0, 0, 0, 24}),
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

    int column(const QString& name)
    {
        return instanceCount(
            QStringLiteral("SELECT %1 FROM zrk_pszab WHERE szem_id = 1 AND ev = 2024").arg(name));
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
    // 182 of 366 days: 29 -> 14.4 -> 14; the children's 2 -> 0.99 -> 1; sick leave 15 -> 7.46 -> 7.
    EXPECT_EQ(column(QStringLiteral("max11")), 14);
    EXPECT_EQ(column(QStringLiteral("max14")), 1);
    EXPECT_EQ(column(QStringLiteral("maxbetn")), 7);
    EXPECT_EQ(column(QStringLiteral("kormax")), 29);
    EXPECT_EQ(column(QStringLiteral("eszab11")), 29); // the initial days stay
    EXPECT_EQ(column(QStringLiteral("max12")), 3);
    EXPECT_EQ(column(QStringLiteral("edk11")), 10);
    EXPECT_EQ(column(QStringLiteral("maxfisz")), 18);
    EXPECT_EQ(column(QStringLiteral("edkfisz")), 10);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pszab")), 1);
}

} // namespace
