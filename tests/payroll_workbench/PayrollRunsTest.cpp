#include "payroll/workbench/PayrollRuns.h"
#include "payroll/workbench/ProcedureCall.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "tests/payroll_workbench/WorkbenchFixture.h"

#include <gtest/gtest.h>

#include <functional>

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
    // The rows of a query as texts, one a row, the values joined by '|'.
    QStringList rows(const QString& sql)
    {
        platform::Query q(dm().adoPeldany, sql);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList values;
            for (int i = 0; i < q.fieldCount(); ++i)
                values << plain(q.field(i).value());
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }
    // What a calculation leaves of a person: the marks, the items of the month and the month row.
    QStringList leftOf(int who)
    {
        return rows(QStringLiteral("SELECT szamfa, szamfb, lmu FROM zrk_kszt WHERE szem_id = %1").arg(who)) +
               rows(QStringLiteral(
                        "SELECT jogcim, ab, kifsz, fokifsz, osszeg, kezeles, alap, levalap, elojel, "
                        "keret, hatralek, korrekcio, partner, d3, d4, csk_04, csk_14, cru "
                        "FROM zrk_jogc WHERE szem_id = %1 ORDER BY ab, jogcim, osszeg")
                        .arg(who)) +
               rows(QStringLiteral(
                        "SELECT brutto, adoelo, dtbjlev, tbjlevn, levonas, netto, csp1 FROM zrk_havi "
                        "WHERE szem_id = %1")
                        .arg(who));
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

TEST_F(PayrollRunsTest, TheGroupRunRefusesAYearWithoutFiguresOnlyWhenItHasPersons)
{
    addItem(100, QStringLiteral("300000"), QStringLiteral("A"), person, 0, month);
    instanceSql(QStringLiteral("UPDATE zrk_jogc SET ev = 2031"));
    setMark(person, QStringLiteral("N"));
    EXPECT_EQ(runs().calculateGroup({}, 2031, month, Run::MonthEnd), 0);
    EXPECT_THROW(runs().calculateGroup({person}, 2031, month, Run::MonthEnd), platform::DbError);
    EXPECT_EQ(markOf(person), QStringLiteral("N"));
    EXPECT_EQ(computedItems(person), 0);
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

// The group run calculates each person as the run's procedure does, and marks as the single run does:
// twin persons, one calculated by the group run, the other by the procedure call and the mark of a
// person with items, end with the same rows.
TEST_F(PayrollRunsTest, TheGroupRunLeavesWhatTheProcedureAndTheMarkLeave)
{
    struct Twin {
        const char* name;
        std::function<void(int who)> setUp;
    };
    const auto wage = [this](int who) { addItem(100, QStringLiteral("300000"), QStringLiteral("A"), who); };
    const Twin twins[] = {
        // The first calculation moves the month-end figures: the ad-hoc run's mark goes.
        {"first calculation",
         [&](int who) {
             wage(who);
             addItem(100, QStringLiteral("50000"), QStringLiteral("B"), who);
             setMark(who, QStringLiteral("N"));
             setMark(who, QStringLiteral("I"), QStringLiteral("szamfb"));
         }},
        // Calculated before with the same items: the figures stay, and so does the ad-hoc mark.
        {"same figures again",
         [&](int who) {
             wage(who);
             callProcedure(QStringLiteral("ZRK_b_szamfejta"), {who, year, month});
             setMark(who, QStringLiteral("N"));
             setMark(who, QStringLiteral("I"), QStringLiteral("szamfb"));
         }},
        // Changed items replace the computed ones.
        {"changed items",
         [&](int who) {
             wage(who);
             callProcedure(QStringLiteral("ZRK_b_szamfejta"), {who, year, month});
             addItem(160, QStringLiteral("12000"), QStringLiteral("A"), who);
             addItem(600, QStringLiteral("2500"), QStringLiteral("A"), who);
             setMark(who, QStringLiteral("I"), QStringLiteral("szamfb"));
         }},
        // Only a computed item is open: nothing is calculated, yet the run is marked.
        {"computed item only",
         [&](int who) {
             addItem(500, QStringLiteral("45000"), QStringLiteral("A"), who);
             setMark(who, QStringLiteral("N"));
         }},
        // No item of the run: the marks stay as they were.
        {"other run only",
         [&](int who) {
             addItem(100, QStringLiteral("80000"), QStringLiteral("B"), who);
             setMark(who, QStringLiteral("N"));
             setMark(who, QStringLiteral("I"), QStringLiteral("szamfb"));
         }},
    };
    QList<int> group;
    int who = 10;
    for (const Twin& twin : twins) {
        for (int twinId : {who, who + 1}) {
            addPerson(twinId, 100 + twinId);
            twin.setUp(twinId);
        }
        group << who;
        who += 2;
    }
    EXPECT_EQ(runs().calculateGroup(group, year, month, Run::MonthEnd), group.size());
    for (int single : group) {
        const int twinId = single + 1;
        callProcedure(QStringLiteral("ZRK_b_szamfejta"), {twinId, year, month});
        if (instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE szem_id = %1 AND ev = %2 AND "
                                         "honap = %3 AND ab = 'A' AND fokifsz = 0")
                              .arg(twinId)
                              .arg(year)
                              .arg(month)) > 0)
            mark().set(twinId, Run::MonthEnd, true);
    }
    for (qsizetype i = 0; i < group.size(); ++i) {
        const QStringList left = leftOf(group.at(i));
        EXPECT_EQ(left, leftOf(group.at(i) + 1)) << twins[i].name;
        EXPECT_GE(left.size(), 2) << twins[i].name;
    }
    EXPECT_EQ(markOf(10, QStringLiteral("szamfb")), QStringLiteral("N"));
    EXPECT_EQ(markOf(12, QStringLiteral("szamfb")), QStringLiteral("I"));
    EXPECT_EQ(markOf(16), QStringLiteral("I"));
    EXPECT_EQ(markOf(18), QStringLiteral("N"));
}

// A person that fails ends the group run: the persons before it stay calculated, the failing one is
// left as it was (its computed items written before the failure go with it), the rest are not reached.
TEST_F(PayrollRunsTest, AFailingPersonEndsTheGroupRunAndIsLeftAsItWas)
{
    for (int who : {2, 3}) {
        addPerson(who, 100 + who);
        addItem(100, QStringLiteral("300000"), QStringLiteral("A"), who);
    }
    addItem(100, QStringLiteral("300000"));
    for (int who : {1, 2, 3})
        setMark(who, QStringLiteral("N"));
    // After the first person the month table is gone: the second fails when it writes its month row,
    // after its items.
    bool renamed = false;
    EXPECT_THROW(runs().calculateGroup({1, 2, 3}, year, month, Run::MonthEnd,
                                       [&](int, int) {
                                           instanceSql(
                                               QStringLiteral("ALTER TABLE zrk_havi RENAME TO zrk_havi_el"));
                                           renamed = true;
                                           return true;
                                       }),
                 platform::DbError);
    ASSERT_TRUE(renamed);
    instanceSql(QStringLiteral("ALTER TABLE zrk_havi_el RENAME TO zrk_havi"));
    EXPECT_EQ(markOf(1), QStringLiteral("I"));
    EXPECT_EQ(computedItems(1), 1);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havi WHERE szem_id = 1")), 1);
    for (int who : {2, 3}) {
        EXPECT_EQ(markOf(who), QStringLiteral("N")) << who;
        EXPECT_EQ(itemCount(QStringLiteral("A"), who), 1) << who;
    }
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havi WHERE szem_id <> 1")), 0);
}

} // namespace
