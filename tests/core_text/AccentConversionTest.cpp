#include "core/text/AccentConversion.h"

#include "platform/text/CodePage.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

QByteArray bytes(std::initializer_list<unsigned char> list)
{
    QByteArray result;
    for (const unsigned char b : list)
        result.append(char(b));
    return result;
}

struct ByteCase {
    std::string name;
    QByteArray dos;
    QByteArray win;
};

class DosToWinAccentsTest : public ::testing::TestWithParam<ByteCase> {};

TEST_P(DosToWinAccentsTest, ConvertsBytes)
{
    EXPECT_EQ(DosToWinAccents(GetParam().dos), GetParam().win);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DosToWinAccentsTest,
    ::testing::Values(
        ByteCase{"Empty", {}, {}},
        ByteCase{"OAndUDoubleAcuteCapitals", bytes({0x8A, 0xEB}), bytes({0xD5, 0xDB})},
        ByteCase{"AllLettersInTableOrder",
                 bytes({0xA0, 0xB5, 0xA3, 0xE9, 0x82, 0x90, 0xA1, 0xD6, 0xA2, 0xE0, 0x94, 0x99, 0x8B, 0x8A,
                        0x81, 0x9A, 0xFB, 0xEB}),
                 bytes({0xE1, 0xC1, 0xFA, 0xDA, 0xE9, 0xC9, 0xED, 0xCD, 0xF3, 0xD3, 0xF6, 0xD6, 0xF5, 0xD5,
                        0xFC, 0xDC, 0xFB, 0xDB})},
        // é becomes E9, the 852 byte of Ú, and Ö becomes D6, the 852 byte of Í: neither is converted again.
        ByteCase{"ProducedBytesNotConvertedAgain", bytes({0x82, 0xE9, 0x99, 0xD6}),
                 bytes({0xE9, 0xDA, 0xD6, 0xCD})},
        ByteCase{"RepeatedLetters", bytes({0xA0, 'x', 0xA0, 0xA0}), bytes({0xE1, 'x', 0xE1, 0xE1})},
        // ASCII, 852's Ä (8E) and box drawing (C9) are not Hungarian letters and stay.
        ByteCase{"OtherBytesStay", bytes({'K', 'o', 0x8E, 0xC9, 0x00, '\n'}),
                 bytes({'K', 'o', 0x8E, 0xC9, 0x00, '\n'})}),
    CaseName());

// The conversion agrees with the full code-page tables for every Hungarian accented letter.
TEST(DosToWinAccentsTest, AgreesWithCodePageTables)
{
    const QString letters = QStringLiteral("áÁéÉíÍóÓöÖőŐúÚüÜűŰ");
    EXPECT_EQ(DosToWinAccents(CodePage::dos852().encode(letters)), CodePage::windows1250().encode(letters));
}

} // namespace
