/*
 * Runs table-driven checks of free functions on QString. A TEST_P body takes one row, calls the
 * function under test and compares the result with the row's expected value, so a new rule is
 * usually just a new row; two functions have plain tests instead. The rows fix conventions that
 * callers depend on: character positions and field numbers count from 1, and a position, field
 * number or width out of range gives 0 or an empty text instead of an error. Nothing is carried
 * over from one case to the next.
 */
#include "core/text/TextRoutines.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// --- blank test and trimming ---

struct BlankCase {
    // CaseName makes this part of the test's name, so within one table it must be unique,
    // non-empty and made of letters, digits and underscores.
    std::string name;
    QString text;
    bool blank;
    QString trimmed;
};

class BlankTest : public ::testing::TestWithParam<BlankCase> {};

// DefaultIfBlank uses the trimming only to decide: a text that is not blank comes back as it was,
// so " \ta b\r\n" keeps its outer blanks there while TrimText gives "a b".
TEST_P(BlankTest, TrimsBlanksAndControlCharacters)
{
    const BlankCase& c = GetParam();
    EXPECT_EQ(IsBlank(c.text), c.blank);
    EXPECT_EQ(TrimText(c.text), c.trimmed);
    EXPECT_EQ(DefaultIfBlank(c.text, QStringLiteral("alap")), c.blank ? QStringLiteral("alap") : c.text);
}

// QString::trimmed() would fail two of these rows, since it strips U+00A0 and keeps \x01.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlankTest,
    ::testing::Values(BlankCase{"Empty", QStringLiteral(""), true, QStringLiteral("")},
                      BlankCase{"Blanks", QStringLiteral("   "), true, QStringLiteral("")},
                      BlankCase{"ControlChars", QStringLiteral("\t\r\n\x01"), true, QStringLiteral("")},
                      BlankCase{"TextWithBlanksAround", QStringLiteral(" \ta b\r\n"), false,
                                QStringLiteral("a b")},
                      // A no-break space is a character of the page, not a blank.
                      BlankCase{"NoBreakSpace", QStringLiteral("\u00A0"), false, QStringLiteral("\u00A0")}),
    CaseName());

// --- searching and substituting ---

struct PosCase {
    std::string name;
    QString sub;
    QString text;
    // Counted from 1; 0 means not found.
    int pos;
};

class TextPosTest : public ::testing::TestWithParam<PosCase> {};

TEST_P(TextPosTest, FindsFirstOccurrence)
{
    EXPECT_EQ(TextPos(GetParam().sub, GetParam().text), GetParam().pos);
}

// "ca" starts at index 2 of "abca", so the position is 3. An empty sub counts as not found,
// although QString::indexOf() would find it at index 0, which would make the position 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextPosTest,
    ::testing::Values(PosCase{"AtStart", QStringLiteral("a"), QStringLiteral("abca"), 1},
                      PosCase{"Inside", QStringLiteral("ca"), QStringLiteral("abca"), 3},
                      PosCase{"Absent", QStringLiteral("x"), QStringLiteral("abc"), 0},
                      PosCase{"CaseSensitive", QStringLiteral("A"), QStringLiteral("abc"), 0},
                      PosCase{"EmptySub", QStringLiteral(""), QStringLiteral("abc"), 0},
                      PosCase{"LongerThanText", QStringLiteral("abcd"), QStringLiteral("abc"), 0}),
    CaseName());

struct ReplaceCase {
    std::string name;
    QString text;
    QString search;
    QString replacement;
    QString expected;
};

class ReplaceAllTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAllTest, ReplacesLeftToRight)
{
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(ReplaceAll(c.text, c.search, c.replacement), c.expected);
}

// The search goes on behind the inserted text. With "a" to "aa", "aaa" gives three pairs,
// "aaaaaa", where searching the insertions again would never end. "abab" becomes "baba", and the
// "ab" formed in its middle stays. Matches do not overlap, so "aaaa" holds two of "aa".
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceAllTest,
    ::testing::Values(ReplaceCase{"InsertedTextNotSearchedAgain", QStringLiteral("aaa"), QStringLiteral("a"),
                                  QStringLiteral("aa"), QStringLiteral("aaaaaa")},
                      ReplaceCase{"NonOverlapping", QStringLiteral("aaaa"), QStringLiteral("aa"),
                                  QStringLiteral("b"), QStringLiteral("bb")},
                      ReplaceCase{"ReplacementFormsNewMatch", QStringLiteral("abab"), QStringLiteral("ab"),
                                  QStringLiteral("ba"), QStringLiteral("baba")},
                      ReplaceCase{"EmptySearchUnchanged", QStringLiteral("abc"), QStringLiteral(""),
                                  QStringLiteral("x"), QStringLiteral("abc")},
                      ReplaceCase{"EmptyReplacementDeletes", QStringLiteral("a.b.c"), QStringLiteral("."),
                                  QStringLiteral(""), QStringLiteral("abc")},
                      ReplaceCase{"CaseSensitive", QStringLiteral("Aa"), QStringLiteral("a"),
                                  QStringLiteral("x"), QStringLiteral("Ax")}),
    CaseName());

struct TranslateCase {
    std::string name;
    QString text;
    QString from;
    QString to;
    QString expected;
};

class TranslateCharsTest : public ::testing::TestWithParam<TranslateCase> {};

// The character at index i of from becomes the one at index i of to, and each pair runs over the
// whole text before the next one starts.
TEST_P(TranslateCharsTest, ReplacesCharactersInOrder)
{
    const TranslateCase& c = GetParam();
    EXPECT_EQ(TranslateChars(c.text, c.from, c.to), c.expected);
}

// In the first row a to b turns "abc" into "bbc", then b to c gives "ccc"; a single pass with a
// lookup table would give "bcc". When to is shorter, the characters of from without a partner are
// left alone, not deleted.
INSTANTIATE_TEST_SUITE_P(
    Cases, TranslateCharsTest,
    ::testing::Values(TranslateCase{"EarlierStepFeedsLater", QStringLiteral("abc"), QStringLiteral("ab"),
                                    QStringLiteral("bc"), QStringLiteral("ccc")},
                      TranslateCase{"ShorterToStopsEarly", QStringLiteral("abc"), QStringLiteral("abc"),
                                    QStringLiteral("x"), QStringLiteral("xbc")},
                      TranslateCase{"Accents", QStringLiteral("árvíz"), QStringLiteral("áí"),
                                    QStringLiteral("ai"), QStringLiteral("arviz")}),
    CaseName());

TEST(CollapseSpacesTest, TrimsAndMakesRunsOfBlanksOne)
{
    EXPECT_EQ(CollapseSpaces(QStringLiteral("  Kiss   Péter  Pál ")), QStringLiteral("Kiss Péter Pál"));
    // The tab and the line end go with the trimming of the ends; the two inner blanks become one.
    EXPECT_EQ(CollapseSpaces(QStringLiteral("\ta  b\r\n")), QStringLiteral("a b"));
    EXPECT_EQ(CollapseSpaces(QStringLiteral("   ")), QStringLiteral(""));
}

struct CharCodeCase {
    std::string name;
    QString text;
    int position;
    // Unsigned, because a code such as 0xD5 would be negative in a signed char and the comparison
    // would fail.
    unsigned char code;
};

class CharCodeAtTest : public ::testing::TestWithParam<CharCodeCase> {};

// The position counts from 1. A character that the code page lacks gives '?', while a position
// outside the text gives 0, so the two cases can be told apart.
TEST_P(CharCodeAtTest, GivesWindows1250Byte)
{
    EXPECT_EQ(CharCodeAt(GetParam().text, GetParam().position), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Cases, CharCodeAtTest,
                         ::testing::Values(CharCodeCase{"Ascii", QStringLiteral("ABC"), 2, 'B'},
                                           CharCodeCase{"AccentedLetter", QStringLiteral("xŐ"), 2, 0xD5},
                                           CharCodeCase{"Euro", QStringLiteral("€"), 1, 0x80},
                                           CharCodeCase{"NotInPage", QStringLiteral("░"), 1, '?'},
                                           CharCodeCase{"BeyondEnd", QStringLiteral("A"), 2, 0},
                                           CharCodeCase{"PositionZero", QStringLiteral("A"), 0, 0},
                                           CharCodeCase{"EmptyText", QStringLiteral(""), 1, 0}),
                         CaseName());

struct FieldCase {
    std::string name;
    QString text;
    // Counted from 1; zero and negative numbers give an empty field.
    int n;
    QString separator;
    QString expected;
};

class FieldOfTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldOfTest, GivesNthField)
{
    const FieldCase& c = GetParam();
    EXPECT_EQ(FieldOf(c.text, c.n, c.separator), c.expected);
}

// Four separators make five fields: the first ends in a blank and the fifth is empty.
const QString iniLine = QStringLiteral("srv $$Bér_db$$sa$$titok$$");

// The separator is trimmed before the search but the field is not: " $$ " still finds "Bér_db",
// and "srv " keeps its blank. Adjacent separators enclose empty fields, so field 2 of "a$$$b" is
// empty. A field past the last one is empty too, so the result does not tell an empty field from
// an absent one.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldOfTest,
    ::testing::Values(
        FieldCase{"First", iniLine, 1, QStringLiteral("$$"), QStringLiteral("srv ")},
        FieldCase{"Second", iniLine, 2, QStringLiteral("$$"), QStringLiteral("Bér_db")},
        FieldCase{"Fourth", iniLine, 4, QStringLiteral("$$"), QStringLiteral("titok")},
        FieldCase{"AfterLastSeparator", iniLine, 5, QStringLiteral("$$"), QStringLiteral("")},
        FieldCase{"BeyondLast", iniLine, 6, QStringLiteral("$$"), QStringLiteral("")},
        FieldCase{"NZero", iniLine, 0, QStringLiteral("$$"), QStringLiteral("")},
        FieldCase{"NNegative", iniLine, -1, QStringLiteral("$$"), QStringLiteral("")},
        FieldCase{"SeparatorTrimmed", iniLine, 2, QStringLiteral(" $$ "), QStringLiteral("Bér_db")},
        FieldCase{"EmptyFieldBetween", QStringLiteral("a$$$b"), 2, QStringLiteral("$"), QStringLiteral("")},
        FieldCase{"NoSeparatorWholeText", QStringLiteral("abc"), 1, QStringLiteral("$"),
                  QStringLiteral("abc")},
        FieldCase{"NoSeparatorSecond", QStringLiteral("abc"), 2, QStringLiteral("$"), QStringLiteral("")},
        FieldCase{"TitlesPadded", QStringLiteral("Név$Kód$$$$"), 2, QStringLiteral("$"),
                  QStringLiteral("Kód")}),
    CaseName());

// --- padding ---

struct PadCase {
    std::string name;
    // Chooses the function under test: PadLeft when true, PadRight when false.
    bool left;
    QString text;
    int width;
    QChar fill;
    QString expected;
};

class PadTest : public ::testing::TestWithParam<PadCase> {};

TEST_P(PadTest, PadsAndCutsToWidth)
{
    const PadCase& c = GetParam();
    EXPECT_EQ(c.left ? PadLeft(c.text, c.width, c.fill) : PadRight(c.text, c.width, c.fill), c.expected);
}

// Both functions give exactly width characters, and cut on the side where they would fill: PadLeft
// keeps the end of the text ("12345" to 3 is "345"), PadRight the beginning ("abc" to 2 is "ab").
// A negative width counts as zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, PadTest,
    ::testing::Values(
        PadCase{"LeftZeros", true, QStringLiteral("7"), 2, u'0', QStringLiteral("07")},
        PadCase{"LeftCutsLeftPart", true, QStringLiteral("12345"), 3, u'0', QStringLiteral("345")},
        PadCase{"LeftExactWidth", true, QStringLiteral("12"), 2, u'0', QStringLiteral("12")},
        PadCase{"LeftEmptyText", true, QStringLiteral(""), 3, u' ', QStringLiteral("   ")},
        PadCase{"LeftZeroWidth", true, QStringLiteral("12"), 0, u'0', QStringLiteral("")},
        PadCase{"LeftNegativeWidth", true, QStringLiteral("12"), -2, u'0', QStringLiteral("")},
        PadCase{"RightCuts", false, QStringLiteral("abc"), 2, u' ', QStringLiteral("ab")},
        PadCase{"RightFills", false, QStringLiteral("ab"), 4, u'.', QStringLiteral("ab..")},
        PadCase{"RightZeroWidth", false, QStringLiteral("ab"), 0, u' ', QStringLiteral("")},
        PadCase{"RightNegativeWidth", false, QStringLiteral("ab"), -1, u' ', QStringLiteral("")}),
    CaseName());

TEST(IndentTest, GivesTwoBlanksPerLevel)
{
    EXPECT_EQ(Indent(3), QStringLiteral("      "));
    EXPECT_EQ(Indent(0), QStringLiteral(""));
    // A negative level counts as zero.
    EXPECT_EQ(Indent(-2), QStringLiteral(""));
}

// --- tests ---

struct NumericCase {
    std::string name;
    QString text;
    bool numeric;
};

class IsNumericTextTest : public ::testing::TestWithParam<NumericCase> {};

TEST_P(IsNumericTextTest, AcceptsDigitsCommasAndBlanks)
{
    EXPECT_EQ(IsNumericText(GetParam().text), GetParam().numeric);
}

INSTANTIATE_TEST_SUITE_P(Cases, IsNumericTextTest,
                         ::testing::Values(NumericCase{"Digits", QStringLiteral("007"), true},
                                           NumericCase{"ThousandsBlankDecimalComma",
                                                       QStringLiteral("1 234 567,50"), true},
                                           NumericCase{"Negative", QStringLiteral("-12"), false},
                                           NumericCase{"DecimalPoint", QStringLiteral("12.5"), false},
                                           NumericCase{"Letter", QStringLiteral("12a"), false},
                                           NumericCase{"Empty", QStringLiteral(""), false},
                                           NumericCase{"BlanksOnly", QStringLiteral("   "), false}),
                         CaseName());

struct TypeCase {
    std::string name;
    QString typeName;
    bool numeric;
};

class IsNumericTypeTest : public ::testing::TestWithParam<TypeCase> {};

// The name is compared whole, after trimming and without regard to case: " numeric " and "i"
// match, but "Integer" does not, although it begins with the accepted "INT".
TEST_P(IsNumericTypeTest, KnowsNumericTypeNames)
{
    EXPECT_EQ(IsNumericType(GetParam().typeName), GetParam().numeric);
}

INSTANTIATE_TEST_SUITE_P(Cases, IsNumericTypeTest,
                         ::testing::Values(TypeCase{"N", QStringLiteral("N"), true},
                                           TypeCase{"LowerI", QStringLiteral("i"), true},
                                           TypeCase{"NumericPadded", QStringLiteral(" numeric "), true},
                                           TypeCase{"IntUpper", QStringLiteral("INT"), true},
                                           TypeCase{"Integer", QStringLiteral("Integer"), false},
                                           TypeCase{"Character", QStringLiteral("C"), false},
                                           TypeCase{"Empty", QStringLiteral(""), false}),
                         CaseName());

} // namespace
