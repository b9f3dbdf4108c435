/*
 * Checks the arithmetic behind the wages: hours are read from text into whole hundredths,
 * multiplied by an hourly wage into a whole amount, or rounded to whole hours, with exact halves
 * going to the even neighbour. Status texts are checked separately, as strings in which one
 * position is replaced.
 */
#include "student/wages/StudentFigures.h"
#include "student/wages/StatusText.h"

#include <QVariant>

#include <gtest/gtest.h>

namespace {

using namespace student;

TEST(StudentFiguresTest, HoursAreReadExactlyWithACommaOrAPoint)
{
    struct Case {
        const char* text;
        std::optional<qint64> hundredths;
    };
    // A third decimal is rounded half to even: 1,005 is 100.5 hundredths and gives 100, while
    // 1,015 is 101.5 and gives 102.
    for (const Case& c :
         {Case{"7,5", 750}, Case{"7.5", 750}, Case{" 12 ", 1200}, Case{"0,4", 40}, Case{"0.60", 60},
          Case{"1,005", 100}, Case{"1,015", 102}, Case{",5", 50}, Case{"", std::nullopt},
          Case{"7,5 óra", std::nullopt}, Case{"1.2.3", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HundredthsFromText(QString::fromUtf8(c.text)), c.hundredths);
    }
    EXPECT_EQ(HoursText(750), QStringLiteral("7.50"));
    EXPECT_EQ(HundredthsOf(QVariant(QStringLiteral("7.50"))), 750);
    EXPECT_EQ(HundredthsOf(QVariant(7.5)), 750);
}

TEST(StudentFiguresTest, AmountsAndWholeHoursRoundAHalfToTheEvenNeighbour)
{
    struct Case {
        qint64 wage;
        qint64 hundredths;
        qint64 amount;
    };
    // 5 times 0.50 is 2.5 and gives 2, 7 times 0.50 is 3.5 and gives 4.
    for (const Case& c : {Case{1500, 750, 11250}, Case{5, 50, 2}, Case{7, 50, 4}, Case{3, 50, 2},
                          Case{1, 150, 2}, Case{1801, 333, 5997}}) {
        SCOPED_TRACE(c.wage);
        EXPECT_EQ(WageAmount(c.wage, c.hundredths), c.amount);
    }
    EXPECT_EQ(WholeHours(40), 0);
    EXPECT_EQ(WholeHours(50), 0);
    EXPECT_EQ(WholeHours(60), 1);
    EXPECT_EQ(WholeHours(250), 2);
    EXPECT_EQ(WholeHours(350), 4);
    // -2.5 goes to -2, so the rule holds below zero too.
    EXPECT_EQ(RoundHalfEven(-5, 2), -2);
}

TEST(StudentFiguresTest, AStatusPositionIsSetAndTheOthersCarriedOver)
{
    // Positions count from 1.
    EXPECT_EQ(StatusText::withPosition(QStringLiteral("0000000X"), 5, QStringLiteral("1")),
              QStringLiteral("0000100X"));
    // A text shorter than the position is filled up with zeros first.
    EXPECT_EQ(StatusText::withPosition(QStringLiteral("00"), 6, QStringLiteral("3")),
              QStringLiteral("000003"));
}

} // namespace
