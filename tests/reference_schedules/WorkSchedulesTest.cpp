/*
 * Checks work schedules at the level of the database: laying out one row per day, keeping numbers
 * unique, changing single days and turning day kinds into list entries and back. createWeek stores
 * a seven-day schedule and returns its id, through which the tests reach the days. Every
 * schedules() call gives a new object, so the checks see stored rows.
 */
#include "reference/schedules/WorkSchedules.h"
#include "tests/reference_schedules/ScheduleFixture.h"

#include <gtest/gtest.h>

namespace {

class WorkSchedulesTest : public testsupport::ScheduleFixture {
protected:
    WorkSchedules schedules()
    {
        return WorkSchedules(dm().adoPeldany, [this] { return dm().NextId(); });
    }
    // The week runs from 26 February to 3 March 2024 and so crosses a leap day and a month end:
    // index 3 is the 29th, and three rows fall in March. The used flag is left at its default,
    // which is stored as 'I'.
    int createWeek(qint64 number)
    {
        WorkSchedules::NewSchedule s;
        s.number = number;
        s.name = QStringLiteral("Folyamatos műszak");
        s.start = QDate(2024, 2, 26);
        s.kind = QStringLiteral("1");
        s.hours = 8;
        s.budget = 40;
        s.length = 7;
        return schedules().create(s);
    }
};

TEST_F(WorkSchedulesTest, ANewScheduleGetsOneRowPerDayAndItsBudgetOnTheFirst)
{
    const int id = createWeek(12);
    const QList<WorkSchedules::Day> days = schedules().days(id);
    ASSERT_EQ(days.size(), 7);
    EXPECT_EQ(days.first().date, QDate(2024, 2, 26));
    EXPECT_EQ(days.at(3).date, QDate(2024, 2, 29));
    EXPECT_EQ(days.last().date, QDate(2024, 3, 3));
    EXPECT_TRUE(days.first().first);
    EXPECT_EQ(days.first().budget.toInt(), 40);
    EXPECT_EQ(days.first().length.toInt(), 7);
    EXPECT_EQ(days.first().kindName, QStringLiteral("Munkanap"));
    for (int i = 1; i < days.size(); ++i) {
        EXPECT_FALSE(days.at(i).first);
        // Null and not 0: later rows have no budget or length of their own.
        EXPECT_TRUE(days.at(i).budget.isNull());
        EXPECT_TRUE(days.at(i).length.isNull());
    }
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_ik_fiu WHERE ho = 3 AND ev = 2024")), 3);
    const WorkSchedules::Schedule s = schedules().schedule(id);
    EXPECT_EQ(s.number, 12);
    EXPECT_EQ(s.used, QStringLiteral("I"));
}

TEST_F(WorkSchedulesTest, NumbersAreUniqueAmongSchedulesAndFrames)
{
    const int first = createWeek(12);
    const int second = createWeek(13);
    // The second argument is the id to leave out of the search: 12 is taken for the second
    // schedule but free for the first, which holds it.
    EXPECT_TRUE(schedules().numberTaken(12, second));
    EXPECT_FALSE(schedules().numberTaken(12, first));
    EXPECT_FALSE(schedules().numberTaken(14, 0));
    // A person's frame of kind 14 takes the number too.
    instanceSql(QStringLiteral("INSERT INTO zrk_ik_apa (id, azonosito, azonosito_nev, hasznalt, szem_id) "
                               "VALUES (900, 14, 'Keret', 'I', 11)"));
    EXPECT_TRUE(schedules().numberTaken(14, first));
    // Frames are not listed among the schedules.
    EXPECT_EQ(schedules().schedules().size(), 2);
}

TEST_F(WorkSchedulesTest, ChangingADayKeepsTheFirstDaysBudgetAndHidesUnknownKinds)
{
    const int id = createWeek(12);
    const QList<WorkSchedules::Day> days = schedules().days(id);
    // The two zeros passed for the third day must leave the first day's budget of 40 as it was.
    schedules().updateDay(days.at(2).id, QStringLiteral("3"), 0, 0);
    QList<WorkSchedules::Day> after = schedules().days(id);
    EXPECT_EQ(after.first().budget.toInt(), 40);
    EXPECT_EQ(after.at(2).kindName, QStringLiteral("Pihenőnap"));
    // A kind missing from the 'MJ' codes hides its day.
    schedules().updateDay(days.at(4).id, QStringLiteral("77"), 8, 0);
    after = schedules().days(id);
    EXPECT_EQ(after.size(), 6);
    // Reading the day by its id still finds it, so the row is left out of the list but not
    // deleted. The size of days() can therefore be less than the schedule's length.
    EXPECT_EQ(schedules().day(days.at(4).id).kind, QStringLiteral("77"));
}

TEST_F(WorkSchedulesTest, KindEntriesAlignTheCode)
{
    const QList<WorkSchedules::Kind> kinds = schedules().kinds();
    ASSERT_FALSE(kinds.isEmpty());
    // Codes are right-aligned to two characters, so a one-digit code starts with a blank and the
    // names line up. kindOfEntry drops that blank again.
    EXPECT_EQ(kinds.first().entry(), QStringLiteral(" 1 Munkanap"));
    EXPECT_EQ(WorkSchedules::kindOfEntry(QStringLiteral(" 1 Munkanap")), QStringLiteral("1"));
    EXPECT_EQ(WorkSchedules::kindOfEntry(QStringLiteral("12 Éjszaka")), QStringLiteral("12"));
}

} // namespace
