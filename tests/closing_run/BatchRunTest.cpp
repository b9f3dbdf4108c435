// The batch runner's jobs without their window: the payment closing with its main payment number, the
// month closing, the run log, and what a failed person, an empty selection, a second closing at the
// same time or a run killed part-way leaves behind.
#include "closing/run/BatchRun.h"
#include "closing/run/ClosingLock.h"
#include "closing/run/MainPaymentNumber.h"
#include "core/procedures/CoreProcedures.h"
#include "core/session/SessionState.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/data/SessionMark.h"
#include "platform/data/StoredProc.h"
#include "tests/closing_run/ClosingFixture.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

#include <QSysInfo>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <stdexcept>
#include <thread>

namespace {

using closing::BatchRun;

// Keeps what a run reports so that a test can compare it afterwards. total starts at -1, which
// tells a run that never called begin() from one that began with no persons. Nothing is reset
// between runs: with one object used twice, labels grow and ended stays true, while total is
// overwritten.
class RecordedProgress : public closing::RunProgress {
public:
    void begin(int count) override { total = count; }
    void person(int, const QString& label) override { labels << label; }
    void remaining(const QString&) override {}
    void finished() override { ended = true; }

    int total = -1;
    QStringList labels;
    bool ended = false;
};

// Builds the selection of persons that setUp() takes. The ids only filter; the order comes from
// the personnel number, so personsOf({2, 1}) still gives 101 before 102. An empty list selects
// nobody.
query::Select personsOf(const QVariantList& ids)
{
    query::Select s;
    s.columns({QStringLiteral("k.szem_id"), QStringLiteral("k.szemely"), QStringLiteral("k.nev")})
        .from(QStringLiteral("zrk_kszt k"))
        .personAlias(QStringLiteral("k"))
        .where(query::Condition::in(query::Column::person(QStringLiteral("szem_id")), ids))
        .orderBy(QStringLiteral("k.szemely"));
    return s;
}

class BatchRunTest : public testsupport::ClosingFixture {
protected:
    QString logText(const QString& code)
    {
        // Meant for a code that has one row, or rows whose texts do not differ in what the test
        // compares, since the query sets no order.
        return instanceValue(QStringLiteral("SELECT nev FROM zrk_naplo WHERE xt = '%1'").arg(code))
            .toString();
    }
    int logRows()
    {
        // Counts only rows with a code in xt, the ones logText() can find. A journal row of a
        // payout that has no such code is left out.
        return instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_naplo WHERE xt IS NOT NULL"));
    }
};

TEST_F(BatchRunTest, PaymentClosingClosesTheRunsOpenItemsOfTheMonthUnderOneNumber)
{
    // The six items differ from the first in one respect each: run, month, person or year. Only
    // items 1 and 4 meet all the conditions of the closing below.
    addItem(1, 1, 101, 2024, 3, QStringLiteral("A"));
    addItem(2, 1, 305, 2024, 3, QStringLiteral("B"));
    addItem(3, 1, 101, 2024, 2, QStringLiteral("A"));
    addItem(4, 2, 101, 2024, 3, QStringLiteral("A"));
    addItem(5, 3, 101, 2024, 3, QStringLiteral("A"));
    addItem(6, 2, 101, 2023, 12, QStringLiteral("A"), 7); // an earlier year's number does not count
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_tido (id, szem_id, ev, honap, kod, fokifsz) VALUES (1, 1, 2024, 3, 5, 0)"));

    // The run draws its ids through this function, so it needs no knowledge of where the program
    // gets them from.
    BatchRun run(dm().adoPeldany, [this] { return dm().NextId(); });
    run.setUp(QStringLiteral("A"), personsOf({2, 1}), {});
    EXPECT_EQ(run.caption(), QStringLiteral("Hóvégi kifizetés zárása"));
    // Item 6 carries number 7, but in 2023. Had it counted, the number here would be 8.
    EXPECT_EQ(run.mainPaymentNumber(), 1);
    // Persons leaving the calculated state during the run do not change who is closed.
    RecordedProgress progress;
    run.run(progress);

    EXPECT_TRUE(run.succeeded());
    EXPECT_EQ(progress.labels,
              (QStringList{QStringLiteral("101 Kovács Éva"), QStringLiteral("102 Nagy Béla")}));
    EXPECT_EQ(closingOf(1), 1);
    EXPECT_EQ(closingOf(4), 1);
    EXPECT_EQ(closingOf(2), 0) << "the ad-hoc run stays open";
    EXPECT_EQ(closingOf(3), 0) << "another month stays open";
    EXPECT_EQ(closingOf(5), 0) << "a person outside the selection stays open";
    // instanceCount() is used here to read an integer column, not to count: the value is the
    // payment number put on the time row.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT fokifsz FROM zrk_tido WHERE id = 1")), 1);
    // The month-end run resets szamfa of those it closes and leaves szamfb as it was, so a person
    // still waiting for an ad-hoc payout keeps that state.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szamfa FROM zrk_kszt WHERE szem_id = 1")).toString(),
              QStringLiteral("N"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szamfb FROM zrk_kszt WHERE szem_id = 2")).toString(),
              QStringLiteral("I"));
    EXPECT_EQ(instanceCount(QStringLiteral(
                  "SELECT COUNT(*) FROM zrk_pszak WHERE ev = 2024 AND ho = 3 AND hohatar = 1")),
              2);
    // Together with the check before it: the two rows of March 2024 carry the number, and no other
    // month has one.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pszak WHERE hohatar IS NOT NULL")), 2);
    // The run freezes its persons in zrk_wlist under its list id, one row for each of the two.
    EXPECT_EQ(
        instanceCount(
            QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = %1 AND n0 = %1").arg(run.listId())),
        2);
    EXPECT_EQ(
        logText(QStringLiteral("KZ")),
        QStringLiteral("2024.3:  1 :  <Hóvégi>  Kifizetés lezárása  --  Üzemszerű menet. -- verzió: 20.08"));

    // The next closing of the year takes the next number.
    run.setUp(QStringLiteral("B"), personsOf({2}), {});
    EXPECT_EQ(run.mainPaymentNumber(), 2);
    run.run(progress);
    // Item 2 is an ad-hoc item, but of person 1, and this run covers person 2 only. The run has
    // nothing to close and still takes number 2 and writes its log row.
    EXPECT_EQ(closingOf(2), 0);
    EXPECT_EQ(instanceCount(
                  QStringLiteral("SELECT COUNT(*) FROM zrk_naplo WHERE xt = 'KZ' AND nev LIKE '%<Eseti>%'")),
              1);
}

// The persons of a run larger than one statement of the frozen list takes: each is frozen once, numbered
// in the selection's order, and closed.
TEST_F(BatchRunTest, ALargeRunFreezesEveryPersonInTheSelectionsOrder)
{
    QVariantList ids;
    for (int p = 10; p < 260; ++p) {
        // The personnel numbers run against the ids: the selection orders by them.
        addPerson(p, 1000 - p, QStringLiteral("Dolgozó %1").arg(p), QStringLiteral("I"));
        // One open item per person, so the number of closed items below equals the number of
        // persons closed.
        addItem(p, p, 101, 2024, 3, QStringLiteral("A"));
        ids << p;
    }
    BatchRun run(dm().adoPeldany, [this] { return dm().NextId(); });
    run.setUp(QStringLiteral("A"), personsOf(ids), {});
    RecordedProgress progress;
    run.run(progress);
    ASSERT_TRUE(run.succeeded());
    EXPECT_EQ(run.personsClosed(), 250);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE fokifsz = 1")), 250);
    platform::Query frozen(
        dm().adoPeldany, QStringLiteral("SELECT szem_id, szemely, nev, ssz FROM zrk_wlist WHERE id = :id AND "
                                        "n0 = :id ORDER BY ssz"));
    // The name :id stands twice in the statement and is bound once; the value serves both places.
    frozen.bind(QStringLiteral("id"), run.listId()).open();
    ASSERT_EQ(frozen.recordCount(), 250);
    for (int n = 0; n < 250; ++n, frozen.next()) {
        // Person p has personnel number 1000 - p, so the highest id sorts first: row 0 is person
        // 259 with number 741, row 249 is person 10 with number 990. ssz counts from zero without
        // gaps.
        const int person = 259 - n;
        EXPECT_EQ(frozen[QStringLiteral("ssz")].asInt(), n);
        EXPECT_EQ(frozen[QStringLiteral("szem_id")].asInt(), person) << "row " << n;
        EXPECT_EQ(frozen[QStringLiteral("szemely")].asInt(), 1000 - person) << "row " << n;
        EXPECT_EQ(frozen[QStringLiteral("nev")].asString(), QStringLiteral("Dolgozó %1").arg(person));
    }
}

// The month's time data go with the month-end payout whatever their origin: the schedule ('A'), hour
// entries ('B'), day codes such as leave ('C'), corrections ('K', 'M'); an ad-hoc payout takes none.
TEST_F(BatchRunTest, TheMonthEndClosingTakesTheMonthsTimeRowsOfEveryOrigin)
{
    addItem(1, 1, 101, 2024, 3, QStringLiteral("A"));
    addItem(2, 1, 305, 2024, 3, QStringLiteral("B"));
    // Rows 1 to 5 are March rows with differing origins. Row 5 has NULL in ab, which a filter
    // listing the letters would miss, because in SQL a comparison with NULL is not true. Row 6 is
    // the only one of another month.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_tido (id, szem_id, ev, honap, kod, ab, fokifsz) VALUES "
        "(1, 1, 2024, 3, 10, 'A', 0), (2, 1, 2024, 3, 62, 'B', 0), (3, 1, 2024, 3, 11, 'C', 0), "
        "(4, 1, 2024, 3, 11, 'K', 0), (5, 1, 2024, 3, 10, NULL, 0), (6, 1, 2024, 2, 11, 'C', 0)"));
    BatchRun run(dm().adoPeldany, [this] { return dm().NextId(); });
    RecordedProgress progress;
    // The ad-hoc run goes first, while all the time rows are still open; after the month-end run
    // there would be nothing left to show that it takes none.
    run.setUp(QStringLiteral("B"), personsOf({1}), {});
    run.run(progress);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tido WHERE fokifsz > 0")), 0)
        << "the ad-hoc payout takes no time row";
    run.setUp(QStringLiteral("A"), personsOf({1}), {});
    run.run(progress);
    // The number is asked from the run, since the ad-hoc closing before it has already used one up
    // in the same year.
    EXPECT_EQ(
        instanceCount(
            QStringLiteral("SELECT COUNT(*) FROM zrk_tido WHERE fokifsz = %1").arg(run.mainPaymentNumber())),
        5);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT fokifsz FROM zrk_tido WHERE id = 6")), 0)
        << "another month";
}

TEST_F(BatchRunTest, ReservedNumbersAreNeverHandedOutTwice)
{
    closing::MainPaymentNumber numbers(dm().adoPeldany);
    // next() only looks at the number that would follow, so reserve() right after it returns the
    // same 1. reserve() takes the number, and the call after that gives 2.
    EXPECT_EQ(numbers.next(2024), 1);
    EXPECT_EQ(numbers.reserve(2024), 1);
    // A run that took 1 and closed nothing does not give 1 to the next one.
    EXPECT_EQ(numbers.reserve(2024), 2);
    addItem(1, 1, 101, 2024, 1, QStringLiteral("A"), 5);
    // The item just added carries number 5 in 2024, above the reserved 2. The next number follows
    // the higher of the two: 5 + 1 = 6.
    EXPECT_EQ(numbers.reserve(2024), 6);
    EXPECT_EQ(numbers.reserve(2023), 1) << "every year counts on its own";
}

TEST_F(BatchRunTest, AClosingStoppedAtTheSecondPersonIsAPayoutOfTheFirstAndASecondRunClosesTheRest)
{
    addItem(1, 1, 101, 2024, 3, QStringLiteral("A"));
    addItem(2, 2, 101, 2024, 3, QStringLiteral("A"));
    addItem(3, 2, 305, 2024, 3, QStringLiteral("A"));
    addPerson(4, 104, QStringLiteral("Tóth Zsuzsa"), QStringLiteral("I"));
    addItem(4, 4, 101, 2024, 3, QStringLiteral("A"));
    platform::ProcedureRegistry& registry = procedures;
    // A copy, not a reference to the registry's entry: that entry is about to be replaced under
    // the same name, and the copy is needed both inside the failing body and to put the procedure
    // back.
    const platform::ProcedureDefinition original = *registry.find(QStringLiteral("ZRK_kifzar"));
    platform::ProcedureDefinition failing = original;
    // Nagy's closing fails after its first statement: the call's transaction leaves none of it.
    failing.body = [original](platform::ProcedureContext& ctx) {
        original.body(ctx);
        if (ctx.inInt(QStringLiteral("@xbszem_id")) == 2)
            throw platform::DbError(QStringLiteral("closing refused"));
    };
    registry.add(failing);

    BatchRun run(dm().adoPeldany, [this] { return dm().NextId(); });
    run.setUp(QStringLiteral("A"), personsOf({1, 2, 4}), {});
    RecordedProgress progress;
    EXPECT_THROW(run.run(progress), platform::DbError);
    // Put back before the second run, which has to close the same person with the real procedure.
    registry.add(original);

    const int first = run.mainPaymentNumber();
    EXPECT_FALSE(run.succeeded());
    EXPECT_FALSE(progress.ended);
    EXPECT_EQ(run.personsSelected(), 3);
    // Three persons were selected and sorted as 101, 102, 104. The error at the second ends the
    // run, so person 4 is not tried.
    EXPECT_EQ(run.personsClosed(), 1);
    EXPECT_EQ(closingOf(1), first) << "the person before keeps the closing";
    EXPECT_EQ(closingOf(2), 0);
    EXPECT_EQ(closingOf(3), 0);
    EXPECT_EQ(closingOf(4), 0) << "nobody after the failed person is closed";
    // The first person's payout is one of the month: the month's limit covers it.
    EXPECT_EQ(instanceCount(
                  QStringLiteral("SELECT COUNT(*) FROM zrk_pszak WHERE ev = 2024 AND ho = 3 AND hohatar = %1")
                      .arg(first)),
              2);
    EXPECT_EQ(logRows(), 0) << "no run log of a normal run";

    // The rest of the selection closes as the next payout.
    run.setUp(QStringLiteral("A"), personsOf({1, 2, 4}), {});
    run.run(progress);
    EXPECT_TRUE(run.succeeded());
    EXPECT_EQ(run.mainPaymentNumber(), first + 1);
    EXPECT_EQ(closingOf(1), first);
    EXPECT_EQ(closingOf(2), first + 1);
    EXPECT_EQ(closingOf(3), first + 1);
    EXPECT_EQ(closingOf(4), first + 1);
}

TEST_F(BatchRunTest, AClosingThatFailsAtItsFirstPersonClosesNothing)
{
    addItem(1, 1, 101, 2024, 3, QStringLiteral("A"));
    platform::ProcedureRegistry& registry = procedures;
    const platform::ProcedureDefinition original = *registry.find(QStringLiteral("ZRK_kifzar"));
    platform::ProcedureDefinition failing = original;
    // Unlike the test before, this fails for whoever comes first, so no payout exists at all, and
    // the month must not get a limit for one.
    failing.body = [](platform::ProcedureContext&) { throw platform::DbError(QStringLiteral("refused")); };
    registry.add(failing);
    BatchRun run(dm().adoPeldany, [this] { return dm().NextId(); });
    run.setUp(QStringLiteral("A"), personsOf({1, 2}), {});
    RecordedProgress progress;
    EXPECT_THROW(run.run(progress), platform::DbError);
    registry.add(original);
    EXPECT_EQ(run.personsClosed(), 0);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pszak WHERE hohatar IS NOT NULL")), 0);
}

// The expected period is text because the settings are compared as text: the month has no leading
// zero, "4" and not "04".
struct MonthCase {
    const char* name;
    int month;
    QString nextYear;
    QString nextMonth;
};

class MonthClosingRun : public BatchRunTest, public ::testing::WithParamInterface<MonthCase> {};

TEST_P(MonthClosingRun, AdvancesThePeriodFlagsTheMonthAndRebuildsTheTotals)
{
    const MonthCase& c = GetParam();
    // The period decides which month the closing takes; setUp() gets no month.
    setPeriod(2024, c.month);
    // The last two arguments are the payment number and the amount. Items 1 and 2 have a number
    // and count as paid: 5000 + 7000 = 12000. Item 3 has number 0, so its 9000 stay out.
    addItem(1, 1, 101, 2024, 1, QStringLiteral("A"), 1, 5000);
    addItem(2, 1, 101, 2024, c.month, QStringLiteral("A"), 2, 7000);
    addItem(3, 2, 101, 2024, c.month, QStringLiteral("A"), 0, 9000); // open: not in the totals

    // The day of the closing goes in with the closed flag, from the program's clock.
    const platform::ScopedClock closingDay(QDate(2025, 1, 6));
    BatchRun run(dm().adoPeldany, [this] { return dm().NextId(); });
    // The month closing is given an empty selection and still covers all the persons of the
    // database, as the total of 3 below shows.
    run.setUp(QStringLiteral("H"), {}, {});
    RecordedProgress progress;
    run.run(progress);
    // The same month closed twice would leave the same totals: the year is built again from January.
    setPeriod(2024, c.month);
    run.setUp(QStringLiteral("H"), {}, {});
    run.run(progress);

    EXPECT_EQ(progress.total, 3) << "every person, by name";
    EXPECT_EQ(progress.labels.first(), QStringLiteral("101 Kovács Éva"));
    EXPECT_EQ(setting("PWNAPEV"), c.nextYear);
    EXPECT_EQ(setting("PWNAPHO"), c.nextMonth);
    EXPECT_EQ(
        instanceCount(
            QStringLiteral("SELECT COUNT(*) FROM zrk_pszak WHERE lezarva = 'I' AND ev = 2024 AND ho = %1")
                .arg(c.month)),
        2);
    // The same count without the condition on the month: the two rows of the closed month are
    // flagged and no others.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pszak WHERE lezarva = 'I'")), 2);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pszak WHERE lezarva_d = '2025-01-06'")),
              2);
    // halm adds up from January, so the closed month's row holds both paid items. The cast to an
    // integer makes the value readable through instanceCount().
    EXPECT_EQ(
        instanceCount(
            QStringLiteral(
                "SELECT CAST(halm AS INTEGER) FROM zrk_halm WHERE szem_id = 1 AND ev = 2024 AND honap = %1")
                .arg(c.month)),
        12000);
    // One row for each month from January to the closed one, 3 for March and 12 for December. The
    // second run replaced the rows of the first; otherwise there would be more.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_halm WHERE szem_id = 1")), c.month);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szamfa FROM zrk_kszt WHERE szem_id = 2")).toString(),
              QStringLiteral("N"));
    EXPECT_EQ(logText(QStringLiteral("HZ")),
              QStringLiteral("2024.%1 : Hónap zárása  --  Üzemszerű menet.  -- verzió: 20.08").arg(c.month));
}

// March moves on within the year. December has to carry over: the month goes back to 1 and the
// year rises to 2025.
INSTANTIATE_TEST_SUITE_P(
    Months, MonthClosingRun,
    ::testing::Values(MonthCase{"March", 3, QStringLiteral("2024"), QStringLiteral("4")},
                      MonthCase{"December", 12, QStringLiteral("2025"), QStringLiteral("1")}),
    [](const ::testing::TestParamInfo<MonthCase>& c) { return std::string(c.param.name); });

// The month's close takes its persons a hundred at a time: every person of a list longer than a
// batch, the last batch short, is closed with its totals and flags.
TEST_F(BatchRunTest, TheMonthClosingClosesEveryPersonOfALongListBatchByBatch)
{
    // Ids 4 to 250 join the fixture's three persons and make 250, which at a hundred a batch gives
    // two full batches and a last one of 50.
    for (int id = 4; id <= 250; ++id)
        addPerson(id, 100 + id, QStringLiteral("Dolgozó %1").arg(id), QStringLiteral("I"),
                  QStringLiteral("I"));
    for (int id = 1; id <= 250; ++id)
        addItem(1000 + id, id, 101, 2024, 3, QStringLiteral("A"), 1, 1000 + id);

    BatchRun run(dm().adoPeldany, [this] { return dm().NextId(); });
    run.setUp(QStringLiteral("H"), {}, {});
    RecordedProgress progress;
    run.run(progress);

    ASSERT_TRUE(run.succeeded());
    EXPECT_EQ(progress.labels.size(), 250);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havih WHERE ev = 2024")), 250);
    // Compares each total with 1000 + szem_id of its own row; the count reaches 250 only if every
    // person has the right one.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_halm WHERE ev = 2024 AND honap = 3 AND "
                                           "CAST(halm AS INTEGER) = 1000 + szem_id")),
              250);
    // The month closing resets both calculation states, while a payment closing of the month-end
    // kind leaves szamfb alone.
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt WHERE szamfa = 'N' AND szamfb = 'N'")),
        250);
    EXPECT_EQ(setting("PWNAPHO"), QStringLiteral("4"));
}

TEST_F(BatchRunTest, AClosingOfNoPersonChangesNothing)
{
    BatchRun run(dm().adoPeldany, [this] { return dm().NextId(); });
    RecordedProgress progress;
    run.setUp(QStringLiteral("A"), personsOf({}), {});
    // An empty selection is no error: the run returns without throwing, and succeeded() is what
    // tells the caller that nothing was closed.
    run.run(progress);
    EXPECT_FALSE(run.succeeded());
    // Had the run reserved a number before noticing that it had no persons, this call would return
    // 2.
    EXPECT_EQ(closing::MainPaymentNumber(dm().adoPeldany).reserve(2024), 1) << "no number was spent";

    // The month closing does not use the selection passed in, so the only way to give it nobody is
    // to empty the person table.
    instanceSql(QStringLiteral("DELETE FROM zrk_kszt"));
    run.setUp(QStringLiteral("H"), {}, {});
    run.run(progress);
    EXPECT_FALSE(run.succeeded());
    EXPECT_EQ(setting("PWNAPHO"), QStringLiteral("3"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pszak WHERE lezarva = 'I'")), 0);
    EXPECT_EQ(logRows(), 0);
}

TEST_F(BatchRunTest, ReaccumulationCoversTheWholeOfAnEarlierYearAndTheCurrentYearToTheMonth)
{
    addItem(1, 1, 101, 2023, 1, QStringLiteral("A"), 4);
    addItem(2, 1, 101, 2024, 1, QStringLiteral("A"), 1);
    BatchRun run(dm().adoPeldany, [this] { return dm().NextId(); });
    RecordedProgress progress;
    for (int year : {2023, 2024}) {
        run.setUp(QStringLiteral("L"), personsOf({1}), {});
        // The year to rebuild is set on the run itself, apart from the program's period, which
        // stays at March 2024.
        run.selectedYear = year;
        run.run(progress);
    }
    // With one person the row count is the number of months: 12 for the finished year 2023, and 3
    // for 2024, which goes up to March.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_halm WHERE ev = 2023")), 12);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_halm WHERE ev = 2024")), 3);
    // 39 characters reach just into the job's name, past the two years: the program's period comes
    // first, the chosen year second.
    EXPECT_EQ(logText(QStringLiteral("UH")).left(39),
              QStringLiteral("2024.3 választott év : 2023 : Újrahalmo"));
}

TEST_F(BatchRunTest, ListJobsRefuseAYearThatIsNotAWholeNumber)
{
    BatchRun run(dm().adoPeldany, [this] { return dm().NextId(); });
    RecordedProgress progress;
    run.setUp(QStringLiteral("K"), personsOf({1}), QStringLiteral("20x4"));
    // setUp() takes the text as it is; the year is checked when the run starts, so the error comes
    // from run().
    EXPECT_THROW(run.run(progress), std::invalid_argument);
    EXPECT_FALSE(run.succeeded());
}

// A clerk's program on a connection of its own, as a second clerk or a child process has it.
std::unique_ptr<platform::Connection> ownConnection(const platform::ProcedureRegistry& procedures)
{
    // Opens a second session on the same test database. The registry goes in before open(), so the
    // closing procedures are the same as on the fixture's own connection.
    auto c = std::make_unique<platform::Connection>(InstanceConnectionString());
    c->setProcedures(&procedures);
    c->open();
    return c;
}

// job is the letter passed to setUp(), and its first character is also the kind of the lock.
// refusal is the beginning of the message expected for that kind.
struct HoldCase {
    const char* name;
    const char* job;
    const char* refusal;
};

class AClosingRunning : public BatchRunTest, public ::testing::WithParamInterface<HoldCase> {};

// While another clerk's closing of the kind runs, a second one is refused with who runs it and since
// when, and changes nothing; once the first is done, it runs.
TEST_P(AClosingRunning, RefusesASecondOfItsKindNamingItsHolder)
{
    const HoldCase& c = GetParam();
    addItem(1, 1, 101, 2024, 3, QStringLiteral("A"));
    addItem(2, 2, 305, 2024, 3, QStringLiteral("B"));
    // The connection is declared before the lock that uses it. Locals are destroyed in reverse
    // order, so the lock goes while its connection still exists, even if the test ends early.
    auto other = ownConnection(procedures);
    auto holder = std::make_unique<closing::ClosingLock>(*other, QChar::fromLatin1(c.job[0]),
                                                         QStringLiteral("Kiss Ilona"));
    holder->acquire();

    BatchRun run(dm().adoPeldany, [this] { return dm().NextId(); });
    run.setUp(QString::fromLatin1(c.job), personsOf({1, 2}), {});
    RecordedProgress progress;
    // Written out instead of EXPECT_THROW because the text of the error is checked too: it has to
    // name the holder and the time the closing began.
    try {
        run.run(progress);
        ADD_FAILURE() << "a second closing ran";
    } catch (const platform::DbError& e) {
        EXPECT_EQ(
            e.message(),
            QString::fromUtf8(c.refusal) +
                QStringLiteral(" már futtatja Kiss Ilona (2024.03.28 10:30:00 óta). Egyszerre csak egy "
                               "ilyen zárás futhat; próbálja újra, ha az véget ért. Nem történt változás."));
    }
    EXPECT_EQ(closingOf(1), 0);
    EXPECT_EQ(closingOf(2), 0);
    EXPECT_EQ(setting("PWNAPHO"), QStringLiteral("3"));
    // Counts all rows, not only those with a code as logRows() does: a refused closing must not
    // leave an unfinished journal row either.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_naplo")), 0);

    // Destroying the lock gives the hold back, and the same job that was just refused can now run.
    holder.reset();
    run.setUp(QString::fromLatin1(c.job), personsOf({1, 2}), {});
    run.run(progress);
    EXPECT_TRUE(run.succeeded());
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_zaras_fut")), 0)
        << "the hold is given back";
}

INSTANTIATE_TEST_SUITE_P(Kinds, AClosingRunning,
                         ::testing::Values(HoldCase{"MonthEndPayment", "A", "A hóvégi kifizetés zárását"},
                                           HoldCase{"AdHocPayment", "B", "Az eseti kifizetés zárását"},
                                           HoldCase{"Month", "H", "A hónap zárását"}),
                         [](const ::testing::TestParamInfo<HoldCase>& c) {
                             return std::string(c.param.name);
                         });

// The hold of a closing whose program was killed or cut off holds no longer: the next closing takes
// it over, and a closing of another kind never waited for it.
TEST_F(BatchRunTest, AHoldWhoseSessionIsGoneIsTakenOver)
{
    addItem(1, 1, 101, 2024, 3, QStringLiteral("A"));
    // munkamenet holds a name and a number joined by a colon. This hold names another machine, so
    // whether its session lives cannot be told from a process list here.
    instanceSql(QStringLiteral("INSERT INTO zrk_zaras_fut (fajta, felhasznalo, kezdete, munkamenet) VALUES "
                               "('A', 'Kiss Ilona', '2024-03-27 08:00:00', 'gone-machine:999999999')"));
    // A process of this machine that has ended.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_zaras_fut (fajta, felhasznalo, kezdete, munkamenet) VALUES "
                       "('H', 'Kiss Ilona', '2024-03-27 08:00:00', '%1:999999999')")
            .arg(testsupport::TestServer::isPostgres() ? QStringLiteral("x") : QSysInfo::machineHostName()));
    BatchRun run(dm().adoPeldany, [this] { return dm().NextId(); });
    RecordedProgress progress;
    // The 'A' hold is tried only on PostgreSQL. On the other server its row stays in the table,
    // and the month closing below must succeed all the same, since that hold is of a different
    // kind.
    if (testsupport::TestServer::isPostgres()) {
        // A server session that no longer exists.
        run.setUp(QStringLiteral("A"), personsOf({1}), {});
        run.run(progress);
        EXPECT_TRUE(run.succeeded());
        EXPECT_EQ(closingOf(1), 1);
    }
    run.setUp(QStringLiteral("H"), {}, {});
    run.run(progress);
    EXPECT_TRUE(run.succeeded());
    EXPECT_EQ(setting("PWNAPHO"), QStringLiteral("4"));
    // Limited to kind 'H', because the 'A' row may still be there.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_zaras_fut WHERE fajta = 'H'")), 0);
}

// Two clerks start the month-end payment closing at the same moment: one closes every person under one
// number, the other is refused; there is one journal row.
TEST_F(BatchRunTest, TwoPaymentClosingsAtOnceMakeOnePayout)
{
    for (int id = 4; id <= 30; ++id)
        addPerson(id, 100 + id, QStringLiteral("Dolgozó %1").arg(id), QStringLiteral("I"));
    QVariantList ids;
    for (int id = 1; id <= 30; ++id) {
        addItem(id, id, 101, 2024, 3, QStringLiteral("A"));
        ids << id;
    }
    // Puts all 30 persons, the fixture's three included, into the calculated state for the
    // month-end payout.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET szamfa = 'I'"));
    std::atomic<int> ready{0};
    std::atomic<int> refused{0};
    std::atomic<int> succeeded{0};
    // Each clerk has its own connection and run, created inside its thread; the threads share only
    // the counters, which are atomic for that reason.
    const auto clerk = [&] {
        auto c = ownConnection(procedures);
        BatchRun run(*c, [&c] { return database::drawNextId(*c); });
        run.setUp(QStringLiteral("A"), personsOf(ids), {});
        ++ready;
        // Both threads wait here until the other has finished its setUp(), so neither has closed
        // anything when the other prepares its run.
        while (ready.load() < 2)
            std::this_thread::yield();
        RecordedProgress progress;
        try {
            run.run(progress);
            if (run.succeeded())
                ++succeeded;
        } catch (const platform::DbError&) {
            // Only a DbError counts as a refusal. Any other exception would leave the thread
            // function and end the whole process through std::terminate.
            ++refused;
        }
    };
    std::thread a(clerk);
    std::thread b(clerk);
    a.join();
    b.join();
    // Each clerk must end as one or the other. A run that returned quietly without success would
    // make the sum less than 2.
    EXPECT_EQ(succeeded.load() + refused.load(), 2);
    // Not exactly 1: if one clerk starts only after the other has given back the hold, it is not
    // refused. It then finds no open items, so the checks below still see a single payment number.
    EXPECT_GE(succeeded.load(), 1);
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(DISTINCT fokifsz) FROM zrk_jogc WHERE fokifsz <> 0")), 1);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE fokifsz = 0")), 0);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_naplo WHERE fokifsz IS NOT NULL")),
              succeeded.load());
}

struct KillCase {
    const char* name;
    int killBefore; // the running number of the person before whose call the program dies; 0: at the end
    int closedBefore;
};

// Runs the killed closing once per KillCase, so that the same continuation is checked from the
// start, the middle and the end of a run.
class APaymentClosingKilled : public BatchRunTest, public ::testing::WithParamInterface<KillCase> {};

// A progress that kills its own process at a chosen point of the run.
class KillingProgress : public RecordedProgress {
public:
    explicit KillingProgress(int before) : before_(before) {}
    void person(int done, const QString& label) override
    {
        // The check comes before the base class records the label and before the person is closed.
        // With before_ = 3 the first two persons are closed and the third has not been touched.
        if (done == before_)
            std::raise(SIGKILL);
        RecordedProgress::person(done, label);
    }
    void finished() override
    {
        // The count passed to person() starts at 1, so 0 never matches there and is free to mean
        // the end of the run.
        if (before_ == 0)
            std::raise(SIGKILL);
    }

private:
    int before_;
};

// The month-end payment closing of four persons dies in its own process at a point of the run: every
// person is closed whole or not at all, the payout has its journal row, unfinished, and the next
// closing continues it under the same number, ending as the closing that was never killed would.
TEST_P(APaymentClosingKilled, IsContinuedUnderItsNumberByTheNextClosing)
{
    const KillCase& c = GetParam();
    addPerson(4, 104, QStringLiteral("Tóth Zsuzsa"), QStringLiteral("I"));
    addPerson(5, 105, QStringLiteral("Varga Ödön"), QStringLiteral("I"));
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET szamfa = 'I'"));
    // Person 3 is left out although the update above put everybody into the calculated state: no
    // items are added for that person.
    const QList<int> persons{1, 2, 4, 5};
    for (int p : persons) {
        addItem(p * 10, p, 101, 2024, 3, QStringLiteral("A"));
        addItem(p * 10 + 1, p, 305, 2024, 3, QStringLiteral("A"));
    }
    // The closing selects the calculated persons, as the closing window does.
    query::Select calculated = personsOf({1, 2, 4, 5});
    // Added to the condition on the ids, so both must hold. Persons who left the calculated state
    // in the killed run are no longer selected by the next one.
    calculated.where(query::Condition::compare(query::Column::person(QStringLiteral("szamfa")),
                                               query::Compare::Equal, QStringLiteral("I")));

    // The child is a fork of this process and uses the persons and items already added. The
    // "threadsafe" style would run the whole test again up to this point and add them a second
    // time.
    GTEST_FLAG_SET(death_test_style, "fast");
    const platform::ProcedureRegistry& registry = procedures;
    // The child opens its own connection. Using the parent's would have two processes talking over
    // one server session, and the session's end would not follow the child's death.
    EXPECT_EXIT(
        {
            auto own = ownConnection(registry);
            BatchRun killed(*own, [&own] { return database::drawNextId(*own); });
            killed.setUp(QStringLiteral("A"), calculated, {});
            KillingProgress progress(c.killBefore);
            killed.run(progress);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");

    int closedPersons = 0;
    for (int p : persons) {
        // The number of this person's items closed under number 1. Each person has two, so 1 would
        // mean that a person's closing was cut in half.
        const int closed = instanceCount(
            QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE szem_id = %1 AND fokifsz = 1").arg(p));
        EXPECT_TRUE(closed == 0 || closed == 2) << "person " << p << " half closed";
        closedPersons += closed / 2;
    }
    EXPECT_EQ(closedPersons, c.closedBefore);
    // The row is there even when the kill comes before the first person, so it is written ahead of
    // any closing. After a kill at finished() it is still marked unfinished, so it is completed
    // later than that call.
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_naplo WHERE fokifsz = 1 AND befejezetlen = 1 "
                                     "AND ab = 'A'")),
        1)
        << "the payout has its journal row, unfinished";
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_zaras_fut")), 1)
        << "the dead hold stays";
    // A server notices a client's death a moment later.
    const QString dead = instanceValue(QStringLiteral("SELECT munkamenet FROM zrk_zaras_fut")).toString();
    // Waits at most 100 times 50 ms, five seconds, and stops as soon as the session counts as
    // dead. Until then the next closing would be refused, as the hold would still seem to have a
    // living owner.
    for (int i = 0; i < 100 && platform::SessionMark(dm().adoPeldany).alive(dead); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));

    BatchRun again(dm().adoPeldany, [this] { return dm().NextId(); });
    again.setUp(QStringLiteral("A"), calculated, {});
    // Already after setUp() the number is that of the unfinished payout and not 2, so a clerk sees
    // which number is being continued.
    EXPECT_EQ(again.mainPaymentNumber(), 1);
    RecordedProgress progress;
    again.run(progress);
    EXPECT_TRUE(again.succeeded());
    EXPECT_EQ(again.mainPaymentNumber(), 1);
    // Four persons with two items each make 8, whatever share of them the killed run had closed.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE fokifsz = 1")), 8);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE fokifsz <> 1")), 0);
    // Still one row with a payment number: the continued closing used the row of the killed one
    // and did not add its own.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_naplo WHERE fokifsz IS NOT NULL")), 1);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_naplo WHERE befejezetlen = 1")), 0);
    EXPECT_EQ(instanceCount(QStringLiteral(
                  "SELECT COUNT(*) FROM zrk_pszak WHERE ev = 2024 AND ho = 3 AND hohatar = 1")),
              2);
    // The log text is written once for the payout, by the run that completed it.
    EXPECT_EQ(logRows(), 1);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_zaras_fut")), 0);
    // The next closing is a payout of its own.
    EXPECT_EQ(closing::MainPaymentNumber(dm().adoPeldany).next(2024), 2);
}

// The three points are before any person is closed, with two of four closed, and with all four
// closed but the payout not yet completed. In the last case the next run has only the completion
// left to do.
INSTANTIATE_TEST_SUITE_P(Points, APaymentClosingKilled,
                         ::testing::Values(KillCase{"BeforeTheFirstPerson", 1, 0}, KillCase{"AfterTwo", 3, 2},
                                           KillCase{"AfterTheLast", 0, 4}),
                         [](const ::testing::TestParamInfo<KillCase>& c) {
                             return std::string(c.param.name);
                         });

} // namespace
