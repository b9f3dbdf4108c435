// The hand-over of a month's return to the file writer: the mode and period text of each year, the
// writer's dates, and the refusal of a year whose form the writer does not write.
#include "efiling/collection/ReturnHandOver.h"
#include "efiling/returns/ReturnError.h"

#include <gtest/gtest.h>

namespace {

using efiling::ReturnHandOver;

struct ModeCase {
    int year;
    int month;
    char mode; // 0: none
    const char* periodText;
    bool handedOver;
};

// clang-format off
const ModeCase modeCases[] = {
    {2007, 3, 0, "20073", false},
    {2008, 3, '8', "20083", false},
    {2010, 3, '0', "20103", false},
    {2011, 3, '1', "201103", false},
    {2012, 3, '2', "201203", false}, // the mode of 2022: the writer would write the 2022 form
    {2018, 3, '8', "201803", false},
    {2021, 3, '1', "202103", false},
    {2022, 3, '2', "202203", true},
    {2023, 11, '3', "202311", true},
    {2024, 2, '4', "202402", true},
    {2025, 3, '5', "202503", false},
    {2026, 3, 0, "202603", false},
};
// clang-format on

TEST(ReturnHandOver, ModeAndPeriodTextOfEachYear)
{
    for (const ModeCase& c : modeCases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(ReturnHandOver::modeOf(c.year), c.mode ? QChar::fromLatin1(c.mode) : QChar());
        EXPECT_EQ(ReturnHandOver::periodTextOf(c.year, c.month), QString::fromLatin1(c.periodText));
        if (c.handedOver) {
            const ReturnHandOver h = ReturnHandOver::of({c.year, c.month}, QLatin1Char(' '));
            EXPECT_EQ(h.mode, QChar::fromLatin1(c.mode));
            EXPECT_EQ(h.periodText, QString::fromLatin1(c.periodText));
        } else {
            EXPECT_THROW(ReturnHandOver::of({c.year, c.month}, QLatin1Char(' ')), efiling::ReturnError);
        }
    }
}

TEST(ReturnHandOver, TheWritersDatesOfTheMonth)
{
    const ReturnHandOver leap = ReturnHandOver::of({2024, 2}, QLatin1Char('H'));
    EXPECT_EQ(leap.period.year, QStringLiteral("2024"));
    EXPECT_EQ(leap.period.month, QStringLiteral("2"));
    EXPECT_EQ(leap.period.firstDay, QStringLiteral("0201"));
    EXPECT_EQ(leap.period.lastDay, QStringLiteral("0229"));
    EXPECT_EQ(leap.period.periodFrom, QStringLiteral("20240201"));
    EXPECT_EQ(leap.period.periodTo, QStringLiteral("20240229"));
    EXPECT_EQ(leap.period.kind, QLatin1Char('H'));
    EXPECT_EQ(ReturnHandOver::of({2023, 2}, QLatin1Char(' ')).period.lastDay, QStringLiteral("0228"));
    EXPECT_EQ(ReturnHandOver::of({2023, 4}, QLatin1Char(' ')).period.periodTo, QStringLiteral("20230430"));
}

} // namespace
