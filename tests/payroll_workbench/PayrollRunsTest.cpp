#include "payroll/workbench/PayrollRuns.h"
#include "payroll/workbench/ProcedureCall.h"
#include "platform/data/DbError.h"
#include "tests/payroll_workbench/WorkbenchFixture.h"

#include <gtest/gtest.h>

using payroll::PayrollRuns;
using payroll::Run;

namespace {

class PayrollRunsTest : public testsupport::WorkbenchFixture {
protected:
    PayrollRuns runs() { return PayrollRuns(dm().adoPeldany, QStringLiteral("7")); }
    int computedItems(int who, const QString& run = QStringLiteral("A"))
    {
        return instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE szem_id = %1 AND ab = '%2' "
                                            "AND jogcim = 500 AND fokifsz = 0")
                                 .arg(who)
                                 .arg(run));
    }
};

TEST_F(PayrollRunsTest, TheCallSetsItsValuesByPositionAndRefusesAWrongCount)
{
    addItem(100, QStringLiteral("300000"));
    payroll::ProcedureCall call =
        payroll::ProcedureCall::personMonthRun(dm().adoPeldany, QStringLiteral("zrk_B_SZAMFEJTA;1"));
    EXPECT_THROW(call.run({person, year}), platform::DbError);
    EXPECT_EQ(computedItems(person), 0);
    call.run({person, year, month});
    EXPECT_EQ(computedItems(person), 1);
}

TEST_F(PayrollRunsTest, ACalculationMarksThePersonAndATrialDoesNot)
{
    addItem(100, QStringLiteral("300000"));
    EXPECT_TRUE(runs().calculate(person, year, month, Run::MonthEnd, true));
    EXPECT_EQ(computedItems(person), 1);
    EXPECT_EQ(markOf(person), QStringLiteral("N"));
    EXPECT_TRUE(runs().calculate(person, year, month, Run::MonthEnd, false));
    EXPECT_EQ(markOf(person), QStringLiteral("I"));
    EXPECT_EQ(markOf(person, QStringLiteral("szamfb")), QString());
}

TEST_F(PayrollRunsTest, APersonWithoutItemsOfTheRunIsLeftAlone)
{
    addItem(100, QStringLiteral("300000"), QStringLiteral("B"));
    setMark(person, QStringLiteral("N"));
    EXPECT_FALSE(runs().calculate(person, year, month, Run::MonthEnd, false));
    EXPECT_EQ(markOf(person), QStringLiteral("N"));
    EXPECT_EQ(computedItems(person), 0);
}

TEST_F(PayrollRunsTest, AFailingCalculationChangesNoMark)
{
    addItem(100, QStringLiteral("300000"), QStringLiteral("A"), person, 0, month);
    setMark(person, QStringLiteral("N"));
    // A year without its figures in the settings is refused by the calculation.
    instanceSql(QStringLiteral("UPDATE zrk_jogc SET ev = 2031"));
    EXPECT_THROW(runs().calculate(person, 2031, month, Run::MonthEnd, false), platform::DbError);
    EXPECT_EQ(markOf(person), QStringLiteral("N"));
}

TEST_F(PayrollRunsTest, TheGroupRunCalculatesEveryListedPersonAndMarksThoseWithItems)
{
    addPerson(2, 102);
    addPerson(3, 103);
    addItem(100, QStringLiteral("300000"));
    addItem(100, QStringLiteral("400000"), QStringLiteral("A"), 3);
    for (int who : {1, 2, 3})
        setMark(who, QStringLiteral("N"));
    QList<int> told;
    const int done = runs().calculateGroup({3, 2, 1}, year, month, Run::MonthEnd, [&told](int d, int total) {
        told << d * 10 + total;
        return true;
    });
    EXPECT_EQ(done, 3);
    EXPECT_EQ(told, (QList<int>{13, 23, 33}));
    EXPECT_EQ(markOf(1), QStringLiteral("I"));
    EXPECT_EQ(markOf(2), QStringLiteral("N"));
    EXPECT_EQ(markOf(3), QStringLiteral("I"));
    EXPECT_EQ(computedItems(1), 1);
    EXPECT_EQ(computedItems(3), 1);
}

TEST_F(PayrollRunsTest, AStoppedGroupRunLeavesTheRestAsItWas)
{
    addPerson(2, 102);
    addItem(100, QStringLiteral("300000"));
    addItem(100, QStringLiteral("400000"), QStringLiteral("A"), 2);
    setMark(1, QStringLiteral("N"));
    setMark(2, QStringLiteral("N"));
    EXPECT_EQ(runs().calculateGroup({1, 2}, year, month, Run::MonthEnd, [](int, int) { return false; }), 1);
    EXPECT_EQ(markOf(1), QStringLiteral("I"));
    EXPECT_EQ(markOf(2), QStringLiteral("N"));
    EXPECT_EQ(computedItems(2), 0);
}

} // namespace
