/*
 * Checks a table of filter operators with ten rows and three columns: the operator in column 1 and
 * its two names in columns 2 and 3. OperatorLookup translates between columns, OperatorIndex finds
 * an operator's row and OperatorCell reads a single cell. Rows and columns count from 1, but
 * OperatorIndex counts from 0. The table is shared by the whole program, so a test that changes a
 * row must call BuildOperatorTable before it ends.
 */
#include "core/ui/FilterOperators.h"

#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

struct LookupCase {
    const char* name;
    const char* text;
    // The text is searched for in columnA and the answer is taken from columnB of the same row.
    int columnA;
    int columnB;
    const char* expected;
};

class OperatorLookupTest : public ::testing::TestWithParam<LookupCase> {};

struct IndexCase {
    const char* name;
    const char* op;
    int expected;
};

class OperatorIndexTest : public ::testing::TestWithParam<IndexCase> {};

} // namespace

TEST_P(OperatorLookupTest, FindsColumnBOfTheLastMatchingRow)
{
    const LookupCase& c = GetParam();
    EXPECT_EQ(OperatorLookup(QString::fromLatin1(c.text), c.columnA, c.columnB),
              QString::fromLatin1(c.expected));
}

// A failed lookup gives one blank, not an empty text, whether the text is unknown or the searched
// column does not exist.
INSTANTIATE_TEST_SUITE_P(
    Cases, OperatorLookupTest,
    ::testing::Values(LookupCase{"DisplayNameToOperator", "between din", 2, 1, "between_d"},
                      LookupCase{"SecondNameToOperator", "between din", 3, 1, "between_d"},
                      LookupCase{"OperatorToSecondName", "not like", 1, 3, "not like2"},
                      LookupCase{"EqualsDisplayName", "=1", 2, 1, "="},
                      LookupCase{"UnknownTextIsABlank", "<>", 1, 2, " "},
                      LookupCase{"ColumnOutsideTheTableIsABlank", "=", 4, 1, " "}),
    CaseName());

TEST_P(OperatorIndexTest, GivesTheZeroBasedRow)
{
    EXPECT_EQ(OperatorIndex(QString::fromLatin1(GetParam().op)), GetParam().expected);
}

// "not like" stands in row 9, hence 8. An unknown operator gives 0, the same as "=", so the index
// alone does not show that the search failed.
INSTANTIATE_TEST_SUITE_P(Cases, OperatorIndexTest,
                         ::testing::Values(IndexCase{"Equals", "=", 0}, IndexCase{"Unknown", "<>", 0},
                                           IndexCase{"NotLike", "not like", 8}, IndexCase{"Less", "<", 1},
                                           IndexCase{"BetweenDates", "between_d", 9}),
                         CaseName());

TEST(FilterOperatorTable, CellsOfTheTenRows)
{
    EXPECT_EQ(OperatorCell(1, 1), QStringLiteral("="));
    EXPECT_EQ(OperatorCell(6, 2), QStringLiteral("!=1"));
    EXPECT_EQ(OperatorCell(7, 3), QStringLiteral("between2"));
    EXPECT_EQ(OperatorCell(10, 2), QStringLiteral("between din"));
    // Outside the table a cell is empty, unlike the single blank of a failed lookup.
    EXPECT_TRUE(OperatorCell(0, 1).isEmpty());
    EXPECT_TRUE(OperatorCell(11, 1).isEmpty());
    EXPECT_TRUE(OperatorCell(1, 4).isEmpty());
}

TEST(FilterOperatorTable, TheLastOfTwoMatchingRowsWinsAndBuildRestoresTheTable)
{
    // Rows 1 and 2 now both hold "<". The later one wins, so the lookup gives "<1" from row 2 and
    // not "kisebb" from row 1.
    SetOperatorRow(1, QStringLiteral("<"), QStringLiteral("kisebb"), QStringLiteral("kisebb2"));
    EXPECT_EQ(OperatorIndex(QStringLiteral("<")), 1);
    EXPECT_EQ(OperatorLookup(QStringLiteral("<"), 1, 2), QStringLiteral("<1"));
    EXPECT_EQ(OperatorIndex(QStringLiteral("=")), 0); // no row matches any more
    // The checks above are EXPECTs, so this line is reached even when one of them fails.
    BuildOperatorTable();
    EXPECT_EQ(OperatorCell(1, 1), QStringLiteral("="));
}
