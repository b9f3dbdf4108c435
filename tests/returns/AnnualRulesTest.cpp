/*
 * Checks the catalogue of return lines in zrk_ado_gyf: types and lines are read in a fixed order,
 * a rule is stored for one line, and the 2022 rules are copied onto 2023. The database tests start
 * from the rows SetUp inserts, act through the fixture's rules object and read the stored text
 * back by id. The mapping of line numbers is checked alone, without a database.
 */
#include "returns/annual/AnnualRules.h"
#include "platform/data/DbError.h"
#include "tests/returns/FormsFixture.h"

#include <gtest/gtest.h>

namespace {

using returns::AnnualRules;

class AnnualRulesTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        // The session is set up first because the inserts need it. Among the 2023 rows 'régi' is a
        // rule the take-over replaces and 'marad' one it leaves.
        SessionFixture::SetUp();
        // Two types in 2022 and 2023; a 2022 rule of one character and an empty one; two 2022 lines that
        // both become line 21 of 2023.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_ado_gyf (id, ev, tipus, sor, sorrend, megjelen_sor, szoveg, m1_kell, ho_kell, "
            "gyujtes) VALUES "
            "(1, 2022, 'M30', 1, 1, '1.', 'Bér', 'I', 'N', 'j(1000..1999)'), "
            "(2, 2022, 'M30', 9921, 2, '21.', 'Egyéb', 'N', 'N', 'k(''x'')'), "
            "(3, 2022, 'M30', 5, 3, '5.', 'Rövid', 'N', 'N', 'a'), "
            "(4, 2022, 'M30', 6, 4, '6.', 'Üres', 'N', 'N', NULL), "
            "(5, 2022, 'M29', 21, 1, '21.', 'Másik', 'N', 'N', 'm29 előírás'), "
            "(11, 2023, 'M30', 1, 20, '1.', 'Bér', 'I', 'I', 'régi'), "
            "(12, 2023, 'M30', 21, 10, '21.', 'Egyéb', 'N', 'N', 'régi'), "
            "(13, 2023, 'M30', 5, 30, '5.', 'Rövid', 'N', 'N', 'marad'), "
            "(14, 2023, 'M30', 6, 40, '6.', 'Üres', 'N', 'N', 'marad'), "
            "(15, 2023, 'M29', 21, 1, '21.', 'Másik', 'N', 'N', 'régi'), "
            "(16, 2024, 'M30', 1, 1, '1.', 'Bér', 'I', 'N', 'jövő')"));
    }
    // Reads the table directly, so a check of storeRule or takeOver2022 does not depend on what
    // lines returns.
    QString rule(int id)
    {
        return instanceValue(QStringLiteral("SELECT gyujtes FROM zrk_ado_gyf WHERE id = %1").arg(id))
            .toString();
    }
    // GoogleTest constructs the fixture before it calls SetUp, so this member is given the
    // connection before the session is set up and the rows exist.
    AnnualRules rules{dm().adoPeldany};
};

TEST_F(AnnualRulesTest, TheCatalogueListsTypesDescendingAndLinesInDisplayOrder)
{
    EXPECT_EQ(rules.types(), (QStringList{QStringLiteral("M30"), QStringLiteral("M29")}));
    const QList<returns::CatalogueLine> lines = rules.lines(2023, QStringLiteral("M30"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(0).line, 21);
    EXPECT_EQ(lines.at(1).line, 1);
    EXPECT_EQ(lines.at(1).takes[0], QStringLiteral("I"));
    EXPECT_EQ(lines.at(1).takesMonths, QStringLiteral("I"));
    EXPECT_EQ(lines.at(1).rule, QStringLiteral("régi"));
    EXPECT_TRUE(rules.lines(2021, QStringLiteral("M30")).isEmpty());
}

TEST_F(AnnualRulesTest, ARuleIsStoredTrimmedWithItsQuotesAndATooLongOneIsRefused)
{
    rules.storeRule(11, QStringLiteral("  o1 = 'x' + \"y\"  "));
    EXPECT_EQ(rule(11), QStringLiteral("o1 = 'x' + \"y\""));
    // A rule of 301 characters is refused whole: the text stored before stays, neither cut nor
    // cleared.
    EXPECT_THROW(rules.storeRule(11, QString(301, QLatin1Char('x'))), platform::DbError);
    EXPECT_EQ(rule(11), QStringLiteral("o1 = 'x' + \"y\""));
}

TEST_F(AnnualRulesTest, TheTakeOverCopiesTheLongerRulesOf2022OntoTheSameLinesOf2023)
{
    rules.takeOver2022();
    EXPECT_EQ(rule(11), QStringLiteral("j(1000..1999)"));
    // 2022's line 9921 (M30) and line 21 (M29) both give line 21 of every 2023 type; read by line, the
    // later line's text stays.
    EXPECT_EQ(rule(12), QStringLiteral("k('x')"));
    EXPECT_EQ(rule(15), QStringLiteral("k('x')"));
    EXPECT_EQ(rule(13), QStringLiteral("marad"));
    EXPECT_EQ(rule(14), QStringLiteral("marad"));
    EXPECT_EQ(rule(16), QStringLiteral("jövő"));
    EXPECT_EQ(rule(1), QStringLiteral("j(1000..1999)"));
}

TEST(AnnualRulesLines, TheFourHighNumbersOf2022BecomeTheirLinesOf2023)
{
    // 9919 lies among the mapped numbers but has no mapping of its own, so like 18 it comes back
    // unchanged.
    const std::pair<int, int> cases[] = {{9918, 18}, {9920, 20},   {9921, 21},
                                         {9922, 22}, {9919, 9919}, {18, 18}};
    for (const auto& [from, to] : cases)
        EXPECT_EQ(AnnualRules::targetLine(from), to) << from;
}

} // namespace
