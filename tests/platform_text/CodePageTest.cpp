/*
 * Checks the conversion between Unicode text and two single-byte code pages, Windows-1250 and DOS
 * 852. One table pins the exact bytes of the Hungarian letters, a second group runs over all 256
 * bytes of each page, and the rest covers characters that a page lacks. Encoding writes '?' for
 * those, while decoding an undefined byte gives U+FFFD.
 */
#include "platform/text/CodePage.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// One letter with its byte in each page. The name only labels the test case.
struct HungarianLetter {
    const char* name;
    char16_t letter;
    unsigned char windows1250;
    unsigned char dos852;
};

// The same byte can stand for different letters: 0xD6 is Ö in Windows-1250 but Í in 852. Data read
// with the wrong page therefore still gives letters, just not the right ones.
const HungarianLetter hungarianLetters[] = {
    {"a_acute", u'á', 0xE1, 0xA0},        {"A_acute", u'Á', 0xC1, 0xB5},
    {"e_acute", u'é', 0xE9, 0x82},        {"E_acute", u'É', 0xC9, 0x90},
    {"i_acute", u'í', 0xED, 0xA1},        {"I_acute", u'Í', 0xCD, 0xD6},
    {"o_acute", u'ó', 0xF3, 0xA2},        {"O_acute", u'Ó', 0xD3, 0xE0},
    {"o_umlaut", u'ö', 0xF6, 0x94},       {"O_umlaut", u'Ö', 0xD6, 0x99},
    {"o_double_acute", u'ő', 0xF5, 0x8B}, {"O_double_acute", u'Ő', 0xD5, 0x8A},
    {"u_acute", u'ú', 0xFA, 0xA3},        {"U_acute", u'Ú', 0xDA, 0xE9},
    {"u_umlaut", u'ü', 0xFC, 0x81},       {"U_umlaut", u'Ü', 0xDC, 0x9A},
    {"u_double_acute", u'ű', 0xFB, 0xFB}, {"U_double_acute", u'Ű', 0xDB, 0xEB},
};

class HungarianLetterTest : public ::testing::TestWithParam<HungarianLetter> {};

// For ő the text encodes to 0xF5 and 0x8B, each decodes back to ő, and recode turns one byte into
// the other in both directions.
TEST_P(HungarianLetterTest, EncodesToItsByteAndDecodesBackInBothPages)
{
    const HungarianLetter& c = GetParam();
    const QString letter(QChar(c.letter));

    const QByteArray win = CodePage::windows1250().encode(letter);
    // Comparing with a one-byte array checks the length as well as the value.
    EXPECT_EQ(win, QByteArray(1, char(c.windows1250)));
    EXPECT_EQ(CodePage::windows1250().decode(win), letter);

    const QByteArray dos = CodePage::dos852().encode(letter);
    EXPECT_EQ(dos, QByteArray(1, char(c.dos852)));
    EXPECT_EQ(CodePage::dos852().decode(dos), letter);

    EXPECT_EQ(CodePage::recode(dos, CodePage::dos852(), CodePage::windows1250()), win);
    EXPECT_EQ(CodePage::recode(win, CodePage::windows1250(), CodePage::dos852()), dos);
}

INSTANTIATE_TEST_SUITE_P(AllAccentedLetters, HungarianLetterTest, ::testing::ValuesIn(hungarianLetters),
                         CaseName());

struct PageCase {
    const char* name;
    // The address is taken when the cases are set up and used when they run, so the page functions
    // must return references to objects that live that long.
    const CodePage* page;
    // The exact number of bytes without a character, so that a gap or an extra entry in a table
    // shows up as a wrong count.
    int undefinedBytes;
};

class CodePageTableTest : public ::testing::TestWithParam<PageCase> {};

// Every defined byte decodes to a character that encodes back to the same byte, so no two bytes share
// a character; undefined bytes read as U+FFFD and cannot be written.
TEST_P(CodePageTableTest, EveryDefinedByteRoundTrips)
{
    const CodePage& page = *GetParam().page;
    int undefined = 0;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int byte = 0; byte < 256; ++byte) {
        const QChar ch = page.charOf(static_cast<unsigned char>(byte));
        if (ch == QChar(CodePage::undefinedChar)) {
            ++undefined;
            // The replacement character has no byte of its own and is written as '?', like other
            // characters the page lacks.
            EXPECT_EQ(page.byteOf(ch), '?');
            continue;
        }
        // Where char is signed, 0xE1 comes back as -31, so it is cast before being compared with
        // 225.
        EXPECT_EQ(static_cast<unsigned char>(page.byteOf(ch)), byte) << "byte " << byte;
    }
    EXPECT_EQ(undefined, GetParam().undefinedBytes);
}

TEST_P(CodePageTableTest, AsciiPassesUnchanged)
{
    const CodePage& page = *GetParam().page;
    const QByteArray ascii = "Kifizetes 2024.01.31; N'x' \t\r\n~";
    EXPECT_EQ(page.encode(QString::fromLatin1(ascii)), ascii);
    EXPECT_EQ(page.decode(ascii), QString::fromLatin1(ascii));
}

// Each of these letters is one UTF-16 unit and must become one byte, hence the equal sizes. The
// text has no question mark, so one in the bytes would mean a lost letter.
TEST_P(CodePageTableTest, WholeHungarianTextRoundTrips)
{
    const CodePage& page = *GetParam().page;
    const QString text = QStringLiteral("ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP árvíztűrő tükörfúrógép");
    const QByteArray bytes = page.encode(text);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_FALSE(bytes.contains('?'));
    EXPECT_EQ(page.decode(bytes), text);
}

INSTANTIATE_TEST_SUITE_P(BothPages, CodePageTableTest,
                         ::testing::Values(PageCase{"Windows1250", &CodePage::windows1250(), 5},
                                           PageCase{"Dos852", &CodePage::dos852(), 0}),
                         CaseName());

struct MissingCharCase {
    const char* name;
    const CodePage* page;
    QString text;
    QByteArray expected;
};

class MissingCharTest : public ::testing::TestWithParam<MissingCharCase> {};

// One '?' replaces each missing character, not each UTF-16 unit: "a😀b" has four units but gives
// the three bytes "a?b". A surrogate without its partner also counts as one character.
TEST_P(MissingCharTest, BecomesQuestionMark)
{
    EXPECT_EQ(GetParam().page->encode(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingCharTest,
    ::testing::Values(
        // õ and û are the Latin-1 look-alikes of ő and ű that Hungarian text often carries by mistake.
        MissingCharCase{"LatinOTildeIn1250", &CodePage::windows1250(), QStringLiteral("õ"), "?"},
        MissingCharCase{"LatinUCircumflexIn852", &CodePage::dos852(), QStringLiteral("û"), "?"},
        MissingCharCase{"EuroIn852", &CodePage::dos852(), QStringLiteral("10 €"), "10 ?"},
        MissingCharCase{"BoxDrawingIn1250", &CodePage::windows1250(), QStringLiteral("a░b"), "a?b"},
        MissingCharCase{"CyrillicIn1250", &CodePage::windows1250(), QStringLiteral("Жx"), "?x"},
        MissingCharCase{"SurrogatePairIsOneChar", &CodePage::windows1250(), QStringLiteral("a😀b"), "a?b"},
        MissingCharCase{"LoneSurrogate", &CodePage::dos852(), QString(QChar(0xD800)) + u'a', "?a"},
        MissingCharCase{"ReplacementChar", &CodePage::windows1250(), QString(QChar(0xFFFD)), "?"}),
    CaseName());

TEST(CodePageTest, UndefinedWindows1250BytesReadAsReplacementChar)
{
    // These are the five bytes counted as undefined for Windows-1250 above, and each one gives its
    // own U+FFFD.
    const QByteArray bytes("\x81\x83\x88\x90\x98", 5);
    EXPECT_EQ(CodePage::windows1250().decode(bytes), QString(5, QChar(CodePage::undefinedChar)));
}

// A byte without a counterpart becomes a single '?', so the length stays the same and later
// characters keep their positions.
TEST(CodePageTest, RecodeMarksWhatTheTargetLacks)
{
    // 852: "Ő", box corner, "é"; the corner has no Windows-1250 byte.
    EXPECT_EQ(CodePage::recode(QByteArray("\x8A\xC9\x82", 3), CodePage::dos852(), CodePage::windows1250()),
              QByteArray("\xD5?\xE9", 3));
    // 1250: "€" has no 852 byte.
    EXPECT_EQ(CodePage::recode(QByteArray("\x80\xE1", 2), CodePage::windows1250(), CodePage::dos852()),
              QByteArray("?\xA0", 2));
}

TEST(CodePageTest, DecodeDos852ReadsOlderDataFiles)
{
    // The letter b is written as \x62 because a hex escape takes in every hex digit that follows,
    // so \xEBb would be read as one escape. The seven bytes are Ő, r, ö, s, a blank, Ű and b.
    EXPECT_EQ(DecodeDos852(QByteArray("\x8A\x72\x94\x73 \xEB\x62", 7)), QStringLiteral("Őrös Űb"));
}

} // namespace
