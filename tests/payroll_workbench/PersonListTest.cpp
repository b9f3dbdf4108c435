/*
 * Checks which persons a PersonList shows and in what order, and which start arguments are
 * accepted to narrow it. The fixture writes four rows to zrk_kszt; a test then sets a selection or
 * runs a search, and listed() runs the list's query and returns the personnel numbers in row
 * order, so the comparisons cover order as well as content. The later tests hand texts to
 * StartArgument::parse, whose result holds a condition, a refusal text or neither. One test joins
 * the two halves by putting a parsed condition into setSelection. The list tests share the four
 * rows, so changing a row can shift several expected lists.
 */
#include "payroll/workbench/PersonList.h"
#include "payroll/time/PersonRanges.h"
#include "payroll/workbench/StartArgument.h"
#include "platform/data/Query.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

using payroll::PersonList;
using payroll::PersonSelection;
using payroll::StartArgument;

namespace {

class PersonListTest : public testsupport::SessionFixture {
protected:
    // The rows differ where the rules under test differ: 102 is in unit 2, 104 has bszamf 99, and
    // 102 and 103 have a real exit date while the others carry 9999-12-31.
    void SetUp() override
    {
        SessionFixture::SetUp();
        // number, name, tax id, TAJ, unit, bszamf, exit date
        person(1, 101, QStringLiteral("Ács Péter"), QStringLiteral("8123456789"), QStringLiteral("111111111"),
               1, 0, QStringLiteral("9999-12-31"));
        person(2, 102, QStringLiteral("Zöld Anna"), QStringLiteral("8000000002"), QStringLiteral("222222222"),
               2, 0, QStringLiteral("2024-01-31"));
        person(3, 103, QStringLiteral("Éles Ödön"), QStringLiteral("8000000003"), QStringLiteral("333333333"),
               1, 0, QStringLiteral("2024-02-29"));
        // With bszamf 99 this row is outside the fixed limit, so 104 turns up in a result just
        // where that limit has been lifted.
        person(4, 104, QStringLiteral("Bodó Béla"), QStringLiteral("8000000004"), QStringLiteral("444444444"),
               1, 99, QStringLiteral("9999-12-31"));
    }
    void person(int id, int number, const QString& name, const QString& taxId, const QString& taj, int unit,
                int bszamf, const QString& exit)
    {
        // The texts are pasted between quotes, so a name passed in here must not contain an
        // apostrophe.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, adosz, tajsz, szerv, bszamf, kilep) "
                           "VALUES (%1, %2, '%3', '%4', '%5', %6, %7, '%8')")
                .arg(id)
                .arg(number)
                .arg(name, taxId, taj)
                .arg(unit)
                .arg(bszamf)
                .arg(exit));
    }
    // Opens a new query on each call, so the result reflects the selection at that moment and a
    // test can call it again after changing the list.
    QList<int> listed(const PersonList& list)
    {
        platform::Query q(dm().adoPeldany);
        list.open(q);
        QList<int> numbers;
        for (q.first(); !q.eof(); q.next())
            numbers << q[QStringLiteral("szemely")].asInt();
        return numbers;
    }
};

TEST_F(PersonListTest, ListsPersonsBelowTheFixedLimitWithinTheUnitRestriction)
{
    PersonList list(dm().adoPeldany);
    EXPECT_EQ(listed(list), (QList<int>{101, 102, 103}));
    // 102 is the one listed person in unit 2, so it alone drops out.
    list.setUnitOneOnly(true);
    EXPECT_EQ(listed(list), (QList<int>{101, 103}));
}

// The range filter's condition replaces the fixed limit as well; the unit restriction stays, and the
// next ordinary selection brings the limit back.
TEST_F(PersonListTest, RangeSelectionReplacesTheFixedLimit)
{
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET kifh = 0"));
    PersonList list(dm().adoPeldany);
    payroll::PersonSelection ranges;
    // The first pair spans numbers 102 to 104. 102 is still missing from the result, because its
    // unit is 2 and the second pair asks for 1 to 1. 104 appears although its bszamf is 99.
    ranges.condition =
        payroll::PersonRanges::condition({QStringLiteral("102"), QStringLiteral("104"), QStringLiteral("1"),
                                          QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")});
    list.setRangeSelection(ranges);
    EXPECT_EQ(listed(list), (QList<int>{103, 104}));
    // The same condition through setSelection brings the fixed limit back, and 104 goes again.
    list.setSelection(ranges);
    EXPECT_EQ(listed(list), (QList<int>{103}));
}

TEST_F(PersonListTest, SearchStartsAtANumberOrNameAndFallsBackToTaxIdAndTaj)
{
    PersonList list(dm().adoPeldany);
    // A number that exists becomes the starting point, not a filter: 103 follows 102 in the list.
    EXPECT_TRUE(list.search(QStringLiteral("102")));
    EXPECT_EQ(listed(list), (QList<int>{102, 103}));
    // No such personnel number: the tax id (starting with 8), the list holds exactly those.
    EXPECT_TRUE(list.search(QStringLiteral("8000000003")));
    EXPECT_EQ(listed(list), (QList<int>{103}));
    // A hit by tax id also switches the order to the name column.
    EXPECT_EQ(list.selection().orderColumn, QStringLiteral("nev"));
    EXPECT_TRUE(list.search(QStringLiteral("222222222")));
    EXPECT_EQ(listed(list), (QList<int>{102}));
    // Names in Hungarian order from the first match on.
    EXPECT_TRUE(list.search(QStringLiteral("el")));
    EXPECT_EQ(listed(list), (QList<int>{103, 102}));
    // Nothing found: the list stays.
    EXPECT_FALSE(list.search(QStringLiteral("999")));
    // Xavér would sort before Zöld, so a mere "first name at or after the text" would have found
    // 102. The search returns false because no name matches, and the previous list survives.
    EXPECT_FALSE(list.search(QStringLiteral("Xavér")));
    EXPECT_EQ(listed(list), (QList<int>{103, 102}));
}

TEST_F(PersonListTest, TheNextMonthListsLeaversWithoutItemsLatestFirst)
{
    // Gives 103 an item in April 2024, so it is missing from the April list and comes back in the
    // May list.
    instanceSql(QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, fokifsz) "
                               "VALUES (1, 3, 100, 2024, 4, 'A', 0)"));
    PersonList list(dm().adoPeldany);
    list.setSelection(PersonSelection::leaversWithoutItems(2024, 4));
    EXPECT_EQ(listed(list), (QList<int>{102}));
    list.setSelection(PersonSelection::leaversWithoutItems(2024, 5));
    // 103 left on 2024-02-29 and 102 on 2024-01-31, hence this order. 101 is absent because its
    // exit date is 9999-12-31.
    EXPECT_EQ(listed(list), (QList<int>{103, 102}));
}

TEST_F(PersonListTest, AnAcceptedStartArgumentNarrowsTheListWithBoundValues)
{
    // Mixes upper and lower case AND, a column with the s. prefix and a dotted date, all of which
    // the parser takes.
    const StartArgument::Result r =
        StartArgument::parse(QStringLiteral("szerv = 1 AND s.nev >= 'B' and kilep > '2024.01.01'"));
    // Must be an ASSERT: the condition is dereferenced below, which is undefined for an empty
    // optional.
    ASSERT_TRUE(r.condition) << r.refusal.toStdString();
    PersonList list(dm().adoPeldany);
    list.setSelection({*r.condition, QStringLiteral("szemely"), false});
    // 104 meets all three comparisons and is held back by the fixed limit alone. 101, Ács Péter,
    // passes nev >= 'B', so this comparison does not follow the Hungarian order that the name
    // search uses.
    EXPECT_EQ(listed(list), (QList<int>{101, 103}));
    const query::SqlStatement sql = list.select().render();
    // The values must travel as parameters, so neither the year nor the quoted letter may show up
    // in the SQL text.
    EXPECT_FALSE(sql.sql.contains(QStringLiteral("2024")));
    EXPECT_FALSE(sql.sql.contains(QStringLiteral("'B'")));
}

// The name becomes the test's suffix, so it has to be unique and made of letters, digits or
// underscores.
struct ArgumentCase {
    const char* name;
    QString text;
    bool accepted;
};

class StartArgumentTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(StartArgumentTest, AcceptsOnlyComparisonsOfWhitelistedColumns)
{
    const StartArgument::Result r = StartArgument::parse(GetParam().text);
    EXPECT_EQ(r.condition.has_value(), GetParam().accepted) << r.refusal.toStdString();
    // For these non-blank texts exactly one of condition and refusal is filled: a refused text has
    // no condition, and an accepted one has no message.
    EXPECT_EQ(r.refusal.isEmpty(), GetParam().accepted);
    if (!GetParam().accepted) {
        EXPECT_TRUE(r.refusal.startsWith(StartArgument::refusalHeading));
    }
}

// The last three cases mark the edges of a 32-bit number: 2147483647 is accepted, while
// -2147483649, one below the smallest value, is refused, as is a 64-bit number. A value must also
// fit its column, so '1' in quotes is refused for szerv and month 13 is refused for kilep.
INSTANTIATE_TEST_SUITE_P(
    Texts, StartArgumentTest,
    ::testing::Values(ArgumentCase{"OneNumber", QStringLiteral("szemely >= 100"), true},
                      ArgumentCase{"QuotedQuote", QStringLiteral("nev = 'O''Brien'"), true},
                      ArgumentCase{"Date", QStringLiteral("belep < '2024-01-01'"), true},
                      ArgumentCase{"Several", QStringLiteral("szerv<>2 and szamfa='I'"), true},
                      ArgumentCase{"UnknownColumn", QStringLiteral("jelszo = 'x'"), false},
                      ArgumentCase{"Or", QStringLiteral("szerv = 1 or 1 = 1"), false},
                      ArgumentCase{"Subquery", QStringLiteral("szem_id = (select 1)"), false},
                      ArgumentCase{"Comment", QStringLiteral("szerv = 1 --"), false},
                      ArgumentCase{"Statement", QStringLiteral("szerv = 1; drop table zrk_kszt"), false},
                      ArgumentCase{"TextForNumber", QStringLiteral("szerv = '1'"), false},
                      ArgumentCase{"UnquotedText", QStringLiteral("nev = Bodo"), false},
                      ArgumentCase{"OpenQuote", QStringLiteral("nev = 'Bodo"), false},
                      ArgumentCase{"BadDate", QStringLiteral("kilep < '2024.13.01'"), false},
                      ArgumentCase{"ColumnToColumn", QStringLiteral("szemely = szem_id"), false},
                      ArgumentCase{"NoOperator", QStringLiteral("szemely 5"), false},
                      ArgumentCase{"TrailingAnd", QStringLiteral("szemely = 5 and"), false},
                      ArgumentCase{"LargestWholeNumber", QStringLiteral("szemely <= 2147483647"), true},
                      ArgumentCase{"SixtyFourBitNumber", QStringLiteral("szemely = 9223372036854775807"),
                                   false},
                      ArgumentCase{"BelowTheSmallest", QStringLiteral("szerv > -2147483649"), false}),
    [](const ::testing::TestParamInfo<ArgumentCase>& param) { return std::string(param.param.name); });

// Blank text is the third outcome, with no condition and no refusal. A caller therefore can't take
// a missing condition for an error and has to look at the refusal as well.
TEST(StartArgumentEmptyTest, AnEmptyArgumentNarrowsNothingAndSaysNothing)
{
    const StartArgument::Result r = StartArgument::parse(QStringLiteral("  "));
    EXPECT_FALSE(r.condition);
    EXPECT_TRUE(r.refusal.isEmpty());
}

} // namespace
