// The leaver data sheet on both engines: the collection of the exit year's procedures over the
// person-months of the year, the template it shares with the entry data sheet, the rules by which a
// row shows, its save, and which procedure "Gyűjtés" runs.
#include "returns/leaver/LeaverSheet.h"
#include "personnel/presets/EntrySheet.h"
#include "personnel/presets/SheetTemplate.h"
#include "platform/data/DbError.h"
#include "platform/data/StoredProc.h"
#include "returns/procedures/ReturnsProcedures.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks the leaver sheet in layers, from the stored result of the collection up to the state of
// the editors. The fixture fills the tables for one person through person() and item(), collect()
// runs the 2024 procedure by name without going through LeaverSheet, and stored() reads a written
// row back as one text. The parameterised suites cover the amounts, the partial-month flag and the
// row view; the other tests call LeaverSheet itself to choose the procedure, read the template and
// save. The helpers share fixed keys, person 1 and year 2024, so a row inserted directly has to
// use them too.
class LeaverSheetTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        database::registerReturnsProcedures(procedures);
        // Earnings (tipus 1): the wage and a bonus; the tax advance (2) and a deduction (3) are not income.
        instanceSql(QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, tipus) VALUES (100, 'Alapbér', 1), "
                                   "(150, 'Jutalom', 1), (500, 'Adóelőleg', 2), (600, 'Tagdíj', 3)"));
        dm().StoreSetting(QStringLiteral("PWADORLE"), QStringLiteral("N"), QStringLiteral("500"), 12);
    }

    void person(const QDate& entry, const QDate& exit)
    {
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, belep, kilep) VALUES (1, 101, "
                           "'Kilépő Kelemen', '%1', '%2')")
                .arg(entry.toString(Qt::ISODate), exit.toString(Qt::ISODate)));
    }
    void item(int id, int element, int month, int amount, int deducted = 0)
    {
        instanceSql(
            QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, "
                           "osszeg, csk_04) VALUES (%1, 1, %2, 2024, %3, 'A', 1, 1, %4, %5)")
                .arg(id)
                .arg(element)
                .arg(month)
                .arg(amount)
                .arg(deducted));
    }
    // Values are bound by name once declareParameters() has supplied the list. The exit month is a
    // plain number, and items of later months are left out; the flag is "I" or "N", the two values
    // that LeaverSheet::partialMonthFlag gives.
    void collect(int exitMonth, const char* flag)
    {
        platform::StoredProc proc(dm().adoPeldany, QStringLiteral("ZRK_kilap24"));
        proc.declareParameters();
        proc.param(QStringLiteral("@xbszem_id")).setValue(1);
        proc.param(QStringLiteral("@xbev")).setValue(2024);
        proc.param(QStringLiteral("@xbkilepho")).setValue(exitMonth);
        proc.param(QStringLiteral("@xbtortho")).setValue(QString::fromLatin1(flag));
        proc.execProc();
    }
    // "ho A B C D" of the person's stored row.
    QString stored(const char* code)
    {
        // Casting to INTEGER keeps decimals out of the text. E and F are not part of it, so a test
        // that cares about them has to query them itself.
        return instanceValue(
                   QStringLiteral("SELECT CAST(ho AS VARCHAR(4)) || ' ' || CAST(CAST(osszeg_a AS INTEGER) "
                                  "AS VARCHAR(12)) || ' ' || CAST(CAST(osszeg_b AS INTEGER) AS "
                                  "VARCHAR(12)) || ' ' || CAST(CAST(osszeg_c AS INTEGER) AS VARCHAR(12)) "
                                  "|| ' ' || CAST(CAST(osszeg_d AS INTEGER) AS VARCHAR(12)) FROM "
                                  "zrk_belap WHERE szem_id = 1 AND ev = 2024 AND rtip = 'K' AND sor = "
                                  "'%1'")
                       .arg(QString::fromLatin1(code)))
            .toString();
    }
};

struct Item {
    int element;
    int month;
    int amount;
    int deducted;
};
// The irregular advance goes to zrk_havi and not among the items, because column D of row "28."
// comes from there. In NonRegularIncome the March value 15000 turns up as D, while A is 60000 +
// 75000 = 135000 from the items.
struct CollectionCase {
    const char* name;
    QDate entry;
    QDate exit;
    const char* flag;
    QList<Item> items;
    QList<std::pair<int, int>> irregularAdvance; // month, adoelnr of zrk_havi
    const char* first;                           // "01.": ho A B C D
    const char* advance;                         // "28.": ho A B C D
};

class LeaverSheetCollectionTest : public LeaverSheetTest,
                                  public ::testing::WithParamInterface<CollectionCase> {};

// Under the flag "N" the months February to May give 200000 + 400000 + 400000 + 200000 = 1200000
// in both A and C. Under "I" the same items split into 800000 for whole months in A and 400000 for
// partial ones in B, and C is still their sum. The leading figure counts months with income, not
// items: it is 4 in both cases, partial months included, and 2 for the six items of
// NonRegularIncome.
TEST_P(LeaverSheetCollectionTest, RowsOneAndTwentyEightComeFromTheYearsItemsUpToTheExitMonth)
{
    const CollectionCase& c = GetParam();
    person(c.entry, c.exit);
    int id = 1;
    for (const Item& i : c.items)
        item(id++, i.element, i.month, i.amount, i.deducted);
    for (const auto& [month, advance] : c.irregularAdvance)
        instanceSql(
            QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap, adoelnr) VALUES (1, 2024, %1, %2)")
                .arg(month)
                .arg(advance));
    // A row the clerk typed stays as it is.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_belap (szem_id, ev, rtip, sor, ho, osszeg_a, osszeg_b, osszeg_c, "
                       "osszeg_d) VALUES (1, 2024, 'K', '65.', 0, 777, 0, 0, 0)"));
    collect(c.exit.month(), c.flag);
    collect(c.exit.month(), c.flag); // a second run rewrites the same rows
    EXPECT_EQ(stored("01."), QString::fromLatin1(c.first));
    EXPECT_EQ(stored("28."), QString::fromLatin1(c.advance));
    EXPECT_EQ(stored("65."), QStringLiteral("0 777 0 0 0"));
    // Three rows in all: "01." and "28." from the collection and the typed "65.". A second run
    // that inserted again would give five, and one that added to the stored amounts would double
    // the figures checked above.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_belap WHERE szem_id = 1")), 3);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    PersonMonths, LeaverSheetCollectionTest,
    ::testing::Values(
        // Whole months of an earlier entrant: everything in A and C; the month after the exit is left out.
        CollectionCase{"WholeMonths", QDate(2023, 3, 1), QDate(2024, 4, 30), "I",
                       {{100, 1, 400000, 0}, {100, 2, 400000, 0}, {100, 3, 400000, 0}, {100, 4, 400000, 0},
                        {100, 5, 400000, 0}, {500, 4, 60000, 60000}, {500, 5, 60000, 60000}},
                       {}, "4 1600000 0 1600000 0", "0 60000 0 0 0"},
        // Entry on 12 February and exit on 15 May: those two months are partial, in B.
        CollectionCase{"PartialMonthInAndOut", QDate(2024, 2, 12), QDate(2024, 5, 15), "I",
                       {{100, 2, 200000, 0}, {100, 3, 400000, 0}, {100, 4, 400000, 0}, {100, 5, 200000, 0}},
                       {}, "4 800000 400000 1200000 0", "0 0 0 0 0"},
        // The flag 'N' tells there is no partial month: all of it is income of whole months.
        CollectionCase{"FlagNoPartialMonth", QDate(2024, 2, 12), QDate(2024, 5, 15), "N",
                       {{100, 2, 200000, 0}, {100, 3, 400000, 0}, {100, 4, 400000, 0}, {100, 5, 200000, 0}},
                       {}, "4 1200000 0 1200000 0", "0 0 0 0 0"},
        // A bonus (not regular) is income; the tax and the deduction are not; D is the advance's part on it.
        CollectionCase{"NonRegularIncome", QDate(2020, 1, 1), QDate(2024, 3, 31), "I",
                       {{100, 2, 400000, 0}, {100, 3, 400000, 0}, {150, 3, 100000, 0}, {600, 3, 2500, 0},
                        {500, 2, 60000, 60000}, {500, 3, 75000, 75000}},
                       {{3, 15000}}, "2 900000 0 900000 0", "0 135000 0 0 15000"},
        // Without items both rows are there with zeros.
        CollectionCase{"NoItems", QDate(2024, 1, 1), QDate(2024, 6, 30), "I", {}, {}, "0 0 0 0 0",
                       "0 0 0 0 0"}),
    [](const auto& param) { return std::string(param.param.name); });
// clang-format on

struct FlagCase {
    const char* name;
    QDate entry;
    const char* flag;
};
class PartialMonthFlagTest : public ::testing::TestWithParam<FlagCase> {};

// After Thursday 28 March comes a working Friday still in March, hence "I". From Friday 29 March
// the next weekday is Monday 1 April, in another month, hence "N", and the same Monday decides for
// the Saturday and the Sunday. Friday 15 March shows that a weekend alone does not give "N", as
// Monday the 18th is still in March.
TEST_P(PartialMonthFlagTest, TheFirstWorkingDayAfterTheEntryDecides)
{
    EXPECT_EQ(LeaverSheet::partialMonthFlag(GetParam().entry), QString::fromLatin1(GetParam().flag));
}

INSTANTIATE_TEST_SUITE_P(Entries, PartialMonthFlagTest,
                         ::testing::Values(FlagCase{"Thursday", QDate(2024, 3, 28), "I"},
                                           FlagCase{"Friday", QDate(2024, 3, 29), "N"},
                                           FlagCase{"Saturday", QDate(2024, 3, 30), "N"},
                                           FlagCase{"Sunday", QDate(2024, 3, 31), "N"},
                                           FlagCase{"FridayMidMonth", QDate(2024, 3, 15), "I"}),
                         [](const auto& param) { return std::string(param.param.name); });

// A year just outside the range on either side gives an empty name, and collect() answers false
// for such an exit year. The registry is checked apart from that rule, on a sample of names that
// includes the older ZRK_kilap13 and ZRK_kilap15.
TEST(LeaverSheetProcedures, EachExitYearFrom2017To2024HasItsProcedure)
{
    EXPECT_EQ(LeaverSheet::procedureFor(2016), QString());
    EXPECT_EQ(LeaverSheet::procedureFor(2017), QStringLiteral("ZRK_kilap17"));
    EXPECT_EQ(LeaverSheet::procedureFor(2024), QStringLiteral("ZRK_kilap24"));
    EXPECT_EQ(LeaverSheet::procedureFor(2025), QString());
    platform::ProcedureRegistry registry;
    database::registerReturnsProcedures(registry);
    for (const char* name : {"ZRK_kilap13", "ZRK_kilap15", "ZRK_kilap17", "ZRK_kilap20", "ZRK_kilap24"})
        EXPECT_TRUE(registry.contains(QString::fromLatin1(name))) << name;
}

TEST_F(LeaverSheetTest, GatheringRunsTheExitYearsProcedureWithTheEntrysFlag)
{
    QStringList calls;
    QList<platform::ProcParameter> params(4);
    const char* const names[] = {"@xbszem_id", "@xbev", "@xbkilepho", "@xbtortho"};
    for (int i = 0; i < 4; ++i)
        params[i].name = QString::fromLatin1(names[i]);
    // The flag is the one text parameter; the other three keep the default type and are read with
    // inInt.
    params[3].type = platform::ParamType::Text;
    // Adding under a name that SetUp has already registered makes this recorder the one that runs,
    // so the test sees the arguments instead of the SQL result. It holds calls by reference and
    // must not run once the test body has ended.
    procedures.add({QStringLiteral("ZRK_kilap24"), params, [&calls](platform::ProcedureContext& ctx) {
                        calls << QStringLiteral("%1 %2 %3 %4")
                                     .arg(ctx.inInt(QStringLiteral("@xbszem_id")))
                                     .arg(ctx.inInt(QStringLiteral("@xbev")))
                                     .arg(ctx.inInt(QStringLiteral("@xbkilepho")))
                                     .arg(ctx.inText(QStringLiteral("@xbtortho")));
                    }});
    LeaverSheet sheet(dm().adoPeldany, QStringLiteral("7"));
    // This entry date is the Friday of the flag cases, so the flag is "N"; the exit date supplies
    // both the year 2024 and the month 5.
    EXPECT_TRUE(sheet.collect(3, QDate(2024, 3, 29), QDate(2024, 5, 15)));
    // Neither 2016 nor 9999 has a procedure, so nothing runs and calls keeps its single entry.
    EXPECT_FALSE(sheet.collect(3, QDate(2010, 1, 4), QDate(2016, 5, 15)));
    EXPECT_FALSE(sheet.collect(3, QDate(2010, 1, 4), QDate(9999, 12, 31)));
    EXPECT_EQ(calls, QStringList{QStringLiteral("3 2024 5 N")});
}

// The template of a year is one for both sheets, whichever reads it first.
TEST_F(LeaverSheetTest, TheLeaverSheetFirstWritesTheTemplateTheEntrySheetThenReads)
{
    // Without this, a template already in the table would hide whether the leaver sheet can write
    // one.
    instanceSql(QStringLiteral("DELETE FROM zrk_belap0"));
    LeaverSheet sheet(dm().adoPeldany, QStringLiteral("7"));
    const QList<LeaverSheetRow> rows = sheet.rows(1, 2024);
    ASSERT_EQ(rows.size(), SheetTemplate::rows().size());
    QStringList codes;
    for (const LeaverSheetRow& r : rows)
        codes << r.code;
    EXPECT_TRUE(codes.contains(QStringLiteral("28.")));
    EXPECT_TRUE(codes.contains(QStringLiteral("611.")));
    EXPECT_EQ(rows.first().code, QStringLiteral("01."));
    EXPECT_EQ(LeaverSheet::view(rows.first()).editors[2].enabled, true); // column C of "01."
    EntrySheet entry(dm().adoPeldany, QStringLiteral("7"));
    // The 0 says that no template row had to be added, as the leaver sheet had written the full
    // set. The entry sheet shows its own selection of it, so its row count is measured against
    // entryCodes() and not rows().
    EXPECT_EQ(entry.ensureTemplate(2024), 0);
    EXPECT_EQ(entry.rows(1, 2024).size(), SheetTemplate::entryCodes().size());
}

// Status text and enabled state vary independently: in FirstRow column C is closed by 'N' and
// still labelled "Teljes jövedelem". A column without a label of its own shows "*" when open and
// "Nem választható" when closed.
struct ViewCase {
    const char* name;
    const char* code;
    const char* columns; // lehet_a .. lehet_f, lehet_ho (' ' for empty)
    const char* statuses[5];
    bool enabled[5];
};
class SheetRowViewTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(SheetRowViewTest, PermissionsAndRowLabelsSetTheEditors)
{
    LeaverSheetRow row;
    row.code = QString::fromLatin1(GetParam().code);
    // The seven characters fill lehet_a to lehet_f and then lehet_ho, while five editors are
    // compared. Trimming turns a blank into an empty string, so "IN N  I" leaves C empty, and C
    // comes out open.
    for (int i = 0; i < 7; ++i)
        row.columns[i] = QString(QLatin1Char(GetParam().columns[i])).trimmed();
    const SheetRowView view = LeaverSheet::view(row);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(view.editors[i].status, QString::fromUtf8(GetParam().statuses[i])) << i;
        EXPECT_EQ(view.editors[i].enabled, GetParam().enabled[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SheetRowViewTest,
    ::testing::Values(
        // 'N' closes a column; anything else, empty included, opens it. E and F are not consulted.
        ViewCase{"ClosedB",
                 "65.",
                 "IN N  I",
                 {"*", "Nem választható", "*", "Nem választható", "*"},
                 {true, false, true, false, true}},
        ViewCase{"FirstRow",
                 "01.",
                 "IINNNNN",
                 {"*", "Törthavi", "Teljes jövedelem", "Nem választható", "Nem választható"},
                 {true, true, false, false, false}},
        // The tax advance's labels stand even where the column is closed.
        ViewCase{"TaxAdvance",
                 "28.",
                 "NNNNNNN",
                 {"Adóelőleg", "Végkielégítésre jutó adóelőleg", "Nem választható",
                  "A nemrendszeresre eső adóelőleg", "Nem választható"},
                 {false, false, false, false, false}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(LeaverSheetTest, SavingARowTwiceInsertsItOnceAndWritesEveryValue)
{
    LeaverSheet sheet(dm().adoPeldany, QStringLiteral("7"));
    // Blanks between the thousands and empty amounts have to be accepted here. The second call
    // replaces these values, so what they were stored as is not checked.
    sheet.store(
        1, 2024, QStringLiteral("28."),
        {QStringLiteral("1 234 567"), QString(), QStringLiteral("5"), QString(), QString(), QString()},
        QStringLiteral("3"));
    // Columns closed in the template (C, E) are written as the editors hold them.
    sheet.store(1, 2024, QStringLiteral("28."),
                {QStringLiteral("100"), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("4"),
                 QStringLiteral("9"), QStringLiteral("8")},
                QStringLiteral("12"));
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_belap WHERE szem_id = 1 AND rtip = 'K'")), 1);
    EXPECT_EQ(stored("28."), QStringLiteral("12 100 2 5 4"));
    // 9 + 8, the E and F values that stored() does not show.
    EXPECT_EQ(instanceCount(QStringLiteral(
                  "SELECT CAST(osszeg_e + osszeg_f AS INTEGER) FROM zrk_belap WHERE sor = '28.'")),
              17);
    // Both stamps carry the "7" given to the constructor, which makes '7' || '7'. No condition is
    // needed because the saved row is the only one in the table.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT cru || lmu FROM zrk_belap")).toString(),
              QStringLiteral("77"));

    // Reading returns the template rows with the saved values laid over them. Row "01." was not
    // saved, so its amount is an empty string and not "0", which keeps it distinct from a row
    // saved with zeros.
    const QList<LeaverSheetRow> rows = sheet.rows(1, 2024);
    const auto advance = std::find_if(rows.begin(), rows.end(),
                                      [](const LeaverSheetRow& r) { return r.code == QLatin1String("28."); });
    ASSERT_NE(advance, rows.end());
    EXPECT_TRUE(advance->stored);
    EXPECT_EQ(advance->amounts[0], QStringLiteral("100"));
    EXPECT_EQ(advance->month, QStringLiteral("12"));
    EXPECT_FALSE(rows.first().stored);
    EXPECT_EQ(rows.first().amounts[0], QString());
}

// The row count after the loop confirms that both refusals come before any write. The second case
// leaves all six amounts empty, so getting as far as the month message also shows that empty
// amounts pass.
TEST_F(LeaverSheetTest, ABadAmountOrMonthIsRefusedNamingItsFieldAndNothingIsWritten)
{
    LeaverSheet sheet(dm().adoPeldany, QStringLiteral("7"));
    const struct {
        std::array<QString, 6> amounts;
        QString month;
        QString message;
    } cases[] = {
        {{QString(), QStringLiteral("12,5"), QString(), QString(), QString(), QString()},
         QStringLiteral("1"),
         QStringLiteral("B oszlop : '12,5' nem egész szám.")},
        {{}, QStringLiteral("13"), QStringLiteral("Hónap : a hónapok száma 0 és 12 között lehet.")},
    };
    for (const auto& c : cases) {
        try {
            sheet.store(1, 2024, QStringLiteral("01."), c.amounts, c.month);
            // ADD_FAILURE lets the loop go on to the next case, where FAIL would leave the test.
            ADD_FAILURE() << "stored " << c.message.toStdString();
        } catch (const platform::DbError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_belap")), 0);
}

} // namespace
