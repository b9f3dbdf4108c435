/*
 * Checks the functions that turn a month's string of day letters into counts, replace one day's
 * letter, and translate between letters and type numbers. They work on plain strings, so no
 * database or window is needed.
 */
#include "reference/calendar/DayTypes.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using daytypes::DayCounts;

// The string and the number of days are separate, so a case can have too many letters or too few.
struct CountCase {
    const char* name;
    const char* munkarend;
    int days;
    DayCounts counts;
};

class DayCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(DayCount, CountsTheLettersOfTheMonthsDays)
{
    EXPECT_EQ(daytypes::count(QString::fromLatin1(GetParam().munkarend), GetParam().days), GetParam().counts);
}

// The third number counts P. "MX P" over 4 days gives one normal and one rest day, as X and the
// blank are skipped.
INSTANTIATE_TEST_SUITE_P(
    Strings, DayCount,
    ::testing::Values(CountCase{"ShiftsCountAsNormalDays", "M123FRPU", 8, {5, 1, 1, 1}},
                      CountCase{"DaysAfterTheMonthEndAreNotCounted", "MMMMP", 3, {3, 0, 0, 0}},
                      CountCase{"UnknownLettersAndBlanksCountNowhere", "MX P", 4, {1, 0, 1, 0}},
                      CountCase{"AShortStringCountsWhatItHas", "PP", 30, {0, 0, 2, 0}}),
    CaseName());

TEST(DayTypes, RetypingADayKeepsTheStringsLengthAndMovesOneCount)
{
    const QString before = QStringLiteral("MMMMMPPMMMMMPPMMMMMPPMMMMMPPMM"); // 30 days
    // Day 15 is position 14, an M here, so one normal day becomes a holiday.
    const QString after = daytypes::retype(before, 15, QLatin1Char('U'));
    EXPECT_EQ(after.size(), 30);
    EXPECT_EQ(after.at(14), QLatin1Char('U'));
    EXPECT_EQ(after.left(14), before.left(14));
    EXPECT_EQ(after.mid(15), before.mid(15));
    const DayCounts was = daytypes::count(before, 30);
    const DayCounts now = daytypes::count(after, 30);
    EXPECT_EQ(now.normal, was.normal - 1);
    EXPECT_EQ(now.holiday, was.holiday + 1);
    // A day beyond a short stored string pads it with blanks.
    EXPECT_EQ(daytypes::retype(QStringLiteral("MM"), 4, QLatin1Char('P')), QStringLiteral("MM P"));
}

TEST(DayTypes, LettersAndTypesMatchBothWays)
{
    for (int type = 1; type <= 8; ++type)
        EXPECT_EQ(daytypes::typeOf(daytypes::letterOf(type)), type);
    // Zero lies outside the types 1 to 8 and marks an unknown letter.
    EXPECT_EQ(daytypes::typeOf(QLatin1Char('X')), 0);
    EXPECT_EQ(daytypes::caption(8), QStringLiteral("Folytonos műszak"));
}

} // namespace
