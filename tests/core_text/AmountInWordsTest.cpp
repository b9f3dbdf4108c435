#include "core/text/AmountInWords.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace
{

struct AmountCase {
    std::string name;
    qint64 amount;
    QString words;
};

class AmountInWordsTest : public ::testing::TestWithParam<AmountCase>
{
};

TEST_P(AmountInWordsTest, WritesWords)
{
    EXPECT_EQ(AmountInWords(GetParam().amount), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AmountInWordsTest,
    ::testing::Values(
        AmountCase{"Zero", 0, u"nulla"_s}, AmountCase{"One", 1, u"azaz egy"_s},
        AmountCase{"Ten", 10, u"azaz tíz"_s}, AmountCase{"Eleven", 11, u"azaz tizenegy"_s},
        AmountCase{"Fifteen", 15, u"azaz tizenöt"_s}, AmountCase{"Nineteen", 19, u"azaz tizenkilenc"_s},
        AmountCase{"Twenty", 20, u"azaz húsz"_s}, AmountCase{"TwentyOne", 21, u"azaz huszonegy"_s},
        AmountCase{"TwentyFive", 25, u"azaz huszonöt"_s}, AmountCase{"Ninety", 90, u"azaz kilencven"_s},
        AmountCase{"NinetyNine", 99, u"azaz kilencvenkilenc"_s},
        AmountCase{"Hundred", 100, u"azaz egyszáz"_s}, AmountCase{"TwoHundred", 200, u"azaz kettőszáz"_s},
        AmountCase{"HundredsWithTeen", 215, u"azaz kettőszáztizenöt"_s},
        AmountCase{"Thousand", 1000, u"azaz egyezer"_s},
        AmountCase{"ThousandAndOne", 1001, u"azaz egyezer-egy"_s},
        AmountCase{"TeenThousands", 12345, u"azaz tizenkettőezer-háromszáznegyvenöt"_s},
        AmountCase{"Million", 1000000, u"azaz egymillió"_s},
        AmountCase{"MillionAndOne", 1000001, u"azaz egymillió-egy"_s},
        AmountCase{"SkipsEmptyThousands", 2000500, u"azaz kettőmillió-ötszáz"_s},
        AmountCase{"SkipsEmptyUnits", 21021000, u"azaz huszonegymillió-huszonegyezer"_s},
        AmountCase{"Largest", 999999999,
                   u"azaz kilencszázkilencvenkilencmillió-kilencszázkilencvenkilencezer-"
                   u"kilencszázkilencvenkilenc"_s}),
    CaseName());

TEST(AmountInWordsTest, RejectsAmountsOutsideRange)
{
    EXPECT_THROW(AmountInWords(-1), std::out_of_range);
    EXPECT_THROW(AmountInWords(1000000000), std::out_of_range);
}

} // namespace
