/*
 * Checks Hungarian month and holiday names, month ends, date texts and the estimate of the time
 * left for a counted task. The routines get their dates and times as arguments, except the short
 * form of RemainingTimeText, which reads the program's clock and needs a ScopedClock for a
 * repeatable result. Invalid dates lead to an invalid date or an empty text, not to an error.
 */
#include "core/text/DateRoutines.h"
#include "platform/clock/Clock.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(MonthNameTest, NamesMonthsAndFallsBackToDecember)
{
    const QString names[] = {
        QStringLiteral("Január"),  QStringLiteral("Február"),   QStringLiteral("Március"),
        QStringLiteral("Április"), QStringLiteral("Május"),     QStringLiteral("Június"),
        QStringLiteral("Július"),  QStringLiteral("Augusztus"), QStringLiteral("Szeptember"),
        QStringLiteral("Október"), QStringLiteral("November")};
    for (int month = 1; month <= 11; ++month)
        EXPECT_EQ(MonthName(month), names[month - 1]) << month;
    // Numbers outside 1 to 12 also give December, so a caller cannot recognise a bad month by its
    // name.
    for (const int other : {12, 0, 13, -1})
        EXPECT_EQ(MonthName(other), QStringLiteral("December")) << other;
}

TEST(HolidayNameTest, NamesFixedHolidays)
{
    EXPECT_EQ(HolidayName(2024, 12, 25), QStringLiteral("Karácsony"));
    EXPECT_EQ(HolidayName(1999, 12, 26), QStringLiteral("Karácsony"));
    EXPECT_EQ(HolidayName(2024, 1, 1), QStringLiteral("Újév"));
    // 15 March and 24 December share one text, so the day cannot be worked out from the name.
    EXPECT_EQ(HolidayName(2024, 3, 15), QStringLiteral("Nemzeti Ü"));
    EXPECT_EQ(HolidayName(2024, 12, 24), QStringLiteral("Nemzeti Ü"));
}

// n counts the month of date itself as 1, so the result lies n - 1 months later: 13 from December
// 2023 reaches December 2024. Zero and negative n are taken as 1.
struct MonthEndCase {
    std::string name;
    int n;
    QDate date;
    QDate expected;
};

class MonthEndTest : public ::testing::TestWithParam<MonthEndCase> {};

TEST_P(MonthEndTest, GivesLastDayOfReachedMonth)
{
    EXPECT_EQ(MonthEnd(GetParam().n, GetParam().date), GetParam().expected);
}

// From 31 January with n 2 the result is 29 February: the missing 31st must not spill over into
// March.
INSTANTIATE_TEST_SUITE_P(
    Cases, MonthEndTest,
    ::testing::Values(MonthEndCase{"LeapFebruary", 1, QDate(2024, 2, 10), QDate(2024, 2, 29)},
                      MonthEndCase{"CommonFebruary", 1, QDate(2023, 2, 10), QDate(2023, 2, 28)},
                      MonthEndCase{"CenturyNotLeap", 1, QDate(2100, 2, 1), QDate(2100, 2, 28)},
                      MonthEndCase{"FourHundredLeap", 1, QDate(2000, 2, 1), QDate(2000, 2, 29)},
                      MonthEndCase{"NextFromJanuary31", 2, QDate(2024, 1, 31), QDate(2024, 2, 29)},
                      MonthEndCase{"ThirtyDayMonth", 1, QDate(2024, 4, 1), QDate(2024, 4, 30)},
                      MonthEndCase{"AcrossYearEnd", 2, QDate(2023, 12, 31), QDate(2024, 1, 31)},
                      MonthEndCase{"ThirteenMonths", 13, QDate(2023, 12, 5), QDate(2024, 12, 31)},
                      MonthEndCase{"ZeroIsOwnMonth", 0, QDate(2024, 6, 15), QDate(2024, 6, 30)},
                      MonthEndCase{"NegativeIsOwnMonth", -3, QDate(2024, 6, 15), QDate(2024, 6, 30)},
                      MonthEndCase{"InvalidDate", 1, QDate(), QDate()}),
    CaseName());

// Month, day and time parts are padded to two digits, so these texts sort in order of time.
TEST(DateTextTest, WritesYearMonthDayWithPoints)
{
    EXPECT_EQ(DateText(QDate(2024, 3, 5)), QStringLiteral("2024.03.05"));
    EXPECT_EQ(DateText(QDate()), QStringLiteral(""));
    EXPECT_EQ(DateTimeText(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))),
              QStringLiteral("2024.03.05 07:08:09"));
    EXPECT_EQ(DateTimeText(QDateTime()), QStringLiteral(""));
}

struct RemainingCase {
    std::string name;
    int total;
    int done;
    qint64 elapsedMsecs;
    QString expected;
};

class RemainingTimeTextTest : public ::testing::TestWithParam<RemainingCase> {};

// The estimate is elapsed * (total - done) / done: 11 of 100 units in 110 seconds leave 110 * 89 /
// 11 = 890 seconds, shown as 14perc 50 mp.
TEST_P(RemainingTimeTextTest, EstimatesFromElapsedTime)
{
    const RemainingCase& c = GetParam();
    // From 23:50 on the last of January, a run of ten minutes already crosses into another day and
    // month. UTC keeps daylight saving changes out of the differences.
    const QDateTime start(QDate(2024, 1, 31), QTime(23, 50), Qt::UTC);
    EXPECT_EQ(RemainingTimeText(c.total, c.done, start, start.addMSecs(c.elapsedMsecs)), c.expected);
}

constexpr qint64 second = 1000;
constexpr qint64 minute = 60 * second;

// An estimate appears once more than a tenth is done. With 300 units a twentieth is enough, while
// 200 still goes by the tenth, so 20 of 200 gives an empty text. Up to 30 seconds are written
// without minutes. Elapsed time counts in whole seconds and modulo one day, and a clock set back
// gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemainingTimeTextTest,
    ::testing::Values(
        RemainingCase{"TenthNotExceeded", 100, 10, 5 * minute, QStringLiteral("")},
        RemainingCase{"JustOverTenth", 100, 11, 110 * second, QStringLiteral("Hátralévő idő: 14perc 50 mp")},
        RemainingCase{"NothingDone", 100, 0, 5 * minute, QStringLiteral("")},
        RemainingCase{"Total200UsesTenth", 200, 20, 5 * minute, QStringLiteral("")},
        RemainingCase{"LongRunTwentiethNotExceeded", 300, 15, 5 * minute, QStringLiteral("")},
        RemainingCase{"LongRunJustOverTwentieth", 300, 16, 160 * second,
                      QStringLiteral("Hátralévő idő: 47perc 20 mp")},
        RemainingCase{"HalfDoneInTenMinutes", 100, 50, 10 * minute,
                      QStringLiteral("Hátralévő idő: 10perc 0 mp")},
        RemainingCase{"ThirtySecondsOrLess", 100, 90, 270 * second, QStringLiteral("Hátralévő idő: 30 mp")},
        RemainingCase{"JustOverThirtySeconds", 100, 50, 31 * second,
                      QStringLiteral("Hátralévő idő: 0perc 31 mp")},
        RemainingCase{"MillisecondsIgnored", 100, 50, 20 * second + 999,
                      QStringLiteral("Hátralévő idő: 20 mp")},
        RemainingCase{"HalfSecondRoundsUp", 3, 2, 1 * second, QStringLiteral("Hátralévő idő: 1 mp")},
        // 119.6 seconds left: two minutes, never "1perc 60 mp".
        RemainingCase{"RoundingCarriesIntoMinutes", 6, 5, 598 * second,
                      QStringLiteral("Hátralévő idő: 2perc 0 mp")},
        RemainingCase{"ElapsedCountsModuloOneDay", 100, 50, 24 * 60 * minute + minute,
                      QStringLiteral("Hátralévő idő: 1perc 0 mp")},
        RemainingCase{"ClockSetBack", 100, 50, -5 * minute, QStringLiteral("Hátralévő idő: 0 mp")},
        RemainingCase{"AllDone", 100, 100, 5 * minute, QStringLiteral("Hátralévő idő: 0 mp")}),
    CaseName());

TEST(RemainingTimeTextTest, MeasuresFromTheProgramsClock)
{
    const QDateTime now(QDate(2024, 3, 15), QTime(10, 0));
    // Holds the program's clock at now while in scope. The task began 20 seconds earlier and is
    // half done, so 20 seconds remain whatever the real time is.
    platform::ScopedClock clock(now);
    EXPECT_EQ(RemainingTimeText(100, 50, now.addSecs(-20)), QStringLiteral("Hátralévő idő: 20 mp"));
}

} // namespace
