/*
 * Checks how Dialect removes the N prefix of string literals, with the same result for both
 * engines, and which names it accepts as identifiers. No database is opened.
 */
#include "platform/data/Dialect.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using platform::Dialect;
using platform::Engine;

struct AdaptCase {
    const char* name;
    const char* in;
    const char* out;
};

class AdaptSql : public ::testing::TestWithParam<AdaptCase> {};

TEST_P(AdaptSql, DropsTheNationalPrefixOnlyBeforeLiterals)
{
    for (Engine e : {Engine::Sqlite, Engine::Postgres}) {
        const auto d = Dialect::create(e);
        EXPECT_EQ(d->adaptSql(QString::fromUtf8(GetParam().in)), QString::fromUtf8(GetParam().out));
    }
}

// Only an N that starts a literal goes. In 'AN''N''B' the doubled quotes are escaped ones, so each
// N there is content; in szin' the n ends an identifier; in "N'x" it stands inside a quoted name.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdaptSql,
    ::testing::Values(AdaptCase{"plain", "SELECT 1", "SELECT 1"},
                      AdaptCase{"literal", "WHERE nev = N'Kiss'", "WHERE nev = 'Kiss'"},
                      AdaptCase{"lowercase", "VALUES (n'a', N'b')", "VALUES ('a', 'b')"},
                      AdaptCase{"insideLiteral", "WHERE x = 'AN''N''B'", "WHERE x = 'AN''N''B'"},
                      AdaptCase{"identifierEndingInN", "SELECT szin'", "SELECT szin'"},
                      AdaptCase{"quotedIdentifier", "SELECT \"N'x\" FROM t", "SELECT \"N'x\" FROM t"},
                      AdaptCase{"afterParen", "IN(N'a',N'b')", "IN('a','b')"}),
    CaseName());

TEST(Dialect, SafeIdentifiers)
{
    // Letters, underscore and hyphen pass, while a semicolon, a path such as ../x and an empty
    // name do not.
    EXPECT_TRUE(Dialect::isSafeIdentifier(QStringLiteral("ZRK_Quvex")));
    EXPECT_TRUE(Dialect::isSafeIdentifier(QStringLiteral("Vav-Adaroz")));
    EXPECT_FALSE(Dialect::isSafeIdentifier(QStringLiteral("a;drop")));
    EXPECT_FALSE(Dialect::isSafeIdentifier(QStringLiteral("../x")));
    EXPECT_FALSE(Dialect::isSafeIdentifier(QString()));
    // Anchored at the true end: a final line feed is no part of a name.
    EXPECT_FALSE(Dialect::isSafeIdentifier(QStringLiteral("ZRK_Demo\n")));
    EXPECT_FALSE(Dialect::isSafeIdentifier(QStringLiteral("\nZRK_Demo")));
}
