/*
 * Checks how text becomes a literal for an SQL statement: the form N'...' with apostrophes
 * doubled, or the bare word Null when the text holds nothing but blanks or control characters.
 * QuoteSqlText and SqlLiteral trim the text and must agree, so they share one expected column,
 * while QuoteSqlTextUntrimmed keeps the outer characters.
 */
#include "core/text/SqlLiteral.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct LiteralCase {
    std::string name;
    QString text;
    QString trimmed;   // QuoteSqlText and SqlLiteral
    QString untrimmed; // QuoteSqlTextUntrimmed
};

class SqlLiteralTest : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(SqlLiteralTest, QuotesAsNationalLiteral)
{
    const LiteralCase& c = GetParam();
    EXPECT_EQ(QuoteSqlText(c.text), c.trimmed);
    EXPECT_EQ(SqlLiteral(c.text), c.trimmed);
    EXPECT_EQ(QuoteSqlTextUntrimmed(c.text), c.untrimmed);
}

// A pair of apostrophes passes through and a single one is doubled, so a'b and a''b give the same
// literal. In a run of three the pair stays and the third is doubled, which makes four. Blank text
// becomes Null in the untrimmed form too, so that form does not preserve text made of blanks
// alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlLiteralTest,
    ::testing::Values(
        LiteralCase{"Empty", QStringLiteral(""), QStringLiteral("Null"), QStringLiteral("Null")},
        LiteralCase{"BlanksOnly", QStringLiteral("   "), QStringLiteral("Null"), QStringLiteral("Null")},
        LiteralCase{"ControlCharsOnly", QStringLiteral("\t\r\n"), QStringLiteral("Null"),
                    QStringLiteral("Null")},
        LiteralCase{"PlainText", QStringLiteral("Kovács"), QStringLiteral("N'Kovács'"),
                    QStringLiteral("N'Kovács'")},
        LiteralCase{"ApostropheWithBlanksAround", QStringLiteral(" a'b "), QStringLiteral("N'a''b'"),
                    QStringLiteral("N' a''b '")},
        LiteralCase{"TrimsTabsAndLineBreaks", QStringLiteral("\tx\r\n"), QStringLiteral("N'x'"),
                    QStringLiteral("N'\tx\r\n'")},
        // A doubled apostrophe is taken as already quoted: it is stored as one apostrophe.
        LiteralCase{"AdjacentPairStoredOnce", QStringLiteral("a''b"), QStringLiteral("N'a''b'"),
                    QStringLiteral("N'a''b'")},
        LiteralCase{"ThreeApostrophes", QStringLiteral("a'''b"), QStringLiteral("N'a''''b'"),
                    QStringLiteral("N'a''''b'")},
        LiteralCase{"OnlyApostrophe", QStringLiteral("'"), QStringLiteral("N''''"), QStringLiteral("N''''")},
        LiteralCase{"InjectionAttempt", QStringLiteral("x'; DROP TABLE zrk_user; --"),
                    QStringLiteral("N'x''; DROP TABLE zrk_user; --'"),
                    QStringLiteral("N'x''; DROP TABLE zrk_user; --'")}),
    CaseName());

} // namespace
