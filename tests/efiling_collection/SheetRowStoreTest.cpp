// The two row stores of the monthly return: the rule of each row code, the follow-up rows, the
// blank rows of older years and of the quality code 41, and the values taken from the month totals.
#include "efiling/collection/SheetRowStore.h"
#include "efiling/returns/ReturnError.h"
#include "tests/efiling_collection/CollectionFixture.h"

#include <gtest/gtest.h>

namespace {

using efiling::MonthTotal;
using efiling::RowValues;
using efiling::SheetRowStore;

// Tests read rows back as text such as "1=11 2=1000", where null columns are left out. An empty
// text means a row that exists without values, and "none" means that there is no row; several
// tests depend on that difference.
class SheetRowStoreTest : public testsupport::CollectionFixture {
protected:
    void SetUp() override
    {
        CollectionFixture::SetUp();
        addPerson({});
    }
    // Each call makes a new store on the same database. Rows carry over between calls, but
    // switches such as deferWrites belong to one object, so tests that need them keep the store in
    // a variable.
    SheetRowStore store(int year = 2024) { return SheetRowStore(dm().adoPeldany, {year, 3}); }
    QString row(int code, int year = 2024) { return rowText(1, year, 3, code); }
};

// The values are positional and their meaning depends on the row code. In row 302 the fourth is a
// percentage, so 1000 and 10 file 100 in column 3. In row 465 it is taken off, 1000 less 10 %
// being 900. In row 527 the second and third are days, 4 becoming 20240304.
struct RuleCase {
    int row;
    // Trailing values may be left out. In rows 364 and 3367 the third one chooses the columns: 1
    // files 1000 into column 2 of row 364, 2 files it into columns 4 and 5.
    RowValues values;
    const char* stored; // the row after one call on a fresh month
};

// The person's window is 20240301-20240331 and the month's tax-advance deduction 777.
// clang-format off
const RuleCase ruleCases[] = {
    {5, {1000}, "2=1000"},
    {300, {1000}, "4=1000 5=777"},
    {304, {1000}, "4=1000 5=777"},
    {301, {1000, 0, 0, 10, 11}, "1=11 2=10 3=100"},
    {301, {1000, 0, 0, 0, 11}, ""},
    {302, {1000, 0, 0, 10, 11}, "1=11 2=1000 3=100"},
    {302, {0, 0, 0, 10, 11}, ""},
    {305, {1000, 0, 0, 250, 11}, "1=11 2=1000 3=250"},
    {307, {1000, 0, 0, 10}, "2=1000 3=100"},
    {313, {1000, 0, 0, 10}, "2=1000 3=100"},
    {315, {1000, 0, 0, 7}, "1=1000 4=7"},
    {320, {1000, 0, 0, 7}, "1=1000 2=7"},
    {331, {1000}, "2=1000"},
    {3308, {1000}, "2=1000"},
    {364, {1000, 0, 1}, "2=1000"},
    {364, {1000, 0, 2}, "4=1000 5=1000"},
    {3367, {1000, 0, 1}, "2=1000 4=900"},
    {3367, {1000, 0, 2}, "5=1000"},
    {395, {1000}, "1=1000"},
    {400, {1000}, "1=1000"},
    {465, {1000, 0, 0, 0}, "1=1000"},
    {465, {1000, 0, 0, 10}, "1=900"},
    {523, {40}, "1=40 2=20240301 3=20240331"},
    {539, {17}, "1=17 2=20240301 3=20240331"},
    {540, {0, 1}, "1=0 2=1 3=20240331"},
    {527, {21, 4, 9}, "1=21 2=20240304 3=20240309"},
    {541, {0, 20240320}, "2=20240320"},
    {543, {0, 20240301, 20240315}, "2=20240301 3=20240315"},
    {555, {}, "1=20240301 2=20240331"},
    {566, {0, 0, 500}, "3=500"},
    {573, {800}, "3=800"},
    {643, {1, 0, 300}, "1=1 3=300"},
    {651, {1000, 0, 155}, "1=1000 3=155"},
    {656, {0, 0, 16}, "3=16"},
    {672, {0, 18}, "1=20240301 2=18 3=20240331"},
    {3569, {0, 0, 0, 300}, "4=300"},
    {999, {1000, 5, 6, 7, 8}, "3=1000"},
};
// clang-format on

TEST_F(SheetRowStoreTest, EachRowCodeFilesItsValuesByItsRule)
{
    for (const RuleCase& c : ruleCases) {
        SCOPED_TRACE(c.row);
        // storeRow adds to a row that already exists, so each case needs an empty table. Without
        // this the second case of row 364 would read "2=1000 4=1000 5=1000".
        instanceSql(QStringLiteral("DELETE FROM zrk_0608_j"));
        store().storeRow(personMonth(), c.row, c.values);
        // An empty expectation still demands a row. Rows 301 without a fourth value and 302
        // without a first one are filed blank, not skipped.
        EXPECT_EQ(row(c.row), QString::fromLatin1(c.stored));
    }
}

// One call and the rows it must leave behind, the row of the call itself first and then those the
// store derives from it.
struct FollowUpCase {
    // Becomes part of the test's name, so it must be unique in the table and consist of letters,
    // digits and underscores.
    const char* name;
    int row;
    RowValues values;
    QList<std::pair<int, const char*>> rows;
};

// clang-format off
const FollowUpCase followUpCases[] = {
    {"574AfterRow575", 575, {800}, {{575, "3=800"}, {574, "3=-800"}}},
    {"626AfterRow627", 627, {600}, {{627, "3=600"}, {626, "3=-600"}}},
    // 1005 / 10 = 100.5 and 1015 / 10 = 101.5: halves to the even number.
    {"603HalfDown", 600, {1005}, {{600, "3=1005"}, {603, "3=100"}}},
    {"603HalfUp", 600, {1015}, {{600, "3=1015"}, {603, "3=102"}}},
    // 10 000: 15 % in 653, 9.5 % of it in 654 (950), 5.5 / 9.5 of that in 655 (550).
    {"654And655After653", 653, {10000}, {{653, "1=10000 3=1500"}, {654, "3=950"}, {655, "3=550"}}},
    {"655After654", 654, {950}, {{654, "3=950"}, {655, "3=550"}}},
    // 3565 files into 565 and leaves a blank 3565 behind.
    {"3565IntoRow565", 3565, {0, 0, 0, 300}, {{3565, ""}, {565, "4=300"}}},
};
// clang-format on

class SheetRowFollowUps : public SheetRowStoreTest, public ::testing::WithParamInterface<FollowUpCase> {};

TEST_P(SheetRowFollowUps, StoreTheirRows)
{
    // Each case runs as a test with its own set-up, which is why nothing is deleted here as it is
    // in the loop over ruleCases.
    const FollowUpCase& c = GetParam();
    store().storeRow(personMonth(), c.row, c.values);
    // All rows are compared even after a mismatch, and the code is printed, since a wrong first
    // row usually explains wrong derived ones. For 575 the 800 gives -800 in 574, because no row
    // 574 existed to take it from.
    for (const auto& [code, text] : c.rows)
        EXPECT_EQ(row(code), QString::fromLatin1(text)) << code;
}

INSTANTIATE_TEST_SUITE_P(Cases, SheetRowFollowUps, ::testing::ValuesIn(followUpCases),
                         [](const ::testing::TestParamInfo<FollowUpCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(SheetRowStoreTest, AddsUpCallsOfOneRow)
{
    SheetRowStore s = store();
    s.storeRow(personMonth(), 305, {1000, 0, 0, 10, 11});
    s.storeRow(personMonth(), 305, {500, 0, 0, 10, 11});
    // The amounts add up, 1000 + 500 and 100 + 50, while the 11 in column 1 stays as it is and is
    // not summed to 22.
    EXPECT_EQ(row(305), QStringLiteral("1=11 2=1500 3=150"));
    s.storeRow(personMonth(), 306, {1000, 0, 0, 250, 11});
    s.storeRow(personMonth(), 306, {500, 0, 0, 250, 11});
    // A fourth value of 250 counts as an amount and not as a percentage, so two calls give 250 +
    // 250 = 500 whatever the first value is. With 10 in row 305 above, the same place was worked
    // out as 10 % of the first value.
    EXPECT_EQ(row(306), QStringLiteral("1=11 2=1500 3=500"));
    // A follow-up of 575 takes its amount off what 574 holds.
    sheetRow(1, 2024, 3, 574, {{3, 1000}});
    s.storeRow(personMonth(), 575, {800});
    // 1000 - 800 = 200. The existing row is reduced, where a missing one would have been created
    // with -800.
    EXPECT_EQ(row(574), QStringLiteral("3=200"));
}

TEST_F(SheetRowStoreTest, QualityCode41WithNothingToStoreLeavesNoRowOthersABlankOne)
{
    // Row 301 changes no value while the fourth value is 0.
    store().storeRow(personMonth(QStringLiteral("41")), 301, {});
    // Must be checked before the ordinary call further down, which leaves a blank row 301 that
    // would hide the difference.
    EXPECT_EQ(row(301), QStringLiteral("none"));
    store().storeRow(personMonth(QStringLiteral("41")), 301, {0, 0, 0, 0, 9});
    EXPECT_EQ(row(301), QStringLiteral("none")); // the fifth value does not count
    store().storeRow(personMonth(), 301, {});
    // A default QString equals the empty text, so this asks for a row that is there but holds
    // nothing.
    EXPECT_EQ(row(301), QString());
    store().storeRow(personMonth(QStringLiteral("41")), 512, {1000});
    // Quality code 41 does not block a row as such: as soon as there is an amount, it is filed
    // like any other.
    EXPECT_EQ(row(512), QStringLiteral("3=1000"));
}

TEST_F(SheetRowStoreTest, YearsBefore2020GetBlankRowsOnly)
{
    SheetRowStore s = store(2019);
    s.storeRow(personMonth(), 305, {1000, 0, 0, 10, 11});
    // In 2024 the same call would also fill 654 and 655. Here the derived row 654 is not created,
    // not even blank.
    s.storeRow(personMonth(), 653, {10000});
    EXPECT_EQ(row(305, 2019), QString());
    EXPECT_EQ(row(653, 2019), QString());
    EXPECT_EQ(row(654, 2019), QStringLiteral("none"));
}

TEST_F(SheetRowStoreTest, MonthTotalsAddToTheColumnOrInsertTheRow)
{
    // The columns are given in small letters here and asked for in capitals or mixed below, so the
    // lookup must not depend on case.
    addMonthTotals(1, 2024, 3, {{QStringLiteral("dtbjalap"), 500}, {QStringLiteral("tbjalapn"), 100050}});
    SheetRowStore s = store();
    // Column 4 starts at 100 so that adding can be told from overwriting: 100 + 500 = 600. The
    // last number in the call below is the column and the one before it the row.
    sheetRow(1, 2024, 3, 626, {{4, 100}});
    s.storeFromMonthTotals(personMonth(), 1, 626, 4, MonthTotal::sum({QStringLiteral("DTBJALAP")}));
    EXPECT_EQ(row(626), QStringLiteral("4=600"));
    // 13 % of 100 050 is 13 006.5: halves away from zero, as ROUND does.
    s.storeFromMonthTotals(personMonth(), 1, 673, 3,
                           MonthTotal::rate({QStringLiteral("TBJALAPN")}, QStringLiteral("13")));
    // Rounding to even would give 13006. These totals therefore round differently from row 603,
    // where 100.5 became 100.
    EXPECT_EQ(row(673), QStringLiteral("3=13007"));
    s.storeFromMonthTotals(personMonth(), 1, 673, 1,
                           MonthTotal::sum({QStringLiteral("TBJALAPN"), QStringLiteral("dtbjalap")}));
    // Row 673 existed but its column 1 was null, which counts as 0: 500 + 100050 = 100550. The
    // 13007 in column 3 is left alone.
    EXPECT_EQ(row(673), QStringLiteral("1=100550 3=13007"));
    s.storeFromMonthTotals(personMonth(), 1, 681, 3, MonthTotal::constant(0));
    // A constant zero is stored as 0 and creates the row, so it is not treated as having nothing
    // to file.
    EXPECT_EQ(row(681), QStringLiteral("3=0"));
}

TEST_F(SheetRowStoreTest, APersonWithoutMonthTotalsGetsNoRowAndKeepsWhatARowHolds)
{
    // No month totals are added in this test, so the sums below find no month row at all, which is
    // a different case from a total of 0.
    SheetRowStore s = store();
    s.storeFromMonthTotals(personMonth(), 1, 629, 3, MonthTotal::sum({QStringLiteral("DTBJALAP")}));
    EXPECT_EQ(row(629), QStringLiteral("none"));
    sheetRow(1, 2024, 3, 628, {{3, 250}});
    s.storeFromMonthTotals(personMonth(), 1, 628, 3, MonthTotal::sum({QStringLiteral("DTBJALAP")}));
    // The missing total must not reach the addition as null, since 250 plus null would wipe out
    // the column in SQL.
    EXPECT_EQ(row(628), QStringLiteral("3=250"));
}

TEST_F(SheetRowStoreTest, RowsOfQualityCodes41And46StoreOnlyAValueAbove0)
{
    addPerson({2, QStringLiteral("Nagy Béla")});
    // nyjalape is present with an explicit 0, so a missing row below is due to the value and not
    // to missing totals.
    addMonthTotals(1, 2024, 3, {{QStringLiteral("nyjalape"), 0}, {QStringLiteral("nyjalapn"), 4000}});
    SheetRowStore s = store();
    for (const char* quality : {"41", "46"}) {
        // The second pass expects "none" and 4000 again, so the rows left by code 41 have to go
        // before code 46 is tried.
        instanceSql(QStringLiteral("DELETE FROM zrk_0608_j"));
        const efiling::PersonMonth p = personMonth(QString::fromLatin1(quality));
        s.storeFromMonthTotals(p, 1, 564, 3, MonthTotal::sum({QStringLiteral("NYJALAPE")}));
        // 564 lies inside the range 555-596, where these two quality codes file nothing for a
        // zero.
        EXPECT_EQ(row(564), QStringLiteral("none"));
        // A value above 0 goes into the column asked for, whether the row exists or not.
        s.storeFromMonthTotals(p, 1, 574, 1, MonthTotal::sum({QStringLiteral("NYJALAPN")}));
        EXPECT_EQ(row(574), QStringLiteral("1=4000"));
        s.storeFromMonthTotals(p, 1, 574, 1, MonthTotal::sum({QStringLiteral("NYJALAPN")}));
        EXPECT_EQ(row(574), QStringLiteral("1=8000"));
        // Outside 555-596 a zero is stored as for anyone.
        s.storeFromMonthTotals(p, 1, 640, 3, MonthTotal::sum({QStringLiteral("NYJALAPE")}));
        EXPECT_EQ(row(640), QStringLiteral("3=0"));
    }
}

TEST_F(SheetRowStoreTest, MonthTotalsTakeOnlyAmountColumnsOfTheMonthRow)
{
    // Besides two names that are no amounts, the list has a piece of SQL and an empty name. The
    // refusal comes while the total is being built, before a store is involved.
    for (const char* column : {"nev", "szem_id", "dtbjalap) + (SELECT 1", ""})
        EXPECT_THROW(MonthTotal::sum({QString::fromLatin1(column)}), efiling::ReturnError) << column;
    // The rate arrives as text, so it is checked as well: a number followed by anything else is
    // refused.
    EXPECT_THROW(MonthTotal::rate({QStringLiteral("dtbjalap")}, QStringLiteral("13; DROP")),
                 efiling::ReturnError);
    // The total itself is valid here, so the refusal is about column 2. The other tests file into
    // columns 1, 3 and 4.
    EXPECT_THROW(store().storeFromMonthTotals(personMonth(), 1, 626, 2, MonthTotal::constant(1)),
                 efiling::ReturnError);
}

// Every kind of call on an emptied month, as a collection makes them: new rows, added values, rows
// filed into another, follow-ups, inserted rows with a text column, renames, deletions and totals
// taken from the month row onto rows old and new.
void collectSomeRows(SheetRowStore& s, const efiling::PersonMonth& p)
{
    s.storeRow(p, 305, {1000, 0, 0, 10, 11});
    // The second call for 305 must find the first one, also when that one is still waiting to be
    // written.
    s.storeRow(p, 305, {500, 0, 0, 10, 11});
    s.storeRow(p, 3565, {0, 0, 0, 300});
    s.storeRow(p, 653, {10000});
    s.storeRow(p, 575, {800});
    s.storeRow(p, 540, {0, 1});
    s.insertRow(p.person, 550, {{1, p.windowFirst}, {2, p.windowLast}});
    s.insertRow(p.person, 700, {{1, 4}, {7, QStringLiteral("N")}});
    // Renames a row inserted two calls earlier, so a deferring store has to move a waiting row to
    // its new code.
    s.renameRow(p.person, 550, 850);
    s.storeRow(p, 320, {1000, 0, 0, 7});
    // 320 was stored just before and 321 does not exist: deleting a missing row has to pass
    // without an error.
    s.deleteRows(p.person, {320, 321});
    s.storeRow(p, 396, {10});
    s.storeRow(p, 400, {20});
    // 396 falls into the range while 400 lies just beyond its end and has to stay.
    s.deleteRowsBetween(p.person, 396, 399);
    s.storeFromMonthTotals(p, 1, 626, 3, MonthTotal::sum({QStringLiteral("DTBJALAP")}));
    // Adds to column 4 of a row that storeRow made. Person 2 has no month totals, so for that
    // person this changes nothing.
    s.storeFromMonthTotals(p, 1, 305, 4, MonthTotal::sum({QStringLiteral("DTBJALAP")}));
    s.storeRow(p, 626, {100});
    s.storeRow(p, 305, {1, 0, 0, 10, 11});
    s.storeRow(p, 3560, {0, 0, 0, 40});
    s.storeRow(p, 560, {0, 0, 5});
    s.deleteRowsUpTo(p.person, 303);
    // Comes after the deletion up to 303 and must survive it. A store that carried out its
    // deletions last would lose this row.
    s.storeRow(p, 300, {70});
}

TEST_F(SheetRowStoreTest, DeferredWritesLeaveTheSameRowsAsWritesAtOnce)
{
    addPerson({2, QStringLiteral("Nagy Béla")});
    addMonthTotals(1, 2024, 3, {{QStringLiteral("dtbjalap"), 500}});
    // Reads the rows of both persons back from the database, codes included, so an extra or a
    // missing row shows up as well as a wrong value.
    const auto monthRows = [this] {
        QStringList rows;
        for (int person : {1, 2})
            for (int code : rowCodes(person, 2024, 3))
                rows << QStringLiteral("%1/%2: %3").arg(person).arg(code).arg(rowText(person, 2024, 3, code));
        return rows;
    };
    // A copy of person 1's month with just the number changed, so both persons share the same
    // window and quality code.
    efiling::PersonMonth second = personMonth();
    second.person = 2;
    QStringList atOnce;
    // The order is fixed: the first pass writes at once and records the expected rows, the second
    // one defers and is compared with them.
    for (bool deferred : {false, true}) {
        SCOPED_TRACE(deferred);
        instanceSql(QStringLiteral("DELETE FROM zrk_0608_j"));
        SheetRowStore s = store();
        // True because the table was emptied just above. The store is told so by its caller, so
        // the call belongs after the DELETE.
        s.assumeEmptyMonth();
        if (deferred)
            s.deferWrites();
        collectSomeRows(s, personMonth());
        collectSomeRows(s, second);
        // The person's month emptied again: nothing of it is written.
        s.storeRow(second, 301, {1000, 0, 0, 10, 11});
        // Drops what was collected for person 2 together with the 301 stored a moment ago. The 307
        // that follows is a fresh row and must not be swept away with them.
        s.deletePersonMonth(2);
        s.storeRow(second, 307, {1000, 0, 0, 10});
        s.flush();
        if (deferred)
            EXPECT_EQ(monthRows(), atOnce);
        else
            atOnce = monthRows();
    }
    // The comparison alone would also pass if both ways lost the same row, so three results are
    // named. This one is the renamed 550 under its new code, with the first and last day of the
    // window.
    EXPECT_TRUE(atOnce.contains(QStringLiteral("1/850: 1=20240301 2=20240331")));
    EXPECT_TRUE(atOnce.contains(QStringLiteral("1/700: 1=4 7=N")));
    EXPECT_TRUE(atOnce.contains(QStringLiteral("2/307: 2=1000 3=100")));
}

TEST_F(SheetRowStoreTest, DeferredRowsAreWrittenOnlyByTheFlush)
{
    SheetRowStore s = store();
    s.assumeEmptyMonth();
    s.deferWrites();
    s.storeRow(personMonth(), 305, {1000, 0, 0, 10, 11});
    s.insertRow(1, 550, {{1, 20240301}});
    // Counted in the database, where neither the stored nor the inserted row may be visible yet.
    EXPECT_EQ(monthRowCount(2024, 3), 0);
    s.flush();
    EXPECT_EQ(row(305), QStringLiteral("1=11 2=1000 3=100"));
    EXPECT_EQ(row(550), QStringLiteral("1=20240301"));
    // A second row of a code is refused by the database, as without deferring.
    s.insertRow(1, 551, {{1, 1}});
    // The second insert itself throws, with no further flush needed. Any exception type will do,
    // because the refusal comes from the database.
    EXPECT_ANY_THROW(s.insertRow(1, 551, {{1, 2}}));
}

} // namespace
