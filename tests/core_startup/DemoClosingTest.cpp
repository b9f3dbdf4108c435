// The demo company's month can be calculated, closed as a payout and closed as a month.
#include "DemoFolder.h"
#include "closing/admin/ClosingsAdministration.h"
#include "closing/run/BatchRun.h"
#include "closing/run/PaymentClosingData.h"
#include "core/registry/ProgramRegistry.h"
#include "core/session/DataModule.h"
#include "core/startup/DemoData.h"
#include "core/startup/Subsystems.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <gtest/gtest.h>

namespace {

// Satisfies the run's progress interface and discards every report, since the test reads the
// outcome from succeeded() and the database.
class NoProgress : public closing::RunProgress {
    void begin(int) override {}
    void person(int, const QString&) override {}
    void remaining(const QString&) override {}
    void finished() override {}
};

TEST(DemoClosing, TheDemoMonthIsPaidOutAndClosed)
{
    ProgramRegistry program; // the procedures, registered as the start-up registers them
    RegisterSubsystems(program);
    DemoFolder folder(QStringLiteral("zr"));
    // The data module is opened only after a successful sign-in; otherwise the test ends here.
    ASSERT_TRUE(signInAsDemoAdministrator(folder.path()));
    TDataModule1 dm(program.procedures());
    dm.DataModuleCreate();

    // Calculated as the workbench does it.
    for (int person = 1; person <= 3; ++person) {
        platform::StoredProc sp(dm.adoPeldany, QStringLiteral("ZRK_b_szamfejta;1"));
        sp.declareParameters();
        sp.param(1).setValue(person);
        sp.param(2).setValue(demo::PeriodYear);
        sp.param(3).setValue(demo::PeriodMonth);
        sp.execProc();
    }
    // Without a WHERE clause this marks every person's row, not just the three calculated ones.
    platform::Query(dm.adoPeldany, QStringLiteral("UPDATE zrk_kszt SET szamfa = 'I'")).execSql();

    const closing::PaymentClosingData data(dm.adoPeldany, closing::PaymentRun::MonthEnd);
    ASSERT_EQ(data.openMonths(), 1);
    const closing::ClosingRanges ranges = data.defaults();
    // The lambda holds dm by reference; dm is declared earlier and so outlives the run.
    closing::BatchRun run(dm.adoPeldany, [&dm] { return dm.NextId(); });
    NoProgress progress;
    // The first pass, 'A', takes the persons within the default ranges, in the month-end order.
    run.setUp(QStringLiteral("A"),
              data.persons(ranges.personFrom.value.toInt(), ranges.personTo.value.toInt(),
                           ranges.unitFrom.value.toInt(), ranges.unitTo.value.toInt(),
                           ranges.pointFrom.value.toInt(), ranges.pointTo.value.toInt(),
                           closing::PaymentClosingData::defaultOrder(closing::PaymentRun::MonthEnd)),
              {});
    run.run(progress);
    ASSERT_TRUE(run.succeeded());
    EXPECT_EQ(run.mainPaymentNumber(), 1) << "the number of the demo's transfer run";
    // Follows the run because the journal entry takes the payment number the run reports.
    data.writeJournal(ranges, QStringLiteral("Március >> "), run.mainPaymentNumber());
    // The closings administration lists the previous year's payout and this one, which it may correct.
    const closing::ClosingsAdministration administration(dm.adoPeldany);
    const QList<closing::PayoutRow> payouts = administration.journal();
    // Has to end the test on a wrong size, since first() and last() below need a non-empty list.
    ASSERT_EQ(payouts.size(), 2);
    // The older payout comes first: December of the year before the demo period, too old to
    // correct.
    EXPECT_EQ(payouts.first().ev, demo::PeriodYear - 1);
    EXPECT_EQ(payouts.first().honev, QStringLiteral("December"));
    EXPECT_FALSE(
        closing::ClosingsAdministration::isCorrectable(payouts.first(), administration.currentPeriod()));
    EXPECT_TRUE(
        closing::ClosingsAdministration::isCorrectable(payouts.last(), administration.currentPeriod()));

    // After the payout no 'A' item may still carry fokifsz 0.
    platform::Query open(dm.adoPeldany,
                         QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE fokifsz = 0 AND ab = 'A'"));
    open.open();
    EXPECT_EQ(open.field(0).asInt(), 0);

    // The second pass, 'H', closes the month with the same run object and is given no persons.
    run.setUp(QStringLiteral("H"), {}, {});
    run.run(progress);
    ASSERT_TRUE(run.succeeded());
    // Closing moves the current month on by one: from March, 3, to 4.
    EXPECT_EQ(dm.GetSetting(QStringLiteral("PWNAPHO")), QString::number(demo::PeriodMonth + 1));
}

} // namespace
