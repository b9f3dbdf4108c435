/*
 * Checks time frames without any window: planning a person's working days, recording them as a
 * frame, posting them as worked time, removing links and toggling marks. A plan must be made
 * before create can record it, and a frame must be recorded before post has days to write. Each
 * frames() call gives a new object, so the checks read what reached the database. The last test
 * calls static text helpers and needs no session.
 */
#include "reference/schedules/TimeFrames.h"
#include "tests/reference_schedules/ScheduleFixture.h"

#include <gtest/gtest.h>

namespace {

class TimeFramesTest : public testsupport::ScheduleFixture {
protected:
    TimeFrames frames()
    {
        return TimeFrames(dm().adoPeldany, [this] { return dm().NextId(); });
    }
    // The end is counted from the first of the start month, so a start in mid-month still ends on
    // a month's last day: 15 November with 1 month goes from 1 November to 1 December, and a day
    // less is 30 November.
    int record(int person, int kindCode, const QDate& start, int months)
    {
        const TimeFrames f = frames();
        const TimeFrames::Kind kind = f.kind(kindCode);
        const QDate end = QDate(start.year(), start.month(), 1).addMonths(months).addDays(-1);
        return f.create(person, kind, start, end, f.plan(person, start, end));
    }
    // Fixed values, so that the tests can state the exact contents of a posted row.
    TimeFrames::Posting posting()
    {
        return {QStringLiteral("7"), QDateTime(QDate(2024, 12, 3), QTime(10, 0)), 11, QDate(2024, 12, 3)};
    }
};

TEST_F(TimeFramesTest, RecordingAFrameLaysOutItsLinkDaysAndMonths)
{
    const int frame = record(11, 3, QDate(2024, 11, 1), 3);
    const QList<TimeFrames::Frame> list = frames().frames(11);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.first().code, 3);
    EXPECT_EQ(list.first().name, QStringLiteral("Negyedéves keret"));
    // Month and day are written without a leading zero, so these texts do not sort in date order.
    EXPECT_EQ(list.first().start, QStringLiteral("2024.11.1"));
    EXPECT_EQ(list.first().end, QStringLiteral("2025.1.31"));
    // November 19 M + 1 R, December 20 M (two holidays), January 22 M (one holiday).
    EXPECT_EQ(list.first().days, 20 + 20 + 22);
    // 61 full days of 8 hours and one of 6 give 494.
    EXPECT_DOUBLE_EQ(list.first().hours, (19 + 20 + 22) * 8 + 6);
    // Nothing is posted yet, so all 62 days remain.
    EXPECT_EQ(list.first().remainingDays, list.first().days);
    EXPECT_EQ(list.first().settledDays, 0);

    EXPECT_EQ(instanceCount(
                  QStringLiteral("SELECT COUNT(*) FROM zrk_ik_szemely WHERE szem_id = 11 AND ik_apa_id = %1")
                      .arg(frame)),
              1);
    // Weekends and holidays get no row: 62 working days out of the 92 days in the three months.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wtido WHERE szem_id = 11")), 62);
    EXPECT_EQ(instanceCount(QStringLiteral(
                  "SELECT CAST(ora AS INTEGER) FROM zrk_wtido WHERE szem_id = 11 AND ev = 2024 AND "
                  "honap = 11 AND nap = 29")),
              6);
    const QList<TimeFrames::TimeRow> months = frames().timeRows(11, 3, TimeFrames::RowFilter::All);
    ASSERT_EQ(months.size(), 3);
    EXPECT_EQ(months.first().year, 2025); // newest first
    // The last entry is November, the oldest month: 19 * 8 + 6 = 158 hours.
    EXPECT_DOUBLE_EQ(months.last().hours, 19 * 8 + 6);
    ASSERT_EQ(frames().linkedFrames(11).size(), 1);
    EXPECT_EQ(frames().linkedFrames(11).first().id, frame);
}

TEST_F(TimeFramesTest, ThePersonsOwnCalendarComesFirst)
{
    // Person 12 works on calendar 1, which has every November day as a working day, 4 hours each.
    const auto plan = frames().plan(12, QDate(2024, 11, 1), QDate(2024, 12, 31));
    // Calendar 1 has no row for December, so that month falls back to the general calendar 0 and
    // its 20 working days. The hours come from the person in both months: 50 days of 4 hours are
    // 200.
    EXPECT_EQ(plan.dayCount(), 30 + 20);
    EXPECT_DOUBLE_EQ(plan.hours, 50 * 4);
}

TEST_F(TimeFramesTest, PostingWritesEachDayOnceAndSkipsZeroHours)
{
    const int frame = record(11, 1, QDate(2024, 11, 15), 1);
    // The frame has 11 working days from the 15th on, and the 18th is one of them; without its
    // hours 10 are left to post.
    instanceSql(QStringLiteral("UPDATE zrk_wtido SET orateny = 0 WHERE nap = 18"));
    EXPECT_EQ(frames().post(11, 1, posting()), 10);
    EXPECT_EQ(frames().post(11, 1, posting()), 0);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tido WHERE szem_id = 11")), 10);
    // The row of the 29th: the shorter day's hours, posted as worked time of the frame.
    const QString row = QStringLiteral("FROM zrk_tido WHERE szem_id = 11 AND tol = 29");
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT CAST(ora AS INTEGER) ") + row), 6);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT kod ") + row), 10);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT ig ") + row), 29);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT kifsz ") + row), 3);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT dnap ") + row), 111203);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT ik_apa_id ") + row), frame);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT ab ") + row).toString(), QStringLiteral("D"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT cru ") + row).toString(), QStringLiteral("7"));
    // Each posted day keeps the id of its worked time row in tido_id. The day of 0 hours has none
    // yet, which leaves it open for a later run.
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wtido w JOIN zrk_tido t ON t.id = w.tido_id")),
        10);

    // Hours given later to the day of 0 hours are posted on the next run.
    instanceSql(QStringLiteral("UPDATE zrk_wtido SET orateny = 7.6 WHERE nap = 18"));
    EXPECT_EQ(frames().post(11, 1, posting()), 1);
    // 7.6 reads back as 8: the value is rounded, not cut to 7.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT CAST(ora AS INTEGER) FROM zrk_tido WHERE tol = 18")), 8);

    // The used link can no longer be removed.
    EXPECT_TRUE(frames().linkUsed(11, frame));
}

TEST_F(TimeFramesTest, LinksAndMarks)
{
    const int frame = record(12, 1, QDate(2024, 11, 1), 1);
    EXPECT_FALSE(frames().linkUsed(12, frame));
    frames().removeLink(12, frame);
    EXPECT_TRUE(frames().linkedFrames(12).isEmpty());
    EXPECT_EQ(frames().frames(12).size(), 1); // the frame's rows stay

    // Person 12's sixth flag is 'i': marking clears it.
    EXPECT_TRUE(frames().persons().at(1).marked());
    // Both letter cases count as a mark: the stored 'i' is recognized above, although toggling
    // writes a capital 'I'.
    frames().toggleMark(12);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT dio FROM zrk_kszt WHERE szem_id = 12")).toString(),
              QStringLiteral("NNNNNN"));
    frames().toggleMark(12);
    EXPECT_TRUE(frames().persons().at(1).marked());
}

TEST(TimeFrameTexts, FlagsChooserAndDates)
{
    EXPECT_EQ(TimeFrames::toggledFlags(QString()), QStringLiteral("I"));
    // The mark is the sixth character, so a shorter text is first filled with blanks up to five:
    // "NN" gets three before the 'I'.
    EXPECT_EQ(TimeFrames::toggledFlags(QStringLiteral("NN")), QStringLiteral("NN   I"));
    EXPECT_EQ(TimeFrames::toggledFlags(QStringLiteral("NNNNNINNN")), QStringLiteral("NNNNNNNNN"));
    // A long text is cut: of 30 characters 26 are kept, the mark included.
    EXPECT_EQ(TimeFrames::toggledFlags(QString(30, QLatin1Char('N'))).size(), 26);
    const QString entry = TimeFrames::chooserEntry(3, QStringLiteral("Negyedéves keret"));
    EXPECT_EQ(entry, QStringLiteral("3          Negyedéves keret"));
    // The code must survive the round trip, with the padding and the name after it ignored.
    EXPECT_EQ(TimeFrames::chooserCode(entry), 3);
    EXPECT_EQ(TimeFrames::frameDateText(QDate(2024, 3, 1)), QStringLiteral("2024.3.1"));
}

} // namespace
