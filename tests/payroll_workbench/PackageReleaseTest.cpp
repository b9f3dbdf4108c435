/*
 * Runs payroll package release, open-item deletion, the package overview, the posting list and one
 * day-count procedure against a database that SetUp fills with two closings. The release tests put
 * rows back to closing number 0 and then check both what opened and what had to stay closed. The
 * failure tests drop a table after SetUp, so that one statement of the release breaks, and check
 * that the earlier state is intact. The expected counts depend on the exact rows SetUp inserts, so
 * a new row there changes the numbers in several tests.
 */
#include "payroll/workbench/PackageRelease.h"
#include "payroll/workbench/PackageOverview.h"
#include "platform/clock/Clock.h"
#include "platform/data/Query.h"
#include "tests/payroll_workbench/WorkbenchFixture.h"

#include <gtest/gtest.h>

using payroll::Package;
using payroll::PackageRelease;
using payroll::ReleaseError;

namespace {

class PackageReleaseTest : public testsupport::WorkbenchFixture {
protected:
    // Closing 7 belongs to March. The February rows below carry 6, so a statement that forgets to
    // filter on the closing number changes a count that some test checks.
    static constexpr int closing = 7;

    void SetUp() override
    {
        WorkbenchFixture::SetUp();
        addPerson(2, 102);
        // Both marks start as 'I' for each person, so a release that clears the wrong run's mark
        // or the wrong person's mark shows up.
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET szamfa = 'I', szamfb = 'I'"));
        // Two persons closed under one closing number, an earlier closing of the first one.
        addItem(100, QStringLiteral("300000"), QStringLiteral("A"), person, closing);
        addItem(600, QStringLiteral("2000"), QStringLiteral("A"), person, closing);
        addItem(100, QStringLiteral("250000"), QStringLiteral("A"), 2, closing);
        // The last argument is the month: this item belongs to February and to closing 6.
        addItem(100, QStringLiteral("290000"), QStringLiteral("A"), person, 6, 2);
        addTimeRow(1, person, month, 10, 1, 31, closing);
        // Row 2 is open from the start. After row 1 is released the open count for March is
        // therefore 2, not 1.
        addTimeRow(2, person, month, 10, 1, 31, 0);
        addTimeRow(3, person, 2, 10, 1, 29, 6);
        instanceSql(QStringLiteral("INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, fokifsz) "
                                   "VALUES (1, 1, 2024, 3, 4, 7), (2, 1, 2024, 2, 4, 6)"));
        instanceSql(
            QStringLiteral("INSERT INTO zrk_naplo (ev, ho, fokifsz) VALUES (2024, 3, 7), (2024, 2, 6)"));
        // This journal row gets no closing number. It has to survive the removal of the journal
        // row of a closing.
        instanceSql(QStringLiteral("INSERT INTO zrk_naplo (xt, nev) VALUES ('KZ', 'Kifizetés zárás')"));
    }

    // The day counts nap1 and nap2 are written as 0, so a later value in them comes from the code
    // under test. The payment number is 3, the same as in package().
    void addTimeRow(int id, int who, int m, int code, int from, int to, int closingNumber,
                    const QString& origin = QStringLiteral("A"))
    {
        platform::Query q(
            dm().adoPeldany,
            QStringLiteral("INSERT INTO zrk_tido (id, szem_id, ev, honap, kod, tol, ig, nap1, nap2, "
                           "ora, ab, kifsz, fokifsz) VALUES (:id, :p, 2024, :ho, :kod, :tol, :ig, "
                           "0, 0, 0, :ab, 3, :fok)"));
        q.bind(QStringLiteral("id"), id)
            .bind(QStringLiteral("p"), who)
            .bind(QStringLiteral("ho"), m)
            .bind(QStringLiteral("kod"), code)
            .bind(QStringLiteral("tol"), from)
            .bind(QStringLiteral("ig"), to)
            .bind(QStringLiteral("ab"), origin)
            .bind(QStringLiteral("fok"), closingNumber)
            .execSql();
    }
    PackageRelease release() { return PackageRelease(dm().adoPeldany, QStringLiteral("7")); }
    // The fourth value is the payment number and the fifth the closing number. The run letter
    // decides which mark a release resets, 'A' for szamfa and 'B' for szamfb.
    Package package(int who = person, const QString& run = QStringLiteral("A"))
    {
        return Package{who, year, month, 3, closing, run};
    }
    int closedItems(int who) { return count(QStringLiteral("zrk_jogc"), who, closing); }
    // Works for each table that has szem_id and fokifsz. A closing number of 0 counts the open
    // rows.
    int count(const QString& table, int who, int closingNumber)
    {
        return instanceCount(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE szem_id = %2 AND fokifsz = %3")
                                 .arg(table)
                                 .arg(who)
                                 .arg(closingNumber));
    }
    int journalRows(int closingNumber)
    {
        return instanceCount(
            QStringLiteral("SELECT COUNT(*) FROM zrk_naplo WHERE fokifsz = %1").arg(closingNumber));
    }
};

// Each refused package breaks a condition: another month, another year, or closing number 0, which
// means that it is still open. The last one matches the month, so only its closing number can
// refuse it.
TEST_F(PackageReleaseTest, OnlyAClosedPackageOfTheWorkbenchMonthCanBeReleased)
{
    EXPECT_TRUE(PackageRelease::releasable(package(), year, month));
    EXPECT_FALSE(
        PackageRelease::releasable(Package{person, year, 2, 3, 6, QStringLiteral("A")}, year, month));
    EXPECT_FALSE(
        PackageRelease::releasable(Package{person, year - 1, month, 3, 6, QStringLiteral("A")}, year, month));
    EXPECT_FALSE(
        PackageRelease::releasable(Package{person, year, month, 3, 0, QStringLiteral("A")}, year, month));
}

TEST_F(PackageReleaseTest, AReleaseOpensTheClosingsRowsLogsTheReasonAndKeepsTheJournalUntilTheLastPerson)
{
    // The event row stores the time of the release, so the clock is fixed to make the expected
    // datum exact.
    platform::ScopedClock clock(QDateTime(QDate(2024, 3, 20), QTime(9, 15)));
    release().releasePayItems(package(), QStringLiteral("Rossz óraszám"));

    EXPECT_EQ(closedItems(person), 0);
    EXPECT_EQ(count(QStringLiteral("zrk_jogc"), person, 0), 2);
    // Row 1, opened now, and row 2, which was open before.
    EXPECT_EQ(count(QStringLiteral("zrk_tido"), person, 0), 2);
    EXPECT_EQ(count(QStringLiteral("zrk_tp_kiido"), person, 0), 1);
    // The earlier closing and the other person stay closed.
    EXPECT_EQ(count(QStringLiteral("zrk_jogc"), person, 6), 1);
    EXPECT_EQ(count(QStringLiteral("zrk_tido"), person, 6), 1);
    EXPECT_EQ(count(QStringLiteral("zrk_tp_kiido"), person, 6), 1);
    EXPECT_EQ(closedItems(2), 1);
    // Only the mark of the released run goes to 'N'. The other run of the same person and the
    // other person's mark keep their 'I'.
    EXPECT_EQ(markOf(person), QStringLiteral("N"));
    EXPECT_EQ(markOf(person, QStringLiteral("szamfb")), QStringLiteral("I"));
    EXPECT_EQ(markOf(2), QStringLiteral("I"));
    // Person 2 still has an item under closing 7, so the journal row of that closing has to stay.
    EXPECT_EQ(journalRows(closing), 1);

    platform::Query event(dm().adoPeldany,
                          QStringLiteral("SELECT tipus, datum, szoveg, megj, azonc FROM zrk_esemeny"));
    event.open();
    // An assertion that ends the test, because the field reads below need a row to stand on.
    ASSERT_EQ(event.recordCount(), 1);
    EXPECT_EQ(event[QStringLiteral("tipus")].asString(), QStringLiteral("CsomagTörlése"));
    EXPECT_EQ(event[QStringLiteral("datum")].asDateTime(), QDateTime(QDate(2024, 3, 20), QTime(9, 15)));
    EXPECT_EQ(event[QStringLiteral("szoveg")].asString(), QStringLiteral("Rossz óraszám"));
    // Person, year and closing number, joined by plus signs: person 1, year 2024, closing 7.
    EXPECT_EQ(event[QStringLiteral("megj")].asString(), QStringLiteral("1 + 2024 + 7"));
    EXPECT_EQ(event[QStringLiteral("azonc")].asString(), QStringLiteral("ZRK_JOGC"));

    // With person 2 released no item is left under closing 7, and now its journal row goes. The
    // row of closing 6 and the 'KZ' row are not touched.
    release().releasePayItems(package(2), QStringLiteral("Második"));
    EXPECT_EQ(journalRows(closing), 0);
    EXPECT_EQ(journalRows(6), 1);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_naplo WHERE xt = 'KZ'")), 1);
}

TEST_F(PackageReleaseTest, AnAdHocReleaseResetsTheAdHocMark)
{
    // The items of closing 7 are stored with run 'A', so this test looks at the marks alone: the
    // package's letter 'B' resets szamfb and leaves szamfa.
    release().releasePayItems(package(person, QStringLiteral("B")), QStringLiteral("x"));
    EXPECT_EQ(markOf(person), QStringLiteral("I"));
    EXPECT_EQ(markOf(person, QStringLiteral("szamfb")), QStringLiteral("N"));
}

// One way to make a release fail: without the table, the statement that uses it raises a database
// error, which the release turns into the message given here.
struct FailedStep {
    const char* name;
    const char* table; // the table taken away before the release
    const char* message;
};

// The fixture already derives from the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class PackageReleaseFailure : public PackageReleaseTest, public ::testing::WithParamInterface<FailedStep> {};

TEST_P(PackageReleaseFailure, AFailedStepShowsItsCodeAndLeavesNothingHalfDone)
{
    // Person 1 is the last one of the closing, so the journal step has a row to remove.
    instanceSql(QStringLiteral("DELETE FROM zrk_jogc WHERE szem_id = 2"));
    // Dropped here and not earlier, because SetUp inserts rows into two of these tables.
    instanceSql(QStringLiteral("DROP TABLE ") + QString::fromLatin1(GetParam().table));
    try {
        release().releasePayItems(package(), QStringLiteral("x"));
        // FAIL returns from the test at once, so the checks after the try block run only when a
        // ReleaseError was caught.
        FAIL() << "the release went through";
    } catch (const ReleaseError& e) {
        // The whole list is compared: the clerk gets the step's code and no second message.
        EXPECT_EQ(e.messages(), QStringList{QString::fromUtf8(GetParam().message)});
    }
    // Two items, one time row and the mark are as SetUp left them, whichever step failed. This
    // holds only if the steps share one transaction that is rolled back.
    EXPECT_EQ(closedItems(person), 2);
    EXPECT_EQ(count(QStringLiteral("zrk_tido"), person, closing), 1);
    EXPECT_EQ(markOf(person), QStringLiteral("I"));
}

// The first member becomes the end of the test name, so it has to be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Steps, PackageReleaseFailure,
                         ::testing::Values(FailedStep{"SickPayDays", "zrk_tp_kiido", "S0063-es hiba."},
                                           FailedStep{"EventLog", "zrk_esemeny", "S0064-es hiba."},
                                           FailedStep{"Journal", "zrk_naplo", "S0065-es hiba."}),
                         [](const auto& step) { return std::string(step.param.name); });

// Unlike the release of pay items, this one leaves the items, the sick pay days and the calculated
// mark as they are. The second half repeats it for person 2 with a failing event log.
TEST_F(PackageReleaseTest, ATimeDataReleaseOpensOnlyTheMonthsClosedTimeRows)
{
    release().releaseTimeRows(package(), QStringLiteral("Korrekció"));
    EXPECT_EQ(count(QStringLiteral("zrk_tido"), person, 0), 2);
    EXPECT_EQ(count(QStringLiteral("zrk_tido"), person, 6), 1);
    EXPECT_EQ(closedItems(person), 2);
    EXPECT_EQ(count(QStringLiteral("zrk_tp_kiido"), person, closing), 1);
    EXPECT_EQ(markOf(person), QStringLiteral("I"));
    // Reads a single value, which fits because just one event has been logged so far. Type and
    // table name differ from those of a pay item release.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT tipus || '|' || megj || '|' || azonc FROM zrk_esemeny"))
                  .toString(),
              QStringLiteral("Időadat felszab|1 + 2024 + 7|ZRK_TIDO"));

    instanceSql(QStringLiteral("DROP TABLE zrk_esemeny"));
    // Person 2 has no time row in SetUp, so this closed row is what the failing release would
    // open.
    addTimeRow(4, 2, month, 10, 1, 31, closing);
    try {
        release().releaseTimeRows(package(2), QStringLiteral("x"));
        FAIL() << "the release went through";
    } catch (const ReleaseError& e) {
        // Here the failure is reported as a general word followed by the database's own text, not
        // as a numbered code. The text is only searched for the table name, since its wording
        // belongs to the database.
        ASSERT_EQ(e.messages().size(), 2);
        EXPECT_EQ(e.messages().at(0), QStringLiteral("Hiba"));
        EXPECT_TRUE(e.messages().at(1).contains(QStringLiteral("zrk_esemeny")))
            << e.messages().at(1).toStdString();
    }
    // The row is still closed, so the opening was undone when the event could not be written.
    EXPECT_EQ(count(QStringLiteral("zrk_tido"), 2, closing), 1);
}

TEST_F(PackageReleaseTest, PackageDeletionsRemoveOnlyOpenItemsOfTheChosenPeriod)
{
    // Open items of person 1: March 'A' (two, payment 3), March 'B' (payment 3), March 'B' (payment 4),
    // January 'A' and the same month of the year before (payment 3); an open item of person 2.
    addItem(150, QStringLiteral("2000"), QStringLiteral("A"), person, 0);
    addItem(160, QStringLiteral("2500"), QStringLiteral("A"), person, 0);
    addItem(150, QStringLiteral("3000"), QStringLiteral("B"), person, 0);
    addItem(150, QStringLiteral("4000"), QStringLiteral("A"), 2, 0);
    instanceSql(
        QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, osszeg) "
                       "VALUES (9001, 1, 100, 2023, 3, 'A', 3, 0, 10), (9002, 1, 160, 2024, 3, 'B', 4, 0, "
                       "20), (9003, 1, 100, 2024, 1, 'A', 3, 0, 30)"));
    // Counts the open items of all periods and runs. Person 1 starts with 6: three added above and
    // three from the insert.
    const auto openOf = [this](int who) {
        return instanceCount(
            QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE szem_id = %1 AND fokifsz = 0").arg(who));
    };

    // Takes the two March items of run 'A', 6 - 2 = 4. Item 9001 has the same month and run but
    // another year, and 9003 another month.
    EXPECT_EQ(release().deleteOpenRunItems(person, year, month, payroll::Run::MonthEnd), 2);
    EXPECT_EQ(openOf(person), 4);

    // The package list's deletion: payment number 3 of the month, any run; not payment 4.
    EXPECT_EQ(release().deleteOpenPaymentItems(person, year, month, 3), 1);
    EXPECT_EQ(openOf(person), 3);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE id IN (9001, 9002, 9003)")),
              3);
    // The closed items of SetUp, three of person 1 and one of person 2, survive both deletions.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE fokifsz > 0")), 4);
    EXPECT_EQ(openOf(2), 1);
}

// The open 'B' item added first gives person 1 a third package, next to the closed ones of March
// and February. Within March the closed package stands before the open one.
TEST_F(PackageReleaseTest, TheOverviewListsPackagesNewestFirstWithTheirContents)
{
    addItem(150, QStringLiteral("5000"), QStringLiteral("B"), person, 0);
    payroll::PackageOverview overview(dm().adoPeldany);
    const QList<Package> packages = overview.packages(person, payroll::OverviewMode::PayItems);
    ASSERT_EQ(packages.size(), 3);
    EXPECT_EQ(packages.at(0).closing, closing);
    EXPECT_EQ(packages.at(0).run, QStringLiteral("A"));
    EXPECT_EQ(packages.at(1).closing, 0);
    EXPECT_EQ(packages.at(1).run, QStringLiteral("B"));
    EXPECT_EQ(packages.at(2).month, 2);

    const QList<payroll::PayItem> items = overview.payItems(packages.at(0));
    // The two closed March items. The open 'B' item of the same month belongs to the next package
    // and must not appear here.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(0).element, 100);
    EXPECT_EQ(items.at(0).values.amount, 300000);
    EXPECT_EQ(items.at(1).element, 600);

    const QList<Package> months = overview.packages(person, payroll::OverviewMode::TimeData);
    ASSERT_EQ(months.size(), 3); // March closed, March open, February
    // Both March rows come back, although only row 1 has closing 7: the rows of a time package are
    // not limited to its closing number.
    EXPECT_EQ(overview.timeRows(months.at(0)).size(), 2);
    EXPECT_TRUE(overview.packages(2, payroll::OverviewMode::TimeData).isEmpty());
}

// The time row holds only days of the month; year and month come from the package. Day 5 of March
// 2024 becomes 20240305, with zeros filled in for month and day.
TEST_F(PackageReleaseTest, TheRecordHandOffWritesTheDatesInEightDigits)
{
    payroll::PackageOverview overview(dm().adoPeldany);
    payroll::PackageTimeRow row;
    row.from = 5;
    row.to = 9;
    row.code = 22;
    overview.handOff(77, package(), row);
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("SELECT n1, n2, ch1, ch2, ch3, ch4 FROM zrk_wlist WHERE id = 77"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q[QStringLiteral("n1")].asInt(), 1);
    EXPECT_EQ(q[QStringLiteral("n2")].asInt(), 1);
    EXPECT_EQ(q[QStringLiteral("ch1")].asString(), QStringLiteral("1"));
    EXPECT_EQ(q[QStringLiteral("ch2")].asString(), QStringLiteral("20240305"));
    EXPECT_EQ(q[QStringLiteral("ch3")].asString(), QStringLiteral("20240309"));
    EXPECT_EQ(q[QStringLiteral("ch4")].asString(), QStringLiteral("22"));
    // Month and day already have two digits here, so nothing is filled in.
    EXPECT_EQ(payroll::PackageOverview::dateText(2024, 12, 31), QStringLiteral("20241231"));
}

TEST_F(PackageReleaseTest, ThePostingListShowsTheChosenYearAndStoresTheDimensions)
{
    instanceSql(
        QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, osszeg) "
                       "VALUES (9001, 1, 100, 2016, 12, 'A', 3, 5, 10)"));
    payroll::PostingDimensions posting(dm().adoPeldany, QStringLiteral("7"));
    QList<payroll::PostingLine> lines = posting.lines(person, year);
    // Two lines of closing 7 and one of closing 6, highest closing first. The 2016 line is found
    // only when that year is asked for.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(0).closing, closing);
    EXPECT_EQ(lines.at(2).closing, 6);
    EXPECT_EQ(posting.lines(person, 2016).size(), 1);

    // The line is closed, and its dimensions can still be changed. The four values go to d3, d3e,
    // d4 and d4e in this order; the empty one checks that a blank is stored as a blank.
    posting.change(lines.at(0).id,
                   {QStringLiteral("K12"), QStringLiteral("Ő"), QString(), QStringLiteral("P9")});
    // The list is a copy taken before the change, so it has to be read again.
    lines = posting.lines(person, year);
    EXPECT_EQ(lines.at(0).dimensions.d3, QStringLiteral("K12"));
    EXPECT_EQ(lines.at(0).dimensions.d3e, QStringLiteral("Ő"));
    EXPECT_EQ(lines.at(0).dimensions.d4, QString());
    EXPECT_EQ(lines.at(0).dimensions.d4e, QStringLiteral("P9"));
    // The change also stamps the line with the user text given to the constructor.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT lmu FROM zrk_jogc WHERE id = %1").arg(lines.at(0).id))
                  .toString(),
              QStringLiteral("7"));
}

// Rows 10 and 11 differ only in their origin letter, so the different results come from that
// letter alone.
TEST_F(PackageReleaseTest, TheCorrectionOfAReleasedMonthGetsItsDayCounts)
{
    // No header for March: working days are the weekdays. 2024.03.04 is a Monday.
    addTimeRow(10, person, month, 10, 4, 10, 0, QStringLiteral("K"));
    addTimeRow(11, person, month, 10, 4, 10, 0, QStringLiteral("C"));
    callProcedure(QStringLiteral("ZRK_WK_TIDO"), {person, year, month});
    // The 4th to the 10th is 7 calendar days, and Monday the 4th to Friday the 8th gives 5 working
    // days.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT nap1 || '/' || nap2 FROM zrk_tido WHERE id = 10")).toString(),
        QStringLiteral("7/5"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT nap1 FROM zrk_tido WHERE id = 11")).toInt(), 0);
}

} // namespace
