// Saving the employment page: the history row, the person and month rows, the exit month's base row,
// the leave recompute, the leaver sheets and the rebuild of the window month's time data, on both
// engines. The time rebuild itself belongs to the time data; here a recording stand-in shows the call.
#include "personnel/saves/EmploymentSave.h"

#include "../personnel_record/PersonRows.h"
#include "core/session/SessionState.h"
#include "payroll/procedures/PayrollProcedures.h"
#include "personnel/procedures/PersonnelProcedures.h"
#include "personnel/saves/PersonSaveClaim.h"
#include "platform/clock/Clock.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Runs EmploymentSave against the fixture's database and reads the tables back with SQL. The
// procedures that belong to other subsystems are replaced by lambdas that append one line of text
// per call to the two lists below, so a test compares whole call strings. The lists are globals
// that outlive a test, so SetUp clears them. The parameterised classes share SetUp(), input() and
// save() and vary only the exit or the entry date. The last two tests bring in threads with
// connections of their own, because they check saves of one person that overlap.
QStringList rebuildCalls;
QStringList sheetCalls; // the leaver sheets' calls: name, person, year, exit month, flag

QList<platform::ProcParameter> integerParams(std::initializer_list<const char*> names)
{
    QList<platform::ProcParameter> params;
    for (const char* name : names) {
        platform::ProcParameter p;
        p.name = QString::fromLatin1(name);
        params << p;
    }
    return params;
}

class EmploymentSaveTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // This clock lasts only until SetUp() returns, which is why save() pins the same moment
        // again.
        platform::ScopedClock clock(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
        database::registerPersonnelProcedures(procedures);
        rebuildCalls.clear();
        // Writes no time data, it only records the call: person 1 in May 2024 becomes "1 2024 5".
        // A test that needs real rows has to register the payroll procedures over it.
        procedures.add({QStringLiteral("ZRK_W_TIDO"), integerParams({"@xbszem_id", "@xbev", "@xbhonap"}),
                        [](platform::ProcedureContext& ctx) {
                            rebuildCalls << QStringLiteral("%1 %2 %3")
                                                .arg(ctx.inInt(QStringLiteral("@xbszem_id")))
                                                .arg(ctx.inInt(QStringLiteral("@xbev")))
                                                .arg(ctx.inInt(QStringLiteral("@xbhonap")));
                        }});
        // The leaver sheets are the returns subsystem's; here recording stand-ins show the call.
        sheetCalls.clear();
        QList<platform::ProcParameter> sheetParams = integerParams({"@xbszem_id", "@xbev", "@xbkilepho"});
        // The blank parameter is appended first and then filled in through last().
        sheetParams << platform::ProcParameter{};
        sheetParams.last().name = QStringLiteral("@xbtortho");
        sheetParams.last().type = platform::ParamType::Text;
        for (const char* sheet : {"ZRK_kilap13", "ZRK_kilap15", "ZRK_kilap17"}) {
            const QString name = QString::fromLatin1(sheet);
            // The name is captured by value because the lambda runs long after this loop has
            // ended.
            procedures.add({name, sheetParams, [name](platform::ProcedureContext& ctx) {
                                sheetCalls << QStringLiteral("%1 %2 %3 %4 %5")
                                                  .arg(name)
                                                  .arg(ctx.inInt(QStringLiteral("@xbszem_id")))
                                                  .arg(ctx.inInt(QStringLiteral("@xbev")))
                                                  .arg(ctx.inInt(QStringLiteral("@xbkilepho")))
                                                  .arg(ctx.inText(QStringLiteral("@xbtortho")));
                            }});
        }
        // An open employment is stored with the end 9999-12-31, not with a null date. The row has
        // no birth place, which the history test relies on.
        personrows::insertPerson(dm().adoPeldany,
                                 {1, 101, QStringLiteral("Kovács Éva"), QStringLiteral("8123456789"),
                                  QStringLiteral("123456789"), QDate(9999, 12, 31)});
        // The month row must exist for the window month 2024/5, since the tests read the saved
        // wage back from it.
        instanceSql(QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap) VALUES (1, 2024, 5)"));
        // The 21 in napnm is the value the move test expects to find copied into zrk_ido.
        instanceSql(QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho, munkarend, napnm, naprm, napp, "
                                   "napu) VALUES (0, 2024, 5, 'MMMMMPVMMMMMPV', 21, 0, 8, 2)"));
    }

    // The entry equals the one already stored for the person, so an unchanged input moves nothing
    // and a test alters just the field it is about. The exit is left unset. The daily hours use a
    // decimal comma on purpose: "7,5" must arrive in the table as 7.5.
    EmploymentInput input() const
    {
        EmploymentInput in;
        in.entry = QDate(2015, 1, 1);
        in.birth = QDate(1980, 1, 2);
        in.birthPlace = QStringLiteral("Hódmezővásárhely");
        in.taxId = QStringLiteral("8123456789");
        in.taj = QStringLiteral("123456789");
        in.dailyHours = QStringLiteral("7,5");
        in.wage = QStringLiteral("350000");
        in.legalRelationIndex = 0;
        in.staffCategoryIndex = 1;
        return in;
    }

    QStringList save(const EmploymentInput& in)
    {
        platform::ScopedClock clock(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
        // Each call builds a new EmploymentSave, so a second save in a test knows the first one
        // only through the database. The ids come from the member counter, which keeps them
        // distinct across those saves.
        EmploymentSave s(
            dm().adoPeldany, [this] { return nextId_++; }, QStringLiteral("7"), QStringLiteral("Teszt Elek"),
            2024, 5);
        return s.save(1, in);
    }

    // GoogleTest creates a new fixture object for every test, so the numbering starts at 700 again
    // each time.
    int nextId_ = 700;
};

// A history row holds the values from before its save, so the newest value is never in the
// history. The first save files the missing birth place under ssz 1, the second files Szeged under
// ssz 2, and Pécs stands only in zrk_kszt.
TEST_F(EmploymentSaveTest, EachSaveKeepsTheIdentityAsItStoodBefore)
{
    EmploymentInput in = input();
    in.birthPlace = QStringLiteral("Szeged");
    save(in);
    in.birthPlace = QStringLiteral("Pécs"); // only the birth place changes: still a history row
    save(in);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk__old_kszt WHERE szem_id = 1")), 2);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szulh FROM zrk__old_kszt WHERE ssz = 2")).toString(),
              QStringLiteral("Szeged"));
    EXPECT_TRUE(instanceValue(QStringLiteral("SELECT szulh FROM zrk__old_kszt WHERE ssz = 1")).isNull());
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT cru FROM zrk__old_kszt WHERE ssz = 1")).toString(),
              QStringLiteral("Teszt Elek"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szulh FROM zrk_kszt WHERE szem_id = 1")).toString(),
              QStringLiteral("Pécs"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT besberj FROM zrk_kszt2 WHERE szem_id = 1")).toString(),
              QStringLiteral("H"));
    // instanceCount() returns the integer the query yields, so without COUNT it reads a column's
    // value, here and in the tests below.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT jogvi FROM zrk_kszt2 WHERE szem_id = 1")), 1);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT besbero FROM zrk_kszt2 WHERE szem_id = 1")).toDouble(),
              350000.0);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT mrendn FROM zrk_kszt WHERE szem_id = 1")).toDouble(), 7.5);
}

// The null exit date must be stored as 9999-12-31. Saving twice matters: the second save starts
// from that stored date and must not take it for a real exit in December 9999.
TEST_F(EmploymentSaveTest, AnOpenEndWritesNoExitMonthRowAndRunsNoLeaverSheet)
{
    EmploymentInput in = input();
    in.exit = QDate();
    save(in);
    save(in);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT kilep FROM zrk_kszt WHERE szem_id = 1")).toDate(),
              QDate(9999, 12, 31));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havi")), 0);
    EXPECT_TRUE(sheetCalls.isEmpty());
    // Entry and end both equal what was stored before, and no leave row appears; the exit cases
    // and the failed step below change a date and do reach the recompute.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pszab")), 0);
}

// The name becomes the suffix of the generated test's name, so it may hold only letters, digits
// and underscores and must be unique within the suite.
struct ExitCase {
    const char* name;
    QDate exit;
    const char* called; // the leaver sheet's call, empty for none
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class EmploymentExitTest : public EmploymentSaveTest, public ::testing::WithParamInterface<ExitCase> {};

// The second save repeats the same exit. It must find the exit month's row and leave it single,
// while the leaver sheet runs again, so the list holds the call twice.
TEST_P(EmploymentExitTest, TheExitMonthGetsItsRowAndItsYearsLeaverSheet)
{
    EmploymentInput in = input();
    in.exit = GetParam().exit;
    save(in);
    save(in);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havi WHERE szem_id = 1 AND ver = 3")),
              1);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT honap FROM zrk_havi WHERE szem_id = 1")), in.exit.month());
    // Both saves run the sheet of the exit year.
    const QString called = QString::fromLatin1(GetParam().called);
    const QStringList expected = called.isEmpty() ? QStringList() : QStringList({called, called});
    EXPECT_EQ(sheetCalls, expected);
    // The leave entitlement of the window's year was computed.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pszab WHERE szem_id = 1 AND ev = 2024")),
              1);
}

// June 30 and February 28, 2017 are the last days of their months and give the flag N; March 30 is
// one day short of the month's end and gives I. For the exit in 2024 no sheet is expected, but the
// month row and the leave row still are.
INSTANTIATE_TEST_SUITE_P(
    Exits, EmploymentExitTest,
    ::testing::Values(ExitCase{"WholeJune2015", QDate(2015, 6, 30), "ZRK_kilap15 1 2015 6 N"},
                      ExitCase{"LastDayOfFebruary2017", QDate(2017, 2, 28), "ZRK_kilap17 1 2017 2 N"},
                      ExitCase{"PartialMonth2013", QDate(2013, 3, 30), "ZRK_kilap13 1 2013 3 I"},
                      ExitCase{"OtherYear", QDate(2024, 8, 15), ""}),
    [](const auto& param) { return std::string(param.param.name); });

struct MoveCase {
    const char* name;
    QDate entry;
    bool rebuilt;
};

class EmploymentMoveTest : public EmploymentSaveTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(EmploymentMoveTest, MovingTheEntryIntoTheWindowMonthRebuildsItsTimeData)
{
    instanceSql(
        QStringLiteral("INSERT INTO zrk_tido (id, szem_id, ev, honap, kod) VALUES (1, 1, 2024, 5, 10)"));
    EmploymentInput in = input();
    in.entry = GetParam().entry;
    // The returned list must be empty whether or not the month is rebuilt.
    EXPECT_TRUE(save(in).isEmpty());
    EXPECT_EQ(rebuildCalls, GetParam().rebuilt ? QStringList{QStringLiteral("1 2024 5")} : QStringList{});
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tido WHERE szem_id = 1")),
              GetParam().rebuilt ? 0 : 1);
    // The month row ends on the last day of May, and its 21 comes from the schedule row inserted
    // in SetUp().
    if (GetParam().rebuilt) {
        EXPECT_EQ(instanceValue(QStringLiteral("SELECT dati FROM zrk_ido WHERE szem_id = 1")).toDate(),
                  QDate(2024, 5, 31));
        EXPECT_EQ(instanceCount(QStringLiteral("SELECT napnm FROM zrk_ido WHERE szem_id = 1")), 21);
    }
}

// Year and month must both match the window: May 2023 shares only the month and April 2024 only
// the year, so neither may touch the time data.
INSTANTIATE_TEST_SUITE_P(Moves, EmploymentMoveTest,
                         ::testing::Values(MoveCase{"IntoTheWindowMonth", QDate(2024, 5, 6), true},
                                           MoveCase{"SameMonthOfAnotherYear", QDate(2023, 5, 6), false},
                                           MoveCase{"AnotherMonth", QDate(2024, 4, 6), false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(EmploymentSaveTest, TheRebuiltMonthStartsOnTheEntryDay)
{
    database::registerPayrollProcedures(procedures);
    // The pattern has 31 letters, one for each day of May; the 14 letters from SetUp() would end
    // in mid-month.
    instanceSql(QStringLiteral("UPDATE zrk_pszak SET munkarend = 'MMMMMPVMMMMMPVMMMMMPVMMMMMPVMMM'"));
    EmploymentInput in = input();
    in.entry = QDate(2024, 5, 6);
    EXPECT_TRUE(save(in).isEmpty());
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT datt FROM zrk_ido WHERE szem_id = 1")).toDate(),
              QDate(2024, 5, 6));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT munkarend FROM zrk_ido WHERE szem_id = 1")).toString(),
              QStringLiteral("MMMMMPVMMMMMPVMMMMMPVMMMMMPVMMM"));
    EXPECT_GT(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tido WHERE szem_id = 1")), 0);
    // No time row may cover the days before the entry: with an entry on May 6 the smallest first
    // day is 6, although the month's pattern is kept whole from day 1.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT MIN(tol) FROM zrk_tido WHERE szem_id = 1")), 6);
}

TEST_F(EmploymentSaveTest, AFailedStepLeavesNothingWritten)
{
    // The leave recompute, which runs after the history and the updates, fails.
    procedures.add(
        {QStringLiteral("ZRK_bf_szabszam_2015"), integerParams({"@szem_id", "@ev"}),
         [](platform::ProcedureContext&) { throw platform::DbError(QStringLiteral("leave failed")); }});
    EmploymentInput in = input();
    // The entry has to differ from the stored 2015-01-01, otherwise the failing recompute would
    // not be reached.
    in.entry = QDate(2016, 3, 1);
    EXPECT_THROW(save(in), platform::DbError);
    // Both the inserted history row and the updated entry must be gone, so the steps have to share
    // one transaction. The error itself reaches the caller as a DbError.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk__old_kszt")), 0);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT belep FROM zrk_kszt WHERE szem_id = 1")).toDate(),
              QDate(2015, 1, 1));
    // Puts the real recompute back in place of the failing one.
    database::registerPersonnelProcedures(procedures);
}

// Two clerks save one person at the same moment, each on a connection of its own: every history row
// gets a number of its own.
TEST_F(EmploymentSaveTest, ConcurrentSavesOfOnePersonNumberTheirHistoryRowsApart)
{
    platform::ScopedClock clock(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
    constexpr int perClerk = 12;
    // The clerks do not use save(), since its connection and its plain int counter would be shared
    // between the threads. An atomic counter hands out the ids instead.
    std::atomic<int> ids{5000};
    std::atomic<int> failures{0};
    const EmploymentInput in = input();
    const auto clerk = [&] {
        platform::Connection c(InstanceConnectionString());
        c.setProcedures(&procedures);
        c.open();
        EmploymentSave s(
            c, [&ids] { return ids++; }, QStringLiteral("7"), QStringLiteral("Teszt Elek"), 2024, 5);
        for (int i = 0; i < perClerk; ++i) {
            // An exception leaving a thread's function would end the whole program, so it is
            // counted here and reported after the join.
            try {
                s.save(1, in);
            } catch (...) {
                ++failures;
            }
        }
    };
    std::thread a(clerk);
    std::thread b(clerk);
    a.join();
    b.join();
    // With 12 saves per clerk there must be 24 rows and 24 different numbers. The row count shows
    // a lost save, the distinct count a number given twice.
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk__old_kszt WHERE szem_id = 1")),
              2 * perClerk);
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(DISTINCT ssz) FROM zrk__old_kszt WHERE szem_id = 1")),
        2 * perClerk);
}

// Two clerks loaded the person at one save number: the first save claims it, and the second, waiting
// on its own connection while the first runs, is refused once the first is done.
TEST_F(EmploymentSaveTest, TheSecondOfTwoSavesFromOneLoadIsRefused)
{
    PersonSaveClaim first(dm().adoPeldany);
    const int loaded = first.current(1);
    std::atomic<bool> refused{false};
    std::atomic<bool> claimed{false};
    // Declared outside the block so that it can be joined after the commit. A join inside would
    // never return, because the thread waits for this very transaction.
    std::thread other;
    {
        platform::TransactionGuard transaction(dm().adoPeldany);
        // The claim raises the save number but stays uncommitted, and save() then runs on the same
        // connection inside this guard, so the end of save() must not let the second clerk
        // through.
        first.claim(1, loaded);
        save(input());
        other = std::thread([&] {
            platform::Connection c(InstanceConnectionString());
            c.open();
            try {
                platform::TransactionGuard second(c);
                // Uses the number read before the first claim. Once the first transaction commits,
                // the stored number is loaded + 1 and the claim throws Stale; the guard is then
                // left without a commit.
                PersonSaveClaim(c).claim(1, loaded);
                claimed = true;
                second.commit();
            } catch (const PersonSaveClaim::Stale&) {
                refused = true;
            }
        });
        // Gives the other thread time to reach its claim. A slow start does not fail the check, as
        // refused is still false then.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_FALSE(refused.load()); // still waiting for the first save
        transaction.commit();
    }
    other.join();
    EXPECT_TRUE(refused.load());
    EXPECT_FALSE(claimed.load());
    // Only the successful claim counts, so the number rises by one and not by two.
    EXPECT_EQ(first.current(1), loaded + 1);
    // A number read afresh can be claimed again, so the refusal must leave nothing locked.
    EXPECT_NO_THROW({
        platform::TransactionGuard again(dm().adoPeldany);
        first.claim(1, first.current(1));
        again.commit();
    });
}

} // namespace
