/*
 * Checks how whole amounts from 0 to 999999999 are spelled out in Hungarian and that amounts
 * outside this range are refused. The words follow groups of three digits for millions, thousands
 * and units, joined with hyphens, and azaz stands in front of every amount in the table but zero.
 */
#include "core/text/AmountInWords.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

struct AmountCase {
    std::string name;
    qint64 amount;
    QString words;
};

class AmountInWordsTest : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AmountInWordsTest, WritesWords)
{
    EXPECT_EQ(AmountInWords(GetParam().amount), GetParam().words);
}

// 12345 splits into 12 and 345: tizenkettő with ezer, a hyphen, then háromszáznegyvenöt. A group
// of zeros is left out together with its hyphen, so 2000500 goes from the millions straight to
// ötszáz. Ten and twenty change their form before a unit: tíz and húsz, but tizenegy and
// huszonegy.
INSTANTIATE_TEST_SUITE_P(
    Cases, AmountInWordsTest,
    ::testing::Values(
        AmountCase{"Zero", 0, QStringLiteral("nulla")}, AmountCase{"One", 1, QStringLiteral("azaz egy")},
        AmountCase{"Ten", 10, QStringLiteral("azaz tíz")},
        AmountCase{"Eleven", 11, QStringLiteral("azaz tizenegy")},
        AmountCase{"Fifteen", 15, QStringLiteral("azaz tizenöt")},
        AmountCase{"Nineteen", 19, QStringLiteral("azaz tizenkilenc")},
        AmountCase{"Twenty", 20, QStringLiteral("azaz húsz")},
        AmountCase{"TwentyOne", 21, QStringLiteral("azaz huszonegy")},
        AmountCase{"TwentyFive", 25, QStringLiteral("azaz huszonöt")},
        AmountCase{"Ninety", 90, QStringLiteral("azaz kilencven")},
        AmountCase{"NinetyNine", 99, QStringLiteral("azaz kilencvenkilenc")},
        AmountCase{"Hundred", 100, QStringLiteral("azaz egyszáz")},
        AmountCase{"TwoHundred", 200, QStringLiteral("azaz kettőszáz")},
        AmountCase{"HundredsWithTeen", 215, QStringLiteral("azaz kettőszáztizenöt")},
        AmountCase{"Thousand", 1000, QStringLiteral("azaz egyezer")},
        AmountCase{"ThousandAndOne", 1001, QStringLiteral("azaz egyezer-egy")},
        AmountCase{"TeenThousands", 12345, QStringLiteral("azaz tizenkettőezer-háromszáznegyvenöt")},
        AmountCase{"Million", 1000000, QStringLiteral("azaz egymillió")},
        AmountCase{"MillionAndOne", 1000001, QStringLiteral("azaz egymillió-egy")},
        AmountCase{"SkipsEmptyThousands", 2000500, QStringLiteral("azaz kettőmillió-ötszáz")},
        AmountCase{"SkipsEmptyUnits", 21021000, QStringLiteral("azaz huszonegymillió-huszonegyezer")},
        AmountCase{"Largest", 999999999,
                   QStringLiteral("azaz kilencszázkilencvenkilencmillió-kilencszázkilencvenkilencezer-"
                                  "kilencszázkilencvenkilenc")}),
    CaseName());

// These are the first values past either end of the range; they throw instead of giving a partial
// text.
TEST(AmountInWordsTest, RejectsAmountsOutsideRange)
{
    EXPECT_THROW(AmountInWords(-1), std::out_of_range);
    EXPECT_THROW(AmountInWords(1000000000), std::out_of_range);
}

} // namespace
