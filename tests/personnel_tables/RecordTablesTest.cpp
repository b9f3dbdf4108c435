// The person record's table pages on both engines: the absence fee per hour, the income certificate's
// months and printout rows, the non-regular income items, the contributions total, the SZOCHO view and
// the tax information.
#include "../personnel_record/PersonRows.h"
#include "personnel/procedures/PersonnelProcedures.h"
#include "personnel/tables/RecordTableData.h"
#include "platform/clock/Clock.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// These tests run the record-table queries against a seeded database and check both what they
// return and what they write back. Before each test the fixture stores two persons, twelve month
// names and three pay elements. A test then adds month rows or pay items through the helpers,
// calls a fresh RecordTableData and compares the result. The printouts are checked by reading
// their stored layout rows back. The tax arithmetic is also tested without a database, from a
// table of cases fed to a second, parameterized fixture.
class RecordTablesTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        database::registerPersonnelProcedures(procedures);
        // Person 1 is the one most tests ask about; person 2 mainly supplies rows that must not
        // leak into person 1's results. The tests only update zrk_kszt and never insert into it,
        // so they rely on both persons already having a row there.
        personrows::insertPerson(dm().adoPeldany,
                                 {1, 101, QStringLiteral("Kovács Éva"), QStringLiteral("8123456789"),
                                  QStringLiteral("123456789"), QDate(9999, 12, 31)});
        personrows::insertPerson(dm().adoPeldany,
                                 {2, 102, QStringLiteral("Nagy Ödön"), QStringLiteral("8123456780"),
                                  QStringLiteral("123456780"), QDate(9999, 12, 31)});
        const char* const months[] = {"Január", "Február",   "Március",    "Április", "Május",    "Június",
                                      "Július", "Augusztus", "Szeptember", "Október", "November", "December"};
        // The names are stored for 2024 only, yet the certificate test expects "Február" in its
        // 2023 block too, so one calendar labels both years.
        for (int m = 1; m <= 12; ++m) {
            platform::Query q(
                dm().adoPeldany,
                QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho, honev) VALUES (0, 2024, :m, :n)"));
            q.bind(QStringLiteral("m"), m)
                .bind(QStringLiteral("n"), QString::fromUtf8(months[m - 1]))
                .execSql();
        }
        // Regular wage (dio position 2, admod 1), a non-regular bonus (dio2 position 1), and an element of
        // another type that counts for nothing.
        instanceSql(QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, tipus, dio, dio2, admod) VALUES "
                                   "(100, 'Alapbér', 1, 'NI', 'N', 1), (150, 'Jutalom', 1, 'NN', 'I', 2), "
                                   "(900, 'Levonás', 2, 'NI', 'I', 1)"));
    }

    // Each call builds a new object, but the ids come from the fixture's counter, so two calls in
    // one test cannot hand out the same id. The lambda holds this, so the object must not outlive
    // the fixture.
    RecordTableData data()
    {
        return RecordTableData(dm().adoPeldany, [this] { return nextId_++; });
    }

    // The amount is bound as text, which lets a test give exact decimals such as 320000.50. The id
    // is chosen by the caller because the collected non-regular items are later looked up by it.
    void payItem(int id, int person, int element, int year, int month, const QString& amount)
    {
        platform::Query q(dm().adoPeldany,
                          QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, osszeg) "
                                         "VALUES (:id, :p, :j, :y, :m, :o)"));
        q.bind(QStringLiteral("id"), id)
            .bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("j"), element)
            .bind(QStringLiteral("y"), year)
            .bind(QStringLiteral("m"), month)
            .bind(QStringLiteral("o"), amount)
            .execSql();
    }

    // Columns and values are spliced into the SQL as they stand, so both lists must match in
    // number and order. Neither may be empty, because a comma precedes each; tests that need just
    // a bare row pass the id column. For example (1, 2023, 12, "tavbao, tavbai", "300000, 170")
    // gives VALUES (1, 2023, 12, 300000, 170).
    void monthRow(int person, int year, int month, const QString& columns, const QString& values)
    {
        instanceSql(QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap, %1) VALUES (%2, %3, %4, %5)")
                        .arg(columns)
                        .arg(person)
                        .arg(year)
                        .arg(month)
                        .arg(values));
    }

    // The lista / oszlop texts of a work list's layout rows of a block, in order.
    QStringList layoutTexts(int listId, int block, const QString& column)
    {
        // A column name cannot be a bound parameter, so it goes in as text while the list id and
        // block are bound. Without ORDER BY ssz the index checks on the result would have no fixed
        // meaning.
        platform::Query q(dm().adoPeldany,
                          QStringLiteral("SELECT %1 FROM zrk_wlista1 WHERE id = :id AND blokk1 = :b "
                                         "ORDER BY ssz")
                              .arg(column));
        q.bind(QStringLiteral("id"), listId).bind(QStringLiteral("b"), block).open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.field(0).asString();
        return out;
    }

    // Starts well above the ids the tests pick by hand, so generated rows do not collide with
    // them. GoogleTest makes a new fixture for each test, so the count begins at 5000 again every
    // time.
    int nextId_ = 5000;
};

// The sums are divided once: 640000 / 330 = 1939.39, times 1.5. Averaging the two hourly rates
// instead (1764.71 and 2125) would give 2917, and ignoring the user's figures would give 2885, so
// the expected value tells these methods apart.
TEST_F(RecordTablesTest, AbsenceFeePerHourTakesTheUsersAveragesOverTheBaseAndTheMultiplier)
{
    // Year 2023: base 300000 Ft over 170 hours; 2024 month 1: base 350000 / 168 h, overridden by the
    // user's 340000 / 160 h. Multiplier 1.5: (300000 + 340000) / (170 + 160) * 1.5 = 2909.09 -> 2909.
    monthRow(1, 2023, 12, QStringLiteral("tavbao, tavbai"), QStringLiteral("300000, 170"));
    monthRow(1, 2024, 1, QStringLiteral("tavbao, tavbai, atloszu, atlidou"),
             QStringLiteral("350000, 168, 340000, 160"));
    // The base wage is set here too, although person 1 has hours: it must not influence the result
    // while month rows supply them.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET tavtelj = 1.5, torzsber = 400000 WHERE szem_id = 1"));
    EXPECT_EQ(data().absenceFeePerHour(1), 2909);
    // Rows older than the year before the latest are left out.
    monthRow(1, 2021, 5, QStringLiteral("tavbao, tavbai"), QStringLiteral("9000000, 1"));
    // If the 2021 row counted, its 9000000 Ft for one hour would lift the fee to about 43686.
    EXPECT_EQ(data().absenceFeePerHour(1), 2909);
    // Without hours: the base wage over 174 hours (400000 / 174 * 1.5 = 3448.3 -> 3448).
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET tavtelj = 1.5, torzsber = 400000 WHERE szem_id = 2"));
    EXPECT_EQ(data().absenceFeePerHour(2), 3448);
}

TEST_F(RecordTablesTest, StoringAveragesWritesBothYearsAndThePerson)
{
    monthRow(1, 2023, 3, QStringLiteral("id"), QStringLiteral("1"));
    monthRow(1, 2024, 3, QStringLiteral("id"), QStringLiteral("2"));
    // The first pair of averages belongs to the year before, the second to the given year; the
    // checks below take one figure from each. The multiplier is passed with a decimal comma and
    // must arrive as 1.25, and the flag is stored as the letter I.
    data().storeAverages(1, 2024, 3, QStringLiteral("1000"), QStringLiteral("10.5"), QStringLiteral("2000"),
                         QStringLiteral("20"), true, QStringLiteral("1,25"));
    EXPECT_DOUBLE_EQ(
        instanceValue(QStringLiteral("SELECT atloszu FROM zrk_havi WHERE ev = 2024 AND honap = 3"))
            .toDouble(),
        2000);
    EXPECT_DOUBLE_EQ(
        instanceValue(QStringLiteral("SELECT atlidou FROM zrk_havi WHERE ev = 2023 AND honap = 3"))
            .toDouble(),
        10.5);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT atlagbaber FROM zrk_kszt WHERE szem_id = 1")).toString(),
              QStringLiteral("I"));
    EXPECT_DOUBLE_EQ(
        instanceValue(QStringLiteral("SELECT tavtelj FROM zrk_kszt WHERE szem_id = 1")).toDouble(), 1.25);
}

TEST_F(RecordTablesTest, MonthlyIncomeSeparatesRegularAndNonRegularIncomeOfBothYears)
{
    // Without items: twelve months of zeros, and the total row of zeros.
    QList<IncomeMonth> months = data().monthlyIncome(1, 2024, true);
    ASSERT_EQ(months.size(), 13);
    EXPECT_EQ(months.first().name, QStringLiteral("Január"));
    EXPECT_EQ(months.last().month, 99);
    EXPECT_EQ(months.last().name, QStringLiteral("Összesen"));
    // The loop takes in the total row as well, so an empty total must also read "0" and not be
    // blank.
    for (const IncomeMonth& m : months)
        EXPECT_EQ(QStringList({m.regularPrevious, m.regular, m.nonRegularPrevious, m.nonRegular}),
                  QStringList(
                      {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));

    payItem(1, 1, 100, 2023, 2, QStringLiteral("300000"));
    payItem(2, 1, 100, 2024, 2, QStringLiteral("320000.50"));
    payItem(3, 1, 150, 2024, 2, QStringLiteral("50000"));
    payItem(4, 1, 900, 2024, 2, QStringLiteral("7000"));   // another element type
    payItem(5, 2, 100, 2024, 2, QStringLiteral("999999")); // another person
    payItem(6, 1, 100, 2022, 2, QStringLiteral("111111")); // two years back
    months = data().monthlyIncome(1, 2024, true);
    // The list starts with January, so index 1 is February. Monthly amounts keep their fraction
    // but lose the trailing zero: 320000.50 becomes 320000.5.
    EXPECT_EQ(QStringList({months[1].regularPrevious, months[1].regular, months[1].nonRegularPrevious,
                           months[1].nonRegular}),
              QStringList({QStringLiteral("300000"), QStringLiteral("320000.5"), QStringLiteral("0"),
                           QStringLiteral("50000")}));
    // Unlike the months, the total is rounded to whole forints, with the half going up: 320000.5
    // gives 320001.
    EXPECT_EQ(months.last().regular, QStringLiteral("320001"));
    EXPECT_EQ(data().monthlyIncome(1, 2024, false).size(), 12);
}

TEST_F(RecordTablesTest, PriorYearMonthsAreAddedOnce)
{
    monthRow(1, 2023, 5, QStringLiteral("id"), QStringLiteral("77"));
    // May is already there, so the first call has eleven months to add. The second must find all
    // twelve and add none.
    data().ensurePriorYearMonths(1, 2024);
    data().ensurePriorYearMonths(1, 2024);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havi WHERE szem_id = 1 AND ev = 2023")),
              12);
    // COUNT(DISTINCT id) skips nulls, so twelve here means that every row has an id and that no
    // two share one.
    EXPECT_EQ(instanceCount(
                  QStringLiteral("SELECT COUNT(DISTINCT id) FROM zrk_havi WHERE szem_id = 1 AND ev = 2023")),
              12);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havi WHERE szem_id = 2")), 0);
}

TEST_F(RecordTablesTest, CollectingNonRegularIncomeKeepsThePeriodsOfItemsStillThere)
{
    // Collecting when there is nothing to collect must simply leave the list empty.
    data().collectNonRegularIncome(1, 2024);
    EXPECT_TRUE(data().nonRegularItems(1).isEmpty());

    payItem(11, 1, 150, 2024, 3, QStringLiteral("50000"));
    payItem(12, 1, 150, 2023, 11, QStringLiteral("40000"));
    payItem(13, 1, 100, 2024, 3, QStringLiteral("300000")); // regular: not collected
    payItem(14, 2, 150, 2024, 3, QStringLiteral("10000"));  // another person
    data().collectNonRegularIncome(1, 2024);
    QList<NonRegularItem> items = data().nonRegularItems(1);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(data().nonRegularItems(0).size(),
              2); // no person: every person's items (only person 1 collected)
    // Looked up by id because the test does not depend on the order of the items. The id is that
    // of the pay item itself, which is also what storeItemPeriod takes.
    const NonRegularItem march = items.at(0).id == 11 ? items.at(0) : items.at(1);
    EXPECT_EQ(march.paid, QStringLiteral("2024.03"));
    EXPECT_EQ(march.amount, QStringLiteral("50000"));
    // This period exists only on the collected item, not in zrk_jogc, so a collection that deleted
    // and rebuilt everything would lose it.
    data().storeItemPeriod(11, QDate(2024, 1, 1), QDate(2024, 2, 29));

    // Collected again after the November item went and the March one changed.
    instanceSql(QStringLiteral("DELETE FROM zrk_jogc WHERE id = 12"));
    instanceSql(QStringLiteral("UPDATE zrk_jogc SET osszeg = 55000 WHERE id = 11"));
    // The second collection has three duties: drop item 12, whose source is gone, take over the
    // new amount of item 11, and leave that item's stored period alone.
    data().collectNonRegularIncome(1, 2024);
    items = data().nonRegularItems(1);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.at(0).amount, QStringLiteral("55000"));
    EXPECT_EQ(items.at(0).from, QDate(2024, 1, 1));
    EXPECT_EQ(items.at(0).to, QDate(2024, 2, 29));
}

TEST_F(RecordTablesTest, IncomeCertificateListHasFourBlocksOfTheCalendarWithTotals)
{
    payItem(1, 1, 100, 2023, 2, QStringLiteral("1300000"));
    payItem(2, 1, 150, 2024, 4, QStringLiteral("50000.4"));
    // The footer prints the time at which the list is made, so the clock is fixed before the list
    // is built.
    platform::ScopedClock clock(QDateTime(QDate(2024, 5, 6), QTime(10, 30)));
    const int listId = data().incomeCertificateList(1, 2024);
    EXPECT_EQ(layoutTexts(listId, 0, QStringLiteral("lista")),
              QStringList{QStringLiteral("Jövedelemigazolás - Kovács Éva (101)")});
    const QStringList names = layoutTexts(listId, 10, QStringLiteral("oszlop1"));
    const QStringList amounts = layoutTexts(listId, 10, QStringLiteral("oszlop2"));
    // Each block has 14 rows: a heading, twelve months and a total. Block k therefore starts at 14
    // * k, and month m sits m rows below. The last block starts at 42, its April is at 46 and its
    // total at 55.
    ASSERT_EQ(names.size(), 4 * 14);
    EXPECT_EQ(names.at(0), QStringLiteral("Rendszeres jövedelem 2023"));
    EXPECT_EQ(names.at(2), QStringLiteral("Február"));
    EXPECT_EQ(amounts.at(2), QStringLiteral("1 300 000"));
    EXPECT_EQ(names.at(13), QStringLiteral("Összesen"));
    EXPECT_EQ(amounts.at(13), QStringLiteral("1 300 000"));
    EXPECT_EQ(names.at(42), QStringLiteral("Nem rendszeres jövedelem 2024"));
    // The printout shows whole forints grouped in thousands, so 50000.4 appears as "50 000".
    EXPECT_EQ(amounts.at(46), QStringLiteral("50 000"));
    EXPECT_EQ(amounts.at(55), QStringLiteral("50 000"));
    EXPECT_EQ(layoutTexts(listId, 2, QStringLiteral("lista")).last(),
              QStringLiteral("Készült: 2024.05.06 10:30"));
}

TEST_F(RecordTablesTest, SupplementSheetListsTheItemsOfBothYearsAndTheirTotal)
{
    payItem(11, 1, 150, 2024, 3, QStringLiteral("50000"));
    payItem(12, 1, 150, 2023, 11, QStringLiteral("40000"));
    payItem(13, 1, 150, 2022, 11, QStringLiteral("1000")); // too old
    data().collectNonRegularIncome(1, 2024);
    // Collecting for 2022 puts the old item among the collected ones, so it is the sheet itself
    // that must leave it out. The items of 2023 and 2024 must survive this call, as the three
    // lines below show.
    data().collectNonRegularIncome(1, 2022);
    data().storeItemPeriod(11, QDate(2024, 1, 1), QDate(2024, 2, 29));
    const int listId = data().supplementSheetList(1, 2024);
    EXPECT_EQ(layoutTexts(listId, 0, QStringLiteral("lista")).value(0),
              QStringLiteral("Pótlap a \"Foglalkoztatói igazoláshoz\""));
    const QStringList lines = layoutTexts(listId, 10, QStringLiteral("lista"));
    // Two items and the total, 40000 + 50000 = 90000. The 2023 item comes first although it was
    // inserted second.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("2023  11   150 Jutalom")))
        << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral("2024.01.01 - 2024.02.29"))) << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(1).contains(QStringLiteral("       50000  2024.03"))) << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("Összesen")));
    EXPECT_TRUE(lines.at(2).endsWith(QStringLiteral("90000")));
}

TEST_F(RecordTablesTest, ContributionsEndWithTheTotalRow)
{
    monthRow(1, 2024, 1, QStringLiteral("nyjalapn, nyjlevn"), QStringLiteral("300000, 30000"));
    monthRow(1, 2024, 2, QStringLiteral("nyjalapn, nyjlevn"), QStringLiteral("320000, 32000"));
    // A row for month 0 is no calendar month: it must neither be listed nor add its 999 to the
    // total of 620000.
    monthRow(1, 2024, 0, QStringLiteral("nyjalapn"), QStringLiteral("999"));
    const QList<QStringList> rows = data().contributions(1, 2024);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.last().mid(0, 3),
              (QStringList{QStringLiteral("99"), QStringLiteral("620000"), QStringLiteral("62000")}));
    EXPECT_EQ(rows.first().size(), RecordTableData::contributionColumns().size());
}

TEST_F(RecordTablesTest, SzochoViewAndTheMonthRowsAgree)
{
    // The allowance is stored as a negative number, so the payable tax is 39000 + (-6500) = 32500.
    // The credit of 100 is shown in its own column but does not enter that sum.
    monthRow(1, 2024, 1, QStringLiteral("tbjalapn, tbjlevn, szocho_jovir, szochokedv, szochokedvalap"),
             QStringLiteral("300000, 39000, 100, -6500, 50000"));
    // The 2012 row must not appear in the view, which is why just one row is expected.
    monthRow(1, 2012, 1, QStringLiteral("tbjalapn"), QStringLiteral("1"));
    const QList<QStringList> view = data().szochoList(1);
    ASSERT_EQ(view.size(), 1);
    // ev, honap, base, tax, credit, allowance base, allowance, payable
    EXPECT_EQ(view.first().mid(0, 8),
              (QStringList{QStringLiteral("2024"), QStringLiteral("1"), QStringLiteral("300000"),
                           QStringLiteral("39000"), QStringLiteral("100"), QStringLiteral("50000"),
                           QStringLiteral("-6500"), QStringLiteral("32500")}));
    // The figures are reached by two routes, the view and the month rows, and the first eight
    // columns must be equal.
    EXPECT_EQ(data().szochoFromMonths(1, 2024).first().mid(0, 8), view.first().mid(0, 8));
}

struct TaxCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    qint64 base, allowance, credit, advance;
    // Expected results: the tax is 15 % of the base less the allowance, then less the credit, and
    // not below zero. Payable is that tax less the advance, and may be negative.
    qint64 computed, payable;
};

class TaxInformationTest : public ::testing::TestWithParam<TaxCase> {};

TEST_P(TaxInformationTest, Computes)
{
    const TaxCase& c = GetParam();
    TaxInformation t;
    t.base = c.base;
    t.baseAllowance = c.allowance;
    t.taxCredit = c.credit;
    t.advanceDeducted = c.advance;
    t.compute();
    EXPECT_EQ(t.computedTax, c.computed);
    EXPECT_EQ(t.payable, c.payable);
}

// The two half cases belong together: 1.5 becomes 2 under either rule, but 4.5 becomes 4 only when
// halves go to the even number. With allowance and credit: (1000000 - 200000) * 15 % = 120000,
// less 20000 is 100000, less the advance of 90000 leaves 10000.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaxInformationTest,
    ::testing::Values(TaxCase{"Nothing", 0, 0, 0, 0, 0, 0},
                      TaxCase{"HalfGoesDownToEven", 10, 0, 0, 0, 2, 2}, // 1.5 -> 2
                      TaxCase{"HalfGoesUpToEven", 30, 0, 0, 0, 4, 4},   // 4.5 -> 4
                      TaxCase{"AboveHalf", 37, 0, 0, 0, 6, 6},          // 5.55 -> 6
                      TaxCase{"AllowanceAndCredit", 1000000, 200000, 20000, 90000, 100000, 10000},
                      TaxCase{"CreditAboveTaxGivesZero", 1000, 0, 500, 100, 0, -100}),
    [](const ::testing::TestParamInfo<TaxCase>& c) { return std::string(c.param.name); });

TEST_F(RecordTablesTest, TaxInformationOfAPersonWithoutRowsIsZero)
{
    const TaxInformation t = data().taxInformation(1, 2017);
    EXPECT_EQ(t.base, 0);
    EXPECT_EQ(t.computedTax, 0);
    EXPECT_EQ(t.payable, 0);
    // The base is the sum of rend and nrend, 100000 + 20000. The adoelo amount is the advance
    // already deducted.
    monthRow(1, 2017, 1, QStringLiteral("rend, nrend, adoelo"), QStringLiteral("100000, 20000, 15000"));
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kszt2 (szem_id, ev, honap, k_gyerek, testi) VALUES (1, 2017, 1, 20000, 1000)"));
    // k_gyerek lowers the base while testi lowers the tax itself. The advance of 15000 exceeds the
    // tax of 14000, so payable comes out as -1000.
    const TaxInformation u = data().taxInformation(1, 2017);
    EXPECT_EQ(u.base, 120000);
    EXPECT_EQ(u.computedTax, 14000); // (120000 - 20000) * 15 % - 1000
    EXPECT_EQ(u.payable, -1000);
}

TEST_F(RecordTablesTest, MonthRatesAreStoredWithTheAllowanceType)
{
    instanceSql(QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap) VALUES (1, 2024, 3)"));
    MonthRates r;
    r.dej = QStringLiteral("18.5");
    r.mnj = QStringLiteral("13");
    r.individualAllowance = QStringLiteral("5000");
    r.allowanceType = 4;
    data().storeMonthRates(1, 2024, 3, r);
    EXPECT_DOUBLE_EQ(
        instanceValue(QStringLiteral("SELECT dej_s FROM zrk_kszt2 WHERE szem_id = 1")).toDouble(), 18.5);
    // This rate was not given, and the column must hold null, not zero.
    EXPECT_TRUE(instanceValue(QStringLiteral("SELECT dnj_s FROM zrk_kszt2 WHERE szem_id = 1")).isNull());
    // instanceCount serves here to read a plain number, the stored type 4, and not to count rows.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT szochotipus FROM zrk_kszt2 WHERE szem_id = 1")), 4);
    // The name of the allowance type comes from the code list, matched by type M2 and code 4. It
    // is added after the rates were stored, so it must be looked up when the rows are read.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (990, 'M2', 4, 'Munkaerőpiacra lépők')"));
    const QList<QStringList> rows = data().monthRateRows(1, 2024);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().mid(4, 4),
              (QStringList{QStringLiteral("13"), QStringLiteral("5000"), QStringLiteral("4"),
                           QStringLiteral("Munkaerőpiacra lépők")}));
    EXPECT_EQ(rows.first().value(8), QStringLiteral("18.5"));
}

} // namespace
