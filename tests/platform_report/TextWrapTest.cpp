/*
 * Checks how text is broken into lines, first with a measure of one unit per character, where each
 * break can be counted by hand, then with real font metrics. The second part compares line counts
 * and bounds instead of exact breaks, because those depend on the fonts of the machine.
 */
#include "platform/report/TextMeasurer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct WrapCase {
    std::string name;
    QString text;
    double width; // in characters of the fixed-pitch measure
    QStringList expected;
};

class TextWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrapTest, BreaksLines)
{
    const WrapCase& c = GetParam();
    // Together with the point size of 1 below, this makes a width of 10 hold exactly ten
    // characters.
    const platform::FixedPitchMeasurer measurer(1.0, 1.0);
    platform::ReportFont font;
    font.pointSize = 1.0; // one millimetre per character
    const auto measure = measurer.measure(font);
    EXPECT_EQ(platform::wrapText(c.text, c.width, *measure), c.expected);
}

// With width 6, "alpha    beta" keeps "alpha" (5) and loses all four blanks at the break. With
// width 4, a ten-letter word is cut into 4 + 4 + 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrapTest,
    ::testing::Values(WrapCase{"FitsUnchangedWithInnerBlanks",
                               "Naptári nap      munkanap",
                               30,
                               {"Naptári nap      munkanap"}},
                      WrapCase{"TrailingBlanksKeptWhenFitting", "Dátum :  ", 10, {"Dátum :  "}},
                      WrapCase{"BreaksAtBlanks", "alpha beta gamma", 10, {"alpha beta", "gamma"}},
                      WrapCase{"DropsBlanksAtBreak", "alpha    beta", 6, {"alpha", "beta"}},
                      WrapCase{"CutsLongWord", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
                      WrapCase{"LineFeedsBreak", "one\ntwo", 10, {"one", "two"}},
                      WrapCase{"EmptyTextIsOneEmptyLine", "", 10, {""}},
                      WrapCase{"EmptyParagraphKept", "a\n\nb", 10, {"a", "", "b"}}),
    [](const ::testing::TestParamInfo<WrapCase>& testCase) { return testCase.param.name; });

// The text is 23 characters repeated ten times, 230 in all, which is long enough to need several
// lines even at the larger width.
TEST(TextWrapRealFonts, WiderTextNeedsMoreLines)
{
    const platform::FontTextMeasurer measurer;
    const auto measure = measurer.measure(platform::ReportFont{});
    const QString text = QStringLiteral("Árvíztűrő tükörfúrógép ").repeated(10);
    const QStringList narrow = platform::wrapText(text, 40, *measure);
    const QStringList wide = platform::wrapText(text, 120, *measure);
    EXPECT_GT(narrow.size(), wide.size());
    EXPECT_GT(wide.size(), 1);
    // The small allowance absorbs rounding in the summed widths, so a line that fills the width
    // exactly does not fail.
    for (const QString& line : narrow)
        EXPECT_LE(measure->width(line), 40.0 + 1e-6) << line.toStdString();
    EXPECT_GT(measure->lineHeight(), 3.0); // 10 pt is about 3.5 mm plus leading
    EXPECT_LT(measure->lineHeight(), 6.0);
}

} // namespace
