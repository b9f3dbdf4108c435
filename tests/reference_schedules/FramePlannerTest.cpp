#include "reference/procedures/FramePlanner.h"
#include "core/text/DateRoutines.h"

#include <gtest/gtest.h>

using database::FramePlanner;

namespace {

// November 2024 starts on a Friday; the 1st is a holiday, the 29th a shorter day.
QString november()
{
    QString letters;
    for (QDate day(2024, 11, 1); day.month() == 11; day = day.addDays(1))
        letters += day.dayOfWeek() >= 6 ? QLatin1Char('P') : QLatin1Char('M');
    letters[0] = QLatin1Char('U');
    letters[28] = QLatin1Char('R');
    return letters;
}

QString months(int year, int month)
{
    if (year == 2024 && month == 11)
        return november();
    if (year == 2024 && month == 12)
        return QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM");
    return {}; // January has no calendar row
}

struct PlanCase {
    const char* name;
    QDate start;
    int months;
    QDate end;
    double hours;
    int days;
};

class FramePlannerTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(FramePlannerTest, CountsTheWorkingDaysOfTheCalendar)
{
    const PlanCase& c = GetParam();
    const QDate end = MonthEnd(c.months, c.start);
    EXPECT_EQ(end, c.end);
    const FramePlanner::Plan plan = FramePlanner::plan(c.start, end, 8, 6, &months);
    EXPECT_DOUBLE_EQ(plan.hours, c.hours);
    EXPECT_EQ(plan.dayCount(), c.days);
}

// November: 20 working days (M) besides the holiday and one shorter day (R) on the 29th.
INSTANTIATE_TEST_SUITE_P(
    Frames, FramePlannerTest,
    ::testing::Values(
        // From the 15th: working days 15, 18-22, 25-28 (M) and 29 (R).
        PlanCase{"FromTheFifteenth", QDate(2024, 11, 15), 1, QDate(2024, 11, 30), 10 * 8 + 6, 11},
        PlanCase{"WholeMonthSkipsHolidayAndWeekends", QDate(2024, 11, 1), 1, QDate(2024, 11, 30), 19 * 8 + 6,
                 20},
        // Three months: November, December (31 M) and January without calendar row.
        PlanCase{"ThreeMonthsAcrossTheYear", QDate(2024, 11, 1), 3, QDate(2025, 1, 31), (19 + 31) * 8 + 6,
                 51}),
    [](const ::testing::TestParamInfo<PlanCase>& param) { return std::string(param.param.name); });

TEST(FramePlannerDays, EachDayCarriesItsLetterAndHours)
{
    const FramePlanner::Plan plan =
        FramePlanner::plan(QDate(2024, 11, 28), QDate(2024, 12, 2), 8, 6, &months);
    ASSERT_EQ(plan.dayCount(), 4);
    EXPECT_EQ(plan.days.at(0).date, QDate(2024, 11, 28));
    EXPECT_EQ(plan.days.at(1).letter, QLatin1Char('R'));
    EXPECT_DOUBLE_EQ(plan.days.at(1).hours, 6);
    EXPECT_EQ(plan.days.at(2).date, QDate(2024, 12, 1));
}

} // namespace
