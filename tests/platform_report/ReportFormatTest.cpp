/*
 * Pins down how values become Hungarian-style text and how decimal sums are kept. A table of
 * values runs through both number() and amount(), dates are tried in several input types, and
 * DecimalSum is filled step by step, with each check building on what was added before.
 */
#include "platform/report/ReportFormat.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

#include <string>

using platform::DecimalSum;
using platform::ReportFormat;

namespace {

// One value and one count of decimals give two expected texts, which differ only in the grouping
// of thousands.
struct NumberCase {
    std::string name;
    QVariant value;
    int decimals;
    QString number;
    QString amount;
};

class NumberFormatTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberFormatTest, Formats)
{
    const NumberCase& c = GetParam();
    EXPECT_EQ(ReportFormat::number(c.value, c.decimals), c.number);
    EXPECT_EQ(ReportFormat::amount(c.value, c.decimals), c.amount);
}

// Rounding comes before grouping: 999.995 to two decimals carries into a fourth digit, so amount()
// has to separate it as 1 000,00. A value that rounds to zero drops its minus sign. The 20-digit
// value has more digits than a double can hold, so it passes only if the text is handled as
// decimal. Text that is no number comes back as it is, and a null gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFormatTest,
    ::testing::Values(
        NumberCase{"Integer", QVariant(1234567), 0, "1234567", "1 234 567"},
        NumberCase{"IntegerWithDecimals", QVariant(1234), 2, "1234,00", "1 234,00"},
        NumberCase{"DoubleWithoutBinaryNoise", QVariant(0.1 + 0.2), 2, "0,30", "0,30"},
        NumberCase{"RoundsHalfAwayFromZero", QVariant(QStringLiteral("2.345")), 2, "2,35", "2,35"},
        NumberCase{"NegativeRoundsAwayFromZero", QVariant(QStringLiteral("-2.5")), 0, "-3", "-3"},
        NumberCase{"RoundingCarriesIntoNewDigit", QVariant(QStringLiteral("999.995")), 2, "1000,00",
                   "1 000,00"},
        NumberCase{"NegativeZeroLosesSign", QVariant(QStringLiteral("-0.001")), 2, "0,00", "0,00"},
        NumberCase{"TextWithDecimalComma", QVariant(QStringLiteral(" 1234,5 ")), 1, "1234,5", "1 234,5"},
        NumberCase{"NonNumberUnchanged", QVariant(QStringLiteral("n/a")), 2, "n/a", "n/a"},
        NumberCase{"NullIsEmpty", QVariant(), 2, "", ""},
        NumberCase{"BigValueExact", QVariant(QStringLiteral("123456789012345678.99")), 1,
                   "123456789012345679,0", "123 456 789 012 345 679,0"}),
    [](const ::testing::TestParamInfo<NumberCase>& testCase) { return testCase.param.name; });

// A date may arrive as a QDate, as ISO text or with a time of day, and all three print alike. A
// null prints as nothing.
TEST(ReportFormatDates, HungarianDateForms)
{
    EXPECT_EQ(ReportFormat::date(QDate(2024, 3, 5)), "2024.03.05");
    EXPECT_EQ(ReportFormat::date(QStringLiteral("2024-03-05")), "2024.03.05");
    EXPECT_EQ(ReportFormat::date(QDateTime(QDate(2024, 3, 5), QTime(8, 1))), "2024.03.05");
    EXPECT_EQ(ReportFormat::date(QDate(2024, 3, 5), QStringLiteral("yyyy.MM")), "2024.03");
    EXPECT_EQ(ReportFormat::date(QVariant()), "");
    EXPECT_EQ(ReportFormat::time(QDateTime(QDate(2024, 3, 5), QTime(8, 1, 2))), "08:01:02");
    EXPECT_EQ(ReportFormat::plain(QDate(2024, 3, 5)), "2024.03.05");
}

TEST(DecimalSumTest, SumsExactly)
{
    DecimalSum sum;
    // Ten additions of 0.1 in binary floating point end just below 1, so the exact "1" shows that
    // the sum is kept in decimal.
    for (int i = 0; i < 10; ++i)
        sum.add(0.1);
    EXPECT_EQ(sum.text(), "1");
    EXPECT_EQ(sum.result(), QVariant(1LL));
    sum.add(QStringLiteral("-0.25"));
    sum.add(QStringLiteral("not a number"));
    sum.add(QVariant());
    EXPECT_EQ(sum.text(), "0.75");
    // Ten values of 0.1 and the -0.25 make 11. The text that is no number and the null change
    // neither the sum nor the count.
    EXPECT_EQ(sum.count(), 11);
    sum.reset();
    EXPECT_EQ(sum.text(), "0");
}

} // namespace
