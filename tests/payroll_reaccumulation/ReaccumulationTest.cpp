// The re-accumulation without its window: the persons with pay items and their ranges, the check of
// the range texts, and the order and transactions of the procedure calls.
#include "payroll/reaccumulation/Reaccumulation.h"
#include "database/ProcParameters.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "tests/closing_run/ClosingFixture.h"

#include <gtest/gtest.h>

namespace {

using payroll::Reaccumulation;

// Drives the re-accumulation directly, with persons 101 and 102 having one pay item each and 103
// none. The order and rollback tests first call recordCalls(), which swaps the accumulation
// procedures for recorders, and then read the log with calls(); the last test keeps the real
// procedures and looks at the totals they write. numbers() shows whom a selection would include,
// without running anything.
class ReaccumulationTest : public testsupport::ClosingFixture {
protected:
    void SetUp() override
    {
        ClosingFixture::SetUp();
        addItem(1, 1, 101, 2024, 1, QStringLiteral("A"), 1, 1000);
        addItem(2, 2, 101, 2024, 2, QStringLiteral("A"), 2, 2000);
        // Szabó (103) has no pay items.
    }
    // No bounds means no narrowing. The labels come back in list order, so the comparisons also
    // pin the order of the persons.
    QStringList numbers(const std::optional<Reaccumulation::Bounds>& bounds = std::nullopt)
    {
        QStringList list;
        for (const Reaccumulation::Person& p :
             Reaccumulation(dm().adoPeldany).list(Reaccumulation::persons(bounds)))
            list << p.label;
        return list;
    }
    // Replaces the three accumulation procedures with ones that write each call into the work list
    // (id 77, in call order); the call named by failOn fails after writing its row.
    void recordCalls(const QString& failOn = {})
    {
        const platform::ProcParameter person = database::procparams::in(QStringLiteral("@xbszem_id"));
        const platform::ProcParameter year = database::procparams::in(QStringLiteral("@xbev"));
        const platform::ProcParameter month = database::procparams::in(QStringLiteral("@xbho"));
        for (const QString& name : {QStringLiteral("ZRK_ghhalm00"), QStringLiteral("ZRK_ghhavitorlese"),
                                    QStringLiteral("ZRK_gkhalm")}) {
            // The yearly procedure takes no month: it is declared with two parameters, and its
            // recorded text ends in 0 where the other two show the month.
            const bool monthly = name != QLatin1String("ZRK_ghhalm00");
            QList<platform::ProcParameter> params{person, year};
            if (monthly)
                params << month;
            // The lambda captures by copy because it runs long after this loop and its variables
            // are gone.
            procedures.add(
                {name, params, [name, monthly, failOn](platform::ProcedureContext& ctx) {
                     const QString call = QStringLiteral("%1 %2 %3 %4")
                                              .arg(name)
                                              .arg(ctx.inInt(QStringLiteral("@xbszem_id")))
                                              .arg(ctx.inInt(QStringLiteral("@xbev")))
                                              .arg(monthly ? ctx.inInt(QStringLiteral("@xbho")) : 0);
                     // Writing through the connection of the call puts the record into the
                     // caller's transaction, so a rollback removes it together with the work. The
                     // number is the count of rows already there: 0, 1, 2 and so on.
                     platform::Query q(ctx.connection(),
                                       QStringLiteral("INSERT INTO zrk_wlist (id, ssz, ch1) VALUES (77, "
                                                      "(SELECT COUNT(*) FROM zrk_wlist WHERE id = 77), :c)"));
                     q.bind(QStringLiteral("c"), call).execSql();
                     // Throwing only after the insert matters: the failing call's own row must
                     // vanish too, which shows that the transaction was undone and not merely that
                     // nothing was written.
                     if (call == failOn)
                         throw platform::DbError(QStringLiteral("failed on purpose"), call);
                 }});
        }
    }
    // An amount read alike from both engines (a server's NUMERIC comes as text with its scale).
    double amount(const QString& sql) { return instanceValue(sql).toDouble(); }
    // What is left here after a run is the calls whose transactions were kept.
    QStringList calls()
    {
        platform::Query q(dm().adoPeldany,
                          QStringLiteral("SELECT ch1 FROM zrk_wlist WHERE id = 77 ORDER BY ssz"));
        q.open();
        QStringList list;
        for (q.first(); !q.eof(); q.next())
            list << q.field(0).asString();
        return list;
    }
};

// The three ranges apply together, in the order person, unit, pay point. Person 101 belongs to
// unit 1 and pay point 1, person 102 to unit 2 and pay point 2, so narrowing either the units or
// the pay points to 2 leaves 102 alone.
TEST_F(ReaccumulationTest, ThePersonsWithPayItemsNarrowedByTheThreeRanges)
{
    EXPECT_EQ(numbers(), (QStringList{QStringLiteral("101 Kovács Éva"), QStringLiteral("102 Nagy Béla")}));
    EXPECT_EQ(numbers(Reaccumulation::Bounds{101, 103, 2, 2, 1, 2}),
              QStringList{QStringLiteral("102 Nagy Béla")});
    EXPECT_EQ(numbers(Reaccumulation::Bounds{101, 101, 1, 2, 1, 2}),
              QStringList{QStringLiteral("101 Kovács Éva")});
    EXPECT_EQ(numbers(Reaccumulation::Bounds{101, 103, 1, 2, 2, 2}),
              QStringList{QStringLiteral("102 Nagy Béla")});
    EXPECT_TRUE(numbers(Reaccumulation::Bounds{103, 103, 1, 2, 1, 2}).isEmpty()) << "Szabó has no items";
}

// Six texts come in as from/to pairs, with six flags in the same order saying whether each was
// found. One missing flag, one empty text or one reversed pair is enough to give no bounds at all.
TEST_F(ReaccumulationTest, RangeTextsGiveBoundsOnlyWhenFoundAndOrdered)
{
    const std::array<bool, 6> all{true, true, true, true, true, true};
    const auto b = Reaccumulation::bounds({"101", "103", "1", "2", "1", "2"}, all);
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->personTo, 103);
    EXPECT_EQ(b->pointFrom, 1);
    EXPECT_TRUE(Reaccumulation::bounds({"7", "7", "2", "2", "1", "1"}, all).has_value()) << "equal bounds";
    EXPECT_FALSE(Reaccumulation::bounds({"101", "103", "2", "1", "1", "2"}, all).has_value())
        << "unit from above to";
    EXPECT_FALSE(Reaccumulation::bounds({"101", "103", "1", "2", "2", "1"}, all).has_value())
        << "pay point from above to";
    // As texts "10" would sort before "9" and the range would be refused.
    EXPECT_TRUE(Reaccumulation::bounds({"9", "10", "1", "2", "1", "2"}, all).has_value())
        << "compared as numbers, not as texts";
    EXPECT_FALSE(
        Reaccumulation::bounds({"101", "103", "1", "2", "1", "2"}, {true, false, true, true, true, true})
            .has_value())
        << "a range end not found";
    EXPECT_FALSE(Reaccumulation::bounds({"101", "", "1", "2", "1", "2"}, all).has_value()) << "an empty text";
}

// The yearly call has to come before the months it prepares, and within a month ZRK_ghhavitorlese
// comes before ZRK_gkhalm. Up to month 3 that makes 1 + 2 * 3 = 7 calls a person, 14 in all, while
// progress is reported once per person with a count starting at 1.
TEST_F(ReaccumulationTest, EachPersonGetsTheYearResetThenTwoCallsPerMonthInOrder)
{
    recordCalls();
    Reaccumulation run(dm().adoPeldany);
    QStringList progress;
    run.run(run.list(Reaccumulation::persons()), 2024, 3,
            [&progress](int done, int total, const Reaccumulation::Person& p) {
                progress << QStringLiteral("%1/%2 %3").arg(done).arg(total).arg(p.label);
            });
    QStringList expected;
    for (int person : {1, 2}) {
        expected << QStringLiteral("ZRK_ghhalm00 %1 2024 0").arg(person);
        for (int m = 1; m <= 3; ++m)
            expected << QStringLiteral("ZRK_ghhavitorlese %1 2024 %2").arg(person).arg(m)
                     << QStringLiteral("ZRK_gkhalm %1 2024 %2").arg(person).arg(m);
    }
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(progress,
              (QStringList{QStringLiteral("1/2 101 Kovács Éva"), QStringLiteral("2/2 102 Nagy Béla")}));
}

// Each person is a transaction of its own. The second person writes five records (the yearly call,
// two for month 1, two for month 2) before the failure, and all five are rolled back while the
// first person's seven remain; the exception reaches the caller.
TEST_F(ReaccumulationTest, AFailingCallEndsTheRunAndLeavesThatPersonAsBefore)
{
    recordCalls(QStringLiteral("ZRK_gkhalm 2 2024 2"));
    Reaccumulation run(dm().adoPeldany);
    EXPECT_THROW(run.run(run.list(Reaccumulation::persons()), 2024, 3), platform::DbError);
    const QStringList done = calls();
    ASSERT_EQ(done.size(), 7) << "the first person's calls stay, the second's are undone";
    EXPECT_EQ(done.last(), QStringLiteral("ZRK_gkhalm 1 2024 3"));
}

// recordCalls() is not used here, so the registered procedures do the work and the result is read
// from the tables.
TEST_F(ReaccumulationTest, TheRealProceduresRebuildTheMonthTotalsFromTheClosedItems)
{
    addItem(3, 1, 101, 2024, 3, QStringLiteral("A"), 3, 500);
    addItem(4, 1, 101, 2024, 3, QStringLiteral("A"), 0, 9999); // open: not accumulated
    // A wrong total planted in a month without pay items: the run must replace 456 with the 1000
    // carried over from January.
    instanceSql(QStringLiteral("INSERT INTO zrk_halm (szem_id, ev, honap, jogcim, osszeg, halm) "
                               "VALUES (1, 2024, 2, 101, 123, 456)"));
    Reaccumulation run(dm().adoPeldany);
    run.run(run.list(Reaccumulation::persons(Reaccumulation::Bounds{101, 101, 1, 2, 1, 2})), 2024, 3);
    EXPECT_EQ(amount(QStringLiteral("SELECT halm FROM zrk_halm WHERE szem_id = 1 AND honap = 2")), 1000);
    // 1000 from January plus the 500 closed in March; the open 9999 would show at once if it were
    // counted.
    EXPECT_EQ(amount(QStringLiteral("SELECT halm FROM zrk_halm WHERE szem_id = 1 AND honap = 3")), 1500);
    EXPECT_EQ(amount(QStringLiteral("SELECT osszeg FROM zrk_halm WHERE szem_id = 1 AND honap = 3")), 500);
    // Three months accumulated still give a single row for the year.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havih WHERE szem_id = 1 AND ev = 2024")),
              1);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_halm WHERE szem_id = 2")), 0)
        << "outside the range";
}

} // namespace
