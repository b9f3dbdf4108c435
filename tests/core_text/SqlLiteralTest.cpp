#include "core/text/SqlLiteral.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

struct LiteralCase {
    std::string name;
    QString text;
    QString trimmed;   // QuoteSqlText and SqlLiteral
    QString untrimmed; // QuoteSqlTextUntrimmed
};

class SqlLiteralTest : public ::testing::TestWithParam<LiteralCase>
{
};

TEST_P(SqlLiteralTest, QuotesAsNationalLiteral)
{
    const LiteralCase& c = GetParam();
    EXPECT_EQ(QuoteSqlText(c.text), c.trimmed);
    EXPECT_EQ(SqlLiteral(c.text), c.trimmed);
    EXPECT_EQ(QuoteSqlTextUntrimmed(c.text), c.untrimmed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqlLiteralTest,
    ::testing::Values(LiteralCase{"Empty", u""_s, u"Null"_s, u"Null"_s},
                      LiteralCase{"BlanksOnly", u"   "_s, u"Null"_s, u"Null"_s},
                      LiteralCase{"ControlCharsOnly", u"\t\r\n"_s, u"Null"_s, u"Null"_s},
                      LiteralCase{"PlainText", u"Kovács"_s, u"N'Kovács'"_s, u"N'Kovács'"_s},
                      LiteralCase{"ApostropheWithBlanksAround", u" a'b "_s, u"N'a''b'"_s, u"N' a''b '"_s},
                      LiteralCase{"TrimsTabsAndLineBreaks", u"\tx\r\n"_s, u"N'x'"_s, u"N'\tx\r\n'"_s},
                      // A doubled apostrophe is taken as already quoted: it is stored as one apostrophe.
                      LiteralCase{"AdjacentPairStoredOnce", u"a''b"_s, u"N'a''b'"_s, u"N'a''b'"_s},
                      LiteralCase{"ThreeApostrophes", u"a'''b"_s, u"N'a''''b'"_s, u"N'a''''b'"_s},
                      LiteralCase{"OnlyApostrophe", u"'"_s, u"N''''"_s, u"N''''"_s},
                      LiteralCase{"InjectionAttempt", u"x'; DROP TABLE zrk_user; --"_s,
                                  u"N'x''; DROP TABLE zrk_user; --'"_s,
                                  u"N'x''; DROP TABLE zrk_user; --'"_s}),
    CaseName());

} // namespace
