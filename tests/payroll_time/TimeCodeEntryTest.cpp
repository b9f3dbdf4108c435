// The writers of the time-code menu over a database: day rows regenerated from the "Időadat N" cells,
// day types into the schedule, a day's hours, and the resets from the person's work calendar.
#include "payroll/time/TimeCodeEntry.h"
#include "payroll/procedures/PayrollProcedures.h"
#include "payroll/time/MonthItems.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "tests/support/SessionFixture.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace {

using payroll::DayCells;

// Checks what the time-code writers leave in the database for one person and month. The usual path
// is a header with one letter per day, DayCells built from it and from the stored rows, codes set
// on selected cells, and TimeCodeEntry writing the result back as rows. Rows are then compared as
// sorted text lines. TimeWriteMarkTest reuses the same fixture to run the writers one by one and
// look at the person's marks, and the last test shows when regeneration leaves the mark alone.
class TimeCodeEntryTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        database::registerPayrollProcedures(procedures);
        // munkarend 2 is the number of the person's calendar, matched with azonosito by the reset
        // and take-over tests. mrendn 8 is behind the hours expected below, 8 for each working
        // day.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, mrendn, mrendr, munkarend, szamfa) "
                           "VALUES (1, 101, 'Dolgozó Egy', 8, 6, 2, 'I')"));
        // The text given to the store is what the writers leave in lmu, which the mark tests rely
        // on.
        store = std::make_unique<payroll::TimeStore>(dm().adoPeldany, QStringLiteral("7"),
                                                     [this] { return dm().NextId(); });
    }

    payroll::TimePerson who() { return *store->person(1); }

    // The id is fixed at 500 because tests address the header by it, both in SQL and through
    // writeSchedule. Only the letters are filled in, not the day counts.
    void header(const QString& munkarend, int year = 2024, int month = 4)
    {
        platform::Query q(dm().adoPeldany,
                          QStringLiteral("INSERT INTO zrk_ido (id, szem_id, ev, honap, munkarend) "
                                         "VALUES (500, 1, :ev, :ho, :m)"));
        q.bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("ho"), month)
            .bind(QStringLiteral("m"), munkarend)
            .execSql();
    }

    // Builds the cells from what is stored at the moment of the call, so rows must be inserted
    // before it. Without a header the month is built with an empty schedule and null dates.
    DayCells cells(int year = 2024, int month = 4)
    {
        const auto h = store->header(1, year, month);
        DayCells c;
        c.build(year, month, h ? h->munkarend : QString(), h ? h->firstDay : QDate(),
                h ? h->lastDay : QDate());
        const QList<payroll::TimeRow> rows = store->rows(1, year, month);
        // The layout made by build has to be there first, since codes and marks are put on its
        // cells.
        c.loadCodes(payroll::TimeStore::days(rows));
        for (const payroll::TimeRowDays& r : payroll::TimeStore::days(rows))
            c.markRow(r);
        return c;
    }

    // One line for each row: code, from-to, days/workingDays/hours and origin. A quantity missing
    // in the database shows as 0.
    QStringList rows(int year = 2024, int month = 4)
    {
        QStringList out;
        for (const payroll::TimeRow& r : store->rows(1, year, month))
            out << QStringLiteral("%1 %2-%3 %4/%5/%6 %7")
                       .arg(r.code)
                       .arg(r.from)
                       .arg(r.to)
                       .arg(r.days)
                       .arg(r.workingDays)
                       .arg(r.hours)
                       .arg(r.origin);
        // The order is that of the text, not of the numbers. "10 1-9" comes before "10 10-12"
        // because '-' sorts before '0', and expected lists have to follow this.
        out.sort();
        return out;
    }

    std::unique_ptr<payroll::TimeStore> store;
};

TEST_F(TimeCodeEntryTest, LeaveOnSelectedDaysSplitsTheScheduledRows)
{
    // With 'M' on all 30 days weekends count as working days too, which keeps the expected numbers
    // simple.
    header(QString(30, QLatin1Char('M')));
    payroll::TimeCodeEntry entry(*store);
    DayCells c = cells();
    // April 2024 starts on a Monday: days 5-7 are cells 5-7.
    c.selectRange(5, 7);
    // This changes the cells in memory only; nothing reaches the database until the rows are
    // regenerated.
    for (int k : c.selectedCells())
        c.cell(k).code = 11;
    // The returned number covers the days left with code 10: 30 - 3 = 27, the same as the 4 + 23
    // days of the two rows around the leave.
    EXPECT_EQ(entry.regenerateScheduleRows(c, who(), 2024, 4), 27);
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("10 1-4 4/4/32 A"), QStringLiteral("10 8-30 23/23/184 A"),
                                   QStringLiteral("11 5-7 3/3/24 A")}));
}

TEST_F(TimeCodeEntryTest, RegenerationKeepsClosedKeptMonthLevelAndHourRows)
{
    header(QString(30, QLatin1Char('M')));
    // One row for each case: closed by fokifsz 6, month-level with tol 0, hours of a day, kept
    // with origin 'D', and an entered one with origin 'C', which is the only one to be replaced.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_tido (id, szem_id, ev, honap, kod, tol, ig, nap1, ab, fokifsz) VALUES "
        "(1, 1, 2024, 4, 10, 10, 12, 3, 'A', 6), (2, 1, 2024, 4, 62, 0, 0, 0, 'B', 0), "
        "(3, 1, 2024, 4, 61, 3, 3, 0, 'B', 0), (4, 1, 2024, 4, 22, 20, 20, 1, 'D', 0), "
        "(5, 1, 2024, 4, 19, 25, 26, 2, 'C', 0)"));
    payroll::TimeCodeEntry entry(*store);
    // Has to come after the insert: the codes and the closed days are taken from the stored rows.
    DayCells c = cells();
    entry.regenerateScheduleRows(c, who(), 2024, 4);
    // The entered unpaid leave (25-26) is written anew as a generated row; the closed days 10-12 get
    // none; the kept row's day is not closed and gets its generated row as well.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("10 1-9 9/9/72 A"), QStringLiteral("10 10-12 3/0/0 A"),
                                   QStringLiteral("10 13-19 7/7/56 A"), QStringLiteral("10 21-24 4/4/32 A"),
                                   QStringLiteral("10 27-30 4/4/32 A"), QStringLiteral("19 25-26 2/2/16 A"),
                                   QStringLiteral("22 20-20 1/0/0 D"), QStringLiteral("22 20-20 1/1/8 A"),
                                   QStringLiteral("61 3-3 0/0/0 B"), QStringLiteral("62 0-0 0/0/0 B")}));
}

TEST_F(TimeCodeEntryTest, RestDayTypeChangesLettersAndCounts)
{
    header(QString(30, QLatin1Char('M')));
    store->writeSchedule(500, QString(30, QLatin1Char('M')));
    payroll::TimeCodeEntry entry(*store);
    DayCells c = cells();
    c.selectRange(2, 3);
    // Day type 3 writes the letter 'P'. Only the selected days 2 and 3 change, and the counts
    // follow the letters: 2 of 'P' and 28 of 'M'.
    EXPECT_TRUE(entry.applyDayType(c, who(), 2024, 4, 3));
    EXPECT_EQ(store->header(1, 2024, 4)->munkarend, QStringLiteral("MPP") + QString(27, QLatin1Char('M')));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT napp FROM zrk_ido WHERE id = 500")), 2);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT napnm FROM zrk_ido WHERE id = 500")), 28);
    // Without a header nothing is written.
    EXPECT_FALSE(entry.applyDayTypeToDays({1}, who(), 2024, 5, 3));
}

TEST_F(TimeCodeEntryTest, DayHoursInsertUpdateAndDelete)
{
    payroll::TimeCodeEntry entry(*store);
    // A day without a row reads as 0 hours, so callers need not tell a missing row from an empty
    // one.
    EXPECT_EQ(entry.dayHours(1, 2024, 4, 9, 61), 0);
    entry.setDayHours(who(), 2024, 4, 9, 61, 2.5);
    EXPECT_EQ(entry.dayHours(1, 2024, 4, 9, 61), 2.5);
    // The second call finds the row of the same day and code and changes it. One line in the list
    // proves that no second row was added.
    entry.setDayHours(who(), 2024, 4, 9, 61, 4);
    // Hours of a day count no days: both day numbers stay 0, and the origin is 'B'.
    EXPECT_EQ(rows(), QStringList{QStringLiteral("61 9-9 0/0/4 B")});
    entry.setDayHours(who(), 2024, 4, 9, 61, 0);
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(TimeCodeEntryTest, ResetFromThePersonsCalendarKeepsEverythingButGeneratedRows)
{
    // Two calendars have February 2032; the person's is number 2.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_pszak (azonosito, ev, ho, munkarend, napnm, naprm, napp, napu) VALUES "
        "(1, 2032, 2, 'PPPPPPPPPPPPPPPPPPPPPPPPPPPPP', 0, 0, 29, 0), "
        "(2, 2032, 2, 'MMMMMMMMMMMMMMMMMMMMMMMMMMMMM', 29, 0, 0, 0)"));
    header(QStringLiteral("UUU"), 2032, 2);
    // Only row 1 is open and generated. Row 2 has origin 'A' as well but is closed by fokifsz 3,
    // row 3 was entered, and row 4 is month-level.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_tido (id, szem_id, ev, honap, kod, tol, ig, ab, fokifsz) VALUES "
                       "(1, 1, 2032, 2, 10, 1, 5, 'A', 0), (2, 1, 2032, 2, 10, 6, 7, 'A', 3), "
                       "(3, 1, 2032, 2, 11, 8, 8, 'C', 0), (4, 1, 2032, 2, 82, 0, 0, 'B', 0)"));
    payroll::TimeCodeEntry entry(*store);
    // An assertion that stops the test, as the checks below make sense only after a successful
    // reset.
    ASSERT_TRUE(entry.resetFromCalendar(who(), 2032, 2));
    const auto h = store->header(1, 2032, 2);
    ASSERT_TRUE(h);
    // The old "UUU" is gone and the letters are those of calendar 2. Calendar 1 would have given
    // 'P' on each day, so the two cannot be mistaken for each other.
    EXPECT_EQ(h->munkarend, QString(29, QLatin1Char('M')));
    // 2032 is a leap year, so the month ends on the 29th, in step with the 29 letters.
    EXPECT_EQ(h->lastDay, QDate(2032, 2, 29));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tido WHERE id IN (2, 3, 4)")), 3);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tido WHERE id = 1")), 0);
    // A month the calendar does not have changes nothing.
    EXPECT_FALSE(entry.resetFromCalendar(who(), 2032, 3));
}

TEST_F(TimeCodeEntryTest, TakeOverReadsThePersonsCalendar)
{
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_pszak (azonosito, ev, ho, munkarend, napnm, naprm, napp, napu) VALUES "
        "(1, 2024, 4, 'PPPP', 0, 0, 4, 0), (2, 2024, 4, 'MMRU', 2, 1, 0, 1)"));
    // The header starts with the letters of calendar 1, so "MMRU" afterwards can only have come
    // from calendar 2. The count of 'R' days is brought along with the letters.
    header(QStringLiteral("PPPP"));
    payroll::TimeCodeEntry entry(*store);
    ASSERT_TRUE(entry.takeOverCalendar(who(), 2024, 4));
    EXPECT_EQ(store->header(1, 2024, 4)->munkarend, QStringLiteral("MMRU"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT naprm FROM zrk_ido WHERE id = 500")), 1);
}

// The month-end run reads the time data: every writer of it clears the person's calculated mark of
// that run (and only of that run) in the write's own transaction. The fixture: April 2024 with its
// header, the person's calendar 2 for the month, one generated day row (id 1) and one overtime row (2).
struct TimeWriteCase {
    // Becomes the suffix of the test name, so it must be unique among the cases and, as GoogleTest
    // requires, made of letters, digits and underscores.
    const char* name;
    // Takes the store as const: the writers are const methods that change the database, not the
    // object.
    std::function<void(const payroll::TimeStore&, const payroll::TimePerson&)> write;
};

// Uses WithParamInterface and not TestWithParam, because the fixture already derives from
// ::testing::Test and a second such base would make it ambiguous.
class TimeWriteMarkTest : public TimeCodeEntryTest, public ::testing::WithParamInterface<TimeWriteCase> {
protected:
    // Joins the three columns into one text. In SQL a NULL operand makes the whole result NULL, so
    // a writer that forgets lmu gives an empty text and fails.
    QString marks()
    {
        return instanceValue(QStringLiteral("SELECT szamfa || szamfb || lmu FROM zrk_kszt WHERE szem_id = 1"))
            .toString();
    }
};

TEST_P(TimeWriteMarkTest, ClearsTheMonthEndMark)
{
    // The letters follow April 2024, with 'P' on the Saturdays and Sundays. The calendar inserted
    // next differs from them on day 29, so taking it over is a real change.
    header(QStringLiteral("MMMMMPPMMMMMPPMMMMMPPMMMMMPPMM"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho, munkarend, napnm, naprm, napp, napu) "
                       "VALUES (2, 2024, 4, 'MMMMMPPMMMMMPPMMMMMPPMMMMMPPPM', 21, 0, 9, 0)"));
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_tido (id, szem_id, ev, honap, kod, tol, ig, nap1, nap2, ora, ab, fokifsz) "
        "VALUES (1, 1, 2024, 4, 10, 1, 5, 5, 5, 40, 'A', 0), "
        "(2, 1, 2024, 4, 61, 3, 3, 0, 0, 2, 'B', 0)"));
    // Has to be the last step before the write, so that nothing done in the preparation can
    // account for the result. lmu is emptied for the same reason.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET szamfa = 'I', szamfb = 'I', lmu = NULL"));
    GetParam().write(*store, who());
    // 'N' is the cleared mark, 'I' the mark of the other run, left untouched, and 7 the value the
    // store was created with.
    EXPECT_EQ(marks(), QStringLiteral("NI7"));
}

// Kept at namespace scope so that the case lambdas can use it without a capture; the lambda called
// at once allows it to be const.
const payroll::TimeRow dayRow = [] {
    payroll::TimeRow r;
    r.code = 11;
    r.from = r.to = 8;
    r.origin = QStringLiteral("C");
    return r;
}();

// Each write has to take effect on the rows prepared by the test body. One that is refused would
// leave szamfa at 'I' and fail.
INSTANTIATE_TEST_SUITE_P(
    Writers, TimeWriteMarkTest,
    ::testing::
        Values(
            TimeWriteCase{"InsertRow", [](const auto& s, const auto& w) { s.insertRow(w, 2024, 4, dayRow); }},
            TimeWriteCase{"SetQuantity", [](const auto& s, const auto&) { s.setQuantity(2, 61, 3); }},
            TimeWriteCase{"DeleteRow", [](const auto& s, const auto&) { s.deleteRow(1); }},
            TimeWriteCase{"WriteSchedule",
                          [](const auto& s, const auto&) { s.writeSchedule(500, QStringLiteral("PPP")); }},
            TimeWriteCase{"DayType",
                          [](const auto& s, const auto& w) {
                              // Day 6 is a Saturday and already has 'P', so the mark is cleared
                              // even though the letter comes out the same.
                              payroll::TimeCodeEntry(s).applyDayTypeToDays({6}, w, 2024, 4, 3);
                          }},
            TimeWriteCase{"DayHours",
                          [](const auto& s, const auto& w) {
                              // Zero hours delete the overtime row of day 3, so this covers the
                              // deleting branch.
                              payroll::TimeCodeEntry(s).setDayHours(w, 2024, 4, 3, 61, 0);
                          }},
            TimeWriteCase{"DayCode",
                          [](const auto& s, const auto& w) {
                              payroll::TimeCodeEntry(s).insertDayCode(w, 2024, 4, 9, 21, 0);
                          }},
            TimeWriteCase{
                "TakeOverCalendar",
                [](const auto& s, const auto& w) { payroll::TimeCodeEntry(s).takeOverCalendar(w, 2024, 4); }},
            TimeWriteCase{"ResetFromCalendar",
                          [](const auto& s, const auto& w) {
                              payroll::TimeCodeEntry(s).resetFromCalendar(w, 2024, 4);
                          }},
            TimeWriteCase{"MonthOvertime",
                          [](const auto& s, const auto& w) {
                              // No row with code 62 exists in the month, so this goes through the
                              // insert.
                              payroll::MonthItems(s).setMonthOvertime(w, 2024, 4, 62, 4);
                          }},
            TimeWriteCase{
                "MonthItem",
                [](const auto& s, const auto& w) { payroll::MonthItems(s).setMonthItem(w, 2024, 4, 82, 2); }},
            TimeWriteCase{"ChangeDayHours",
                          [](const auto& s, const auto& w) {
                              // last() has to be the overtime row 2, as this edit accepts code 61.
                              // The case therefore depends on the store listing the row with code
                              // 10 before it.
                              payroll::MonthItems(s).changeDayHours(w, s.rows(1, 2024, 4).last(), 5);
                          }},
            TimeWriteCase{"DeleteDayHours",
                          [](const auto& s, const auto& w) {
                              payroll::MonthItems(s).deleteDayHours(w, s.rows(1, 2024, 4).last());
                          }},
            TimeWriteCase{
                "OtherItem",
                [](const auto& s, const auto& w) {
                    payroll::OtherItem item;
                    item.mode = QLatin1Char('Z');
                    item.code = 24;
                    item.first = 1;
                    // Without an id this is an insert; the branch that updates an existing row is
                    // not what is measured here.
                    payroll::MonthItems(s).writeOther(w, 2024, 4, std::nullopt, item);
                }}),
    [](const ::testing::TestParamInfo<TimeWriteCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(TimeCodeEntryTest, RowsRegeneratedUnchangedKeepTheMarkChangedOnesClearIt)
{
    header(QStringLiteral("MMMMMPPMMMMMPPMMMMMPPMMMMMPPMM"));
    payroll::TimeCodeEntry entry(*store);
    // The first run creates the generated rows. Only then can the second one, with cells read
    // again from those rows, produce the same set and leave 'I' in place.
    entry.regenerateScheduleRows(cells(), who(), 2024, 4);
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET szamfa = 'I'"));
    entry.regenerateScheduleRows(cells(), who(), 2024, 4);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szamfa FROM zrk_kszt")).toString(), QStringLiteral("I"));

    DayCells leave = cells();
    // Goes through cellOfDay because cells and days agree only in a month that starts on a Monday.
    leave.selectRange(leave.cellOfDay(10), leave.cellOfDay(11));
    for (int k : leave.selectedCells())
        leave.cell(k).code = 11;
    // Leave on days 10 and 11 splits the generated row, so this time the stored rows change and
    // the mark falls to 'N'.
    entry.regenerateScheduleRows(leave, who(), 2024, 4);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szamfa FROM zrk_kszt")).toString(), QStringLiteral("N"));
}

} // namespace
