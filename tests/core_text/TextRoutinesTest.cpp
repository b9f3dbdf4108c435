#include "core/text/TextRoutines.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

// --- blank test and trimming ---

struct BlankCase {
    std::string name;
    QString text;
    bool blank;
    QString trimmed;
};

class BlankTest : public ::testing::TestWithParam<BlankCase>
{
};

TEST_P(BlankTest, TrimsBlanksAndControlCharacters)
{
    const BlankCase& c = GetParam();
    EXPECT_EQ(IsBlank(c.text), c.blank);
    EXPECT_EQ(TrimText(c.text), c.trimmed);
    EXPECT_EQ(DefaultIfBlank(c.text, u"alap"_s), c.blank ? u"alap"_s : c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlankTest,
    ::testing::Values(BlankCase{"Empty", u""_s, true, u""_s}, BlankCase{"Blanks", u"   "_s, true, u""_s},
                      BlankCase{"ControlChars", u"\t\r\n\x01"_s, true, u""_s},
                      BlankCase{"TextWithBlanksAround", u" \ta b\r\n"_s, false, u"a b"_s},
                      // A no-break space is a character of the page, not a blank.
                      BlankCase{"NoBreakSpace", u"\u00A0"_s, false, u"\u00A0"_s}),
    CaseName());

// --- searching and substituting ---

struct PosCase {
    std::string name;
    QString sub;
    QString text;
    int pos;
};

class TextPosTest : public ::testing::TestWithParam<PosCase>
{
};

TEST_P(TextPosTest, FindsFirstOccurrence)
{
    EXPECT_EQ(TextPos(GetParam().sub, GetParam().text), GetParam().pos);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextPosTest,
                         ::testing::Values(PosCase{"AtStart", u"a"_s, u"abca"_s, 1},
                                           PosCase{"Inside", u"ca"_s, u"abca"_s, 3},
                                           PosCase{"Absent", u"x"_s, u"abc"_s, 0},
                                           PosCase{"CaseSensitive", u"A"_s, u"abc"_s, 0},
                                           PosCase{"EmptySub", u""_s, u"abc"_s, 0},
                                           PosCase{"LongerThanText", u"abcd"_s, u"abc"_s, 0}),
                         CaseName());

struct ReplaceCase {
    std::string name;
    QString text;
    QString search;
    QString replacement;
    QString expected;
};

class ReplaceAllTest : public ::testing::TestWithParam<ReplaceCase>
{
};

TEST_P(ReplaceAllTest, ReplacesLeftToRight)
{
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(ReplaceAll(c.text, c.search, c.replacement), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceAllTest,
    ::testing::Values(ReplaceCase{"InsertedTextNotSearchedAgain", u"aaa"_s, u"a"_s, u"aa"_s, u"aaaaaa"_s},
                      ReplaceCase{"NonOverlapping", u"aaaa"_s, u"aa"_s, u"b"_s, u"bb"_s},
                      ReplaceCase{"ReplacementFormsNewMatch", u"abab"_s, u"ab"_s, u"ba"_s, u"baba"_s},
                      ReplaceCase{"EmptySearchUnchanged", u"abc"_s, u""_s, u"x"_s, u"abc"_s},
                      ReplaceCase{"EmptyReplacementDeletes", u"a.b.c"_s, u"."_s, u""_s, u"abc"_s},
                      ReplaceCase{"CaseSensitive", u"Aa"_s, u"a"_s, u"x"_s, u"Ax"_s}),
    CaseName());

struct TranslateCase {
    std::string name;
    QString text;
    QString from;
    QString to;
    QString expected;
};

class TranslateCharsTest : public ::testing::TestWithParam<TranslateCase>
{
};

TEST_P(TranslateCharsTest, ReplacesCharactersInOrder)
{
    const TranslateCase& c = GetParam();
    EXPECT_EQ(TranslateChars(c.text, c.from, c.to), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TranslateCharsTest,
    ::testing::Values(TranslateCase{"EarlierStepFeedsLater", u"abc"_s, u"ab"_s, u"bc"_s, u"ccc"_s},
                      TranslateCase{"ShorterToStopsEarly", u"abc"_s, u"abc"_s, u"x"_s, u"xbc"_s},
                      TranslateCase{"Accents", u"árvíz"_s, u"áí"_s, u"ai"_s, u"arviz"_s}),
    CaseName());

TEST(CollapseSpacesTest, TrimsAndMakesRunsOfBlanksOne)
{
    EXPECT_EQ(CollapseSpaces(u"  Kiss   Péter  Pál "_s), u"Kiss Péter Pál"_s);
    EXPECT_EQ(CollapseSpaces(u"\ta  b\r\n"_s), u"a b"_s);
    EXPECT_EQ(CollapseSpaces(u"   "_s), u""_s);
}

struct CharCodeCase {
    std::string name;
    QString text;
    int position;
    unsigned char code;
};

class CharCodeAtTest : public ::testing::TestWithParam<CharCodeCase>
{
};

TEST_P(CharCodeAtTest, GivesWindows1250Byte)
{
    EXPECT_EQ(CharCodeAt(GetParam().text, GetParam().position), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CharCodeAtTest,
    ::testing::Values(CharCodeCase{"Ascii", u"ABC"_s, 2, 'B'},
                      CharCodeCase{"AccentedLetter", u"xŐ"_s, 2, 0xD5}, CharCodeCase{"Euro", u"€"_s, 1, 0x80},
                      CharCodeCase{"NotInPage", u"░"_s, 1, '?'}, CharCodeCase{"BeyondEnd", u"A"_s, 2, 0},
                      CharCodeCase{"PositionZero", u"A"_s, 0, 0}, CharCodeCase{"EmptyText", u""_s, 1, 0}),
    CaseName());

struct FieldCase {
    std::string name;
    QString text;
    int n;
    QString separator;
    QString expected;
};

class FieldOfTest : public ::testing::TestWithParam<FieldCase>
{
};

TEST_P(FieldOfTest, GivesNthField)
{
    const FieldCase& c = GetParam();
    EXPECT_EQ(FieldOf(c.text, c.n, c.separator), c.expected);
}

const QString iniLine = u"srv $$Bér_db$$sa$$titok$$"_s;

INSTANTIATE_TEST_SUITE_P(Cases, FieldOfTest,
                         ::testing::Values(FieldCase{"First", iniLine, 1, u"$$"_s, u"srv "_s},
                                           FieldCase{"Second", iniLine, 2, u"$$"_s, u"Bér_db"_s},
                                           FieldCase{"Fourth", iniLine, 4, u"$$"_s, u"titok"_s},
                                           FieldCase{"AfterLastSeparator", iniLine, 5, u"$$"_s, u""_s},
                                           FieldCase{"BeyondLast", iniLine, 6, u"$$"_s, u""_s},
                                           FieldCase{"NZero", iniLine, 0, u"$$"_s, u""_s},
                                           FieldCase{"NNegative", iniLine, -1, u"$$"_s, u""_s},
                                           FieldCase{"SeparatorTrimmed", iniLine, 2, u" $$ "_s, u"Bér_db"_s},
                                           FieldCase{"EmptyFieldBetween", u"a$$$b"_s, 2, u"$"_s, u""_s},
                                           FieldCase{"NoSeparatorWholeText", u"abc"_s, 1, u"$"_s, u"abc"_s},
                                           FieldCase{"NoSeparatorSecond", u"abc"_s, 2, u"$"_s, u""_s},
                                           FieldCase{"TitlesPadded", u"Név$Kód$$$$"_s, 2, u"$"_s, u"Kód"_s}),
                         CaseName());

// --- padding ---

struct PadCase {
    std::string name;
    bool left;
    QString text;
    int width;
    QChar fill;
    QString expected;
};

class PadTest : public ::testing::TestWithParam<PadCase>
{
};

TEST_P(PadTest, PadsAndCutsToWidth)
{
    const PadCase& c = GetParam();
    EXPECT_EQ(c.left ? PadLeft(c.text, c.width, c.fill) : PadRight(c.text, c.width, c.fill), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PadTest,
                         ::testing::Values(PadCase{"LeftZeros", true, u"7"_s, 2, u'0', u"07"_s},
                                           PadCase{"LeftCutsLeftPart", true, u"12345"_s, 3, u'0', u"345"_s},
                                           PadCase{"LeftExactWidth", true, u"12"_s, 2, u'0', u"12"_s},
                                           PadCase{"LeftEmptyText", true, u""_s, 3, u' ', u"   "_s},
                                           PadCase{"LeftZeroWidth", true, u"12"_s, 0, u'0', u""_s},
                                           PadCase{"LeftNegativeWidth", true, u"12"_s, -2, u'0', u""_s},
                                           PadCase{"RightCuts", false, u"abc"_s, 2, u' ', u"ab"_s},
                                           PadCase{"RightFills", false, u"ab"_s, 4, u'.', u"ab.."_s},
                                           PadCase{"RightZeroWidth", false, u"ab"_s, 0, u' ', u""_s},
                                           PadCase{"RightNegativeWidth", false, u"ab"_s, -1, u' ', u""_s}),
                         CaseName());

TEST(IndentTest, GivesTwoBlanksPerLevel)
{
    EXPECT_EQ(Indent(3), u"      "_s);
    EXPECT_EQ(Indent(0), u""_s);
    EXPECT_EQ(Indent(-2), u""_s);
}

// --- tests ---

struct NumericCase {
    std::string name;
    QString text;
    bool numeric;
};

class IsNumericTextTest : public ::testing::TestWithParam<NumericCase>
{
};

TEST_P(IsNumericTextTest, AcceptsDigitsCommasAndBlanks)
{
    EXPECT_EQ(IsNumericText(GetParam().text), GetParam().numeric);
}

INSTANTIATE_TEST_SUITE_P(Cases, IsNumericTextTest,
                         ::testing::Values(NumericCase{"Digits", u"007"_s, true},
                                           NumericCase{"ThousandsBlankDecimalComma", u"1 234 567,50"_s, true},
                                           NumericCase{"Negative", u"-12"_s, false},
                                           NumericCase{"DecimalPoint", u"12.5"_s, false},
                                           NumericCase{"Letter", u"12a"_s, false},
                                           NumericCase{"Empty", u""_s, false},
                                           NumericCase{"BlanksOnly", u"   "_s, false}),
                         CaseName());

struct TypeCase {
    std::string name;
    QString typeName;
    bool numeric;
};

class IsNumericTypeTest : public ::testing::TestWithParam<TypeCase>
{
};

TEST_P(IsNumericTypeTest, KnowsNumericTypeNames)
{
    EXPECT_EQ(IsNumericType(GetParam().typeName), GetParam().numeric);
}

INSTANTIATE_TEST_SUITE_P(Cases, IsNumericTypeTest,
                         ::testing::Values(TypeCase{"N", u"N"_s, true}, TypeCase{"LowerI", u"i"_s, true},
                                           TypeCase{"NumericPadded", u" numeric "_s, true},
                                           TypeCase{"IntUpper", u"INT"_s, true},
                                           TypeCase{"Integer", u"Integer"_s, false},
                                           TypeCase{"Character", u"C"_s, false},
                                           TypeCase{"Empty", u""_s, false}),
                         CaseName());

} // namespace
