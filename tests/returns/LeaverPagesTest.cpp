// The leaver window's certificate, debt and income pages without widgets, the average earnings, the
// leaver's letters and the routes that hand the documents to the printers, on both engines.
#include "platform/data/DbError.h"
#include "platform/report/ReportExporter.h"
#include "returns/leaver/CertificatePages.h"
#include "returns/leaver/IncomeMonths.h"
#include "returns/leaver/LeaverDebts.h"
#include "returns/leaver/LeaverDocuments.h"
#include "returns/leaver/PrintRoutes.h"
#include "returns/leaver/PrintSelection.h"
#include "returns/procedures/LeaverLetters.h"
#include "returns/procedures/ReturnsProcedures.h"
#include "tests/returns/FormsFixture.h"

#include <gtest/gtest.h>

namespace {

// Runs the rules behind the leaver window against the test database: debts, monthly income,
// average earnings, the two certificates, the letters and the routes that prepare a print. SetUp
// gives person 7 complete data and person 8 mostly NULLs, and item() and orders() add income items
// and court orders where a test needs them. The tested classes get the database, an id source, a
// user name or some of these, and their results are checked both by return value and by reading
// the tables. The last test goes the whole way: a route writes the letter's lines and a parameter
// row, and LeaverDocuments turns that row into pages.
class LeaverPagesTest : public testsupport::FormsFixture {
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        database::registerReturnsProcedures(procedures);
        setting(QStringLiteral("PWNAPEV"), QStringLiteral("2024"));
        // The name, the tax number and the parts of the address come together in one line of the
        // letters: "Példa Gépgyár Kft., 1111 Budapest, Fő utca 1., adószám: 12345678-2-41".
        setting(QStringLiteral("PWHN"), QStringLiteral("Példa Gépgyár Kft."));
        setting(QStringLiteral("PWADO"), QStringLiteral("12345678-2-41"));
        setting(QStringLiteral("PWCIMI"), QStringLiteral("1111"));
        setting(QStringLiteral("PWCIMV"), QStringLiteral("Budapest"));
        setting(QStringLiteral("PWCIMUTCA"), QStringLiteral("Fő"));
        setting(QStringLiteral("PWCIMKJ"), QStringLiteral("utca"));
        setting(QStringLiteral("PWCIMHSZ"), QStringLiteral("1."));
        // Person 7 has exit reason 2, three months of severance pay and the debt flag. Person 8
        // has NULL in those columns, so the pages must supply defaults.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kszt (szem_id, szemely, nev, adosz, belep, kilep, kilepkod, vegkiegho, vasut50, "
            "tartozik) VALUES (7, 107, 'Kovács-Szabó Ödön', '8412345678', '2019-02-01', '2024-04-15', 2, 3, "
            "'N', 'I'), (8, 108, 'Új Ágnes', '8412345679', '2023-06-01', '2024-05-31', NULL, NULL, NULL, "
            "NULL)"));
        // Exit reasons by code. Person 7's code 2 becomes "Közös megegyezés" in the employment
        // letter.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (61, 'KI', 1, 'Felmondás'), (62, 'KI', 2, "
            "'Közös megegyezés'), (63, 'KI', 3, 'Határozott idő lejárta')"));
        // Regular income (dio position 2 'I', admod 1), an element with admod 2 and non-regular income.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_jt (jogcim, nev, tipus, dio, dio2, admod) VALUES (100, 'Alapbér', 1, 'NI', 'N', "
            "1), "
            "(110, 'Műszakpótlék', 1, 'NI', 'N', 2), (200, 'Jutalom', 1, 'NN', 'I', 1), (300, 'Letiltás', 2, "
            "'NN', 'N', 1)"));
        // January is there twice, the second time under azonosito 5. The income page must take the
        // calendar with 0, or January would be shown double.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_pszak (ev, ho, honev, azonosito) VALUES (2024, 1, 'január', 0), "
                           "(2024, 2, 'február', 0), (2024, 1, 'január', 5)"));
    }

    int nextId() { return dm().NextId(); }
    // Adds one item for person 7. A closing of 0 means still open, and the default 1 counts as
    // closed. The partner is given as SQL text, so that the default can be a real NULL and not a
    // quoted word.
    void item(int id, int jogcim, int year, int month, int amount, int closing = 1,
              const char* partner = "NULL", const char* run = "A")
    {
        // Each arg() fills the lowest number still free, so the calls below must keep the order %1
        // to %8. The run comes before the closing and the amount, unlike in the parameter list.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, "
                           "osszeg, partner) VALUES (%1, 7, %2, %3, %4, '%5', 1, %6, %7, %8)")
                .arg(id)
                .arg(jogcim)
                .arg(year)
                .arg(month)
                .arg(QString::fromLatin1(run))
                .arg(closing)
                .arg(amount)
                .arg(QString::fromLatin1(partner)));
    }
    // Two open orders of person 7 with different payees: B-2 has 100 000 - 25 000 = 75 000 left,
    // A-1 its full 150 000. The payee codes 3 and 4 are what item() passes as partner.
    void orders()
    {
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_utalas (id, szem_id, kod, nev) VALUES (11, 7, 3, 'Gyámhivatal'), (12, 7, 4, "
            "'NAV Végrehajtás')"));
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_bvmtk (id, szem_id, hat_szam, hat_kiado, osszeg, also, szazalek, utalas_id, ab, "
            "torlesztve) VALUES (21, 7, 'B-2', 'Pécsi Járásbíróság', 100000, 10000, 33, 11, 2, 25000), "
            "(22, 7, 'A-1', 'NAV', 150000, 0, 50, 12, 2, 0)"));
    }
};

// Recollecting computes the deducted sum anew from the items and overwrites what was stored; it
// doesn't add to it.
TEST_F(LeaverPagesTest, TheDebtPageRecollectsTheClosedItemsOfItsPayeeOverEveryYear)
{
    orders();
    // Two closed items of payee 3, two years apart, make 30 000 + 20 000 = 50 000. The open 50 000
    // and the other payee's 70 000 must stay out.
    item(1, 300, 2022, 5, 30000, 4, "3");
    item(2, 300, 2024, 2, 20000, 9, "3");
    item(3, 300, 2024, 3, 50000, 0, "3"); // still open
    item(4, 300, 2024, 3, 70000, 9, "4"); // a closed item of another payee
    LeaverDebts courtOrders(dm().adoPeldany, QStringLiteral("teszt"));
    // Order 22 comes first because A-1 sorts before B-2, although its id is higher. The positions
    // 0 and 1 used below depend on this.
    QList<LeaverDebts::Order> list = courtOrders.orders(7);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0).decision, QStringLiteral("A-1")); // by decision number
    const LeaverDebts::Order court = list.at(1);
    EXPECT_EQ(court.payeeName, QStringLiteral("Gyámhivatal"));
    EXPECT_EQ(court.remaining(), 75000);
    // The stored 25 000 is replaced by 50 000. Adding the items to it would have given 75 000.
    EXPECT_EQ(courtOrders.recollect(7, court), 50000);
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT CAST(torlesztve AS INTEGER) FROM zrk_bvmtk WHERE id = 21")),
        50000);
    // The user name given to the constructor is recorded on the changed order.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT lmu FROM zrk_bvmtk WHERE id = 21")).toString(),
              QStringLiteral("teszt"));
    // A payee without closed items: nothing deducted.
    instanceSql(QStringLiteral("DELETE FROM zrk_jogc WHERE partner = 4"));
    // The list was read before the items were deleted, and the result is still 0, so the sum is
    // taken from the database at the time of the call.
    EXPECT_EQ(courtOrders.recollect(7, list.at(0)), 0);
    // Writes a given amount straight to order 22 without looking at the items. Reading the orders
    // anew shows it at position 0.
    courtOrders.storeDeducted(22, 12345);
    EXPECT_EQ(courtOrders.orders(7).at(0).deducted, 12345);
}

// The items name the payee and not the order, so with two open orders of one payee there is no
// telling whose deduction an item was. The call must refuse and leave the stored sum alone.
TEST_F(LeaverPagesTest, RecollectingRefusesTwoOpenOrdersOfOnePayee)
{
    orders();
    // C-3 uses payee row 11, the same as B-2, and nothing of its 40 000 is repaid.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_bvmtk (id, szem_id, hat_szam, hat_kiado, osszeg, utalas_id, ab, torlesztve) VALUES "
        "(23, 7, 'C-3', 'Győri Járásbíróság', 40000, 11, 2, 0)"));
    item(1, 300, 2024, 2, 20000, 9, "3");
    LeaverDebts courtOrders(dm().adoPeldany, QStringLiteral("teszt"));
    // The orders are now A-1, B-2 and C-3, so position 1 is still B-2.
    const LeaverDebts::Order court = courtOrders.orders(7).at(1);
    try {
        courtOrders.recollect(7, court);
        FAIL() << "two open orders of one payee were recollected";
    } catch (const platform::DbError& e) {
        // The message must name the other order, C-3, so that the user can find what stands in the
        // way.
        EXPECT_TRUE(e.message().contains(QStringLiteral("C-3"))) << e.message().toStdString();
    }
    // The refusal comes before any write: the 25 000 of orders() is unchanged.
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT CAST(torlesztve AS INTEGER) FROM zrk_bvmtk WHERE id = 21")),
        25000);
    // Once the other order is repaid, the payee's items are this order's again.
    instanceSql(QStringLiteral("UPDATE zrk_bvmtk SET torlesztve = 40000 WHERE id = 23"));
    // The same order value as before is passed again. What changed is order 23 in the table, so
    // the check for a second open order reads the database anew.
    EXPECT_EQ(courtOrders.recollect(7, court), 20000);
}

TEST_F(LeaverPagesTest, TheIncomePageSumsEachMonthOfBothYearsAndCreatesThePreviousYearsRowsOnce)
{
    // January 2024 gets 300 000 still open in run A and 10 000 closed in run B. Both count, which
    // makes 310 000: neither the closing nor the run limits this page.
    item(1, 100, 2024, 1, 300000, 0);
    item(2, 100, 2024, 1, 10000, 5, "NULL", "B");
    item(3, 110, 2024, 1, 99999); // admod 2: no regular income
    // Together with the next item February 2023 gets 50 000 of non-regular and 280 000 of regular
    // income, which must appear in separate columns of the previous year.
    item(4, 200, 2023, 2, 50000);
    item(5, 100, 2023, 2, 280000);
    IncomeMonths income(dm().adoPeldany, [this] { return nextId(); });
    const QList<IncomeMonths::Month> months = income.months(7, 2024);
    ASSERT_EQ(months.size(), 2); // one row per month of the general calendar
    EXPECT_EQ(months.at(0).name, QStringLiteral("január"));
    EXPECT_EQ(months.at(0).regular, 310000);
    EXPECT_EQ(months.at(0).regularPrevious, 0);
    EXPECT_EQ(months.at(1).regularPrevious, 280000);
    EXPECT_EQ(months.at(1).nonRegularPrevious, 50000);
    EXPECT_EQ(months.at(1).nonRegular, 0);

    // March 2023 already has its row, so the first call creates 12 - 1 = 11 rows and the second
    // finds nothing to do.
    instanceSql(QStringLiteral("INSERT INTO zrk_havi (id, szem_id, ev, honap) VALUES (900, 7, 2023, 3)"));
    EXPECT_EQ(income.ensurePreviousYearMonths(7, 2024), 11);
    EXPECT_EQ(income.ensurePreviousYearMonths(7, 2024), 0);
    // Counting distinct ids proves that the created rows didn't share one.
    EXPECT_EQ(instanceCount(
                  QStringLiteral("SELECT COUNT(DISTINCT id) FROM zrk_havi WHERE szem_id = 7 AND ev = 2023")),
              12);

    // Of the four rows the one with run B and the one with code 1 are left out. The March row has
    // the lower id but must come after the January one, so the order is by date.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_tido (id, szem_id, ev, honap, kod, tol, ig, ab) VALUES (1, 7, 2024, 3, 29, 4, 6, "
        "'A'), "
        "(2, 7, 2024, 1, 22, 10, 12, 'A'), (3, 7, 2024, 1, 22, 20, 21, 'B'), (4, 7, 2024, 1, 1, 1, 2, 'A')"));
    const QList<IncomeMonths::LostTime> lost = income.lostTimes(7);
    ASSERT_EQ(lost.size(), 2);
    // The period is put together from the year, the month and the days tol and ig: 2024, 1, 10 and
    // 12.
    EXPECT_EQ(lost.at(0).period, QStringLiteral("2024.01.10-2024.01.12"));
    EXPECT_EQ(lost.at(0).name, QStringLiteral("Táppénz"));
    EXPECT_EQ(lost.at(1).period, QStringLiteral("2024.03.04-2024.03.06"));
}

TEST_F(LeaverPagesTest, AverageEarningsTakeTheStoredAmountElseTheLastTwelveMonthsWithIncome)
{
    // Fourteen months with income before the exit (2024.04), one after it and one month without.
    int id = 0;
    // Each month gets a different amount, so a wrong choice of months shows in the average. July
    // gets 0 and must be passed over, not counted as one of the twelve.
    for (int m = 3; m <= 12; ++m)
        item(++id, 100, 2023, m, m == 7 ? 0 : 100000 * m);
    // January to April count with 1 000 000 each. May lies after the exit on 2024-04-15 and must
    // not push out an earlier month.
    for (int m = 1; m <= 5; ++m)
        item(++id, 100, 2024, m, 1000000);
    item(++id, 200, 2024, 4, 777777); // non-regular
    // Last twelve months with income up to April 2024: 2023.04 to 2023.12 without July (8 months) and
    // 2024.01 to 2024.04 (4 months).
    const qint64 expected = std::llround((100000.0 * (4 + 5 + 6 + 8 + 9 + 10 + 11 + 12) + 4000000.0) / 12);
    // The amounts are (6 500 000 + 4 000 000) / 12 = 875 000. March 2023 would be the thirteenth
    // month back and falls out, and so does the bonus of 777 777.
    EXPECT_EQ(returns::AverageEarnings(dm().adoPeldany, 7), expected);
    instanceSql(
        QStringLiteral("INSERT INTO zrk_havi (id, szem_id, ev, honap, atlkero) VALUES (901, 7, 2024, 4, "
                       "456789.4)"));
    // The amount stored for the exit month now wins over the calculation, although the items are
    // unchanged. It is rounded to whole forints: 456 789.4 gives 456 789.
    EXPECT_EQ(returns::AverageEarnings(dm().adoPeldany, 7), 456789);
    // Person 8 has neither a stored amount nor income, which gives 0 and no division by a count of
    // zero months.
    EXPECT_EQ(returns::AverageEarnings(dm().adoPeldany, 8), 0);
}

// Follows the page from its defaults through two equal saves to reading it back.
TEST_F(LeaverPagesTest, TheEmploymentCertificateIsStoredOnSaveWithNewIds)
{
    LeaverCertificates pages(
        dm().adoPeldany, [this] { return nextId(); }, QStringLiteral("teszt"));
    const QDate exit(2024, 5, 31);
    // With kilepkod NULL the page offers reason 1, and an average nobody stored stays empty, which
    // is different from 0.
    LeaverCertificates::Employment shown = pages.employment(8, exit);
    EXPECT_EQ(shown.reason, 1);
    EXPECT_FALSE(shown.average.has_value());
    // Showing the person writes nothing.
    EXPECT_TRUE(instanceValue(QStringLiteral("SELECT kilepkod FROM zrk_kszt WHERE szem_id = 8")).isNull());
    shown.reason = 3;
    shown.average = 412345.5;
    shown.feor = QStringLiteral("8211");
    // The apostrophe, the ampersand and the accents must come back unchanged, so the text may not
    // be pasted into a statement unescaped.
    shown.row20 = QStringLiteral("Őstermelő 'Kft' & társa");
    pages.storeEmployment(8, exit, shown);
    // The second save must find the rows of the first and update them. The counts of 1 below would
    // be 2 if it inserted again.
    pages.storeEmployment(8, exit, shown);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT kilepkod FROM zrk_kszt WHERE szem_id = 8")), 3);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havi WHERE szem_id = 8")), 1);
    // The new row needs an id from the id source; the person's number 8 must not be used in its
    // place.
    EXPECT_NE(instanceCount(QStringLiteral("SELECT id FROM zrk_havi WHERE szem_id = 8")), 8);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT ver FROM zrk_havi WHERE szem_id = 8")), 3);
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt3 WHERE szem_id = 8 AND tipus = 'HI'")),
        1);
    const LeaverCertificates::Employment read = pages.employment(8, exit);
    EXPECT_EQ(read.reason, 3);
    // value_or(0) turns a lost average into a plain failed comparison, where reading an empty
    // value would throw.
    EXPECT_DOUBLE_EQ(read.average.value_or(0), 412345.5);
    EXPECT_EQ(read.row20, shown.row20);
    EXPECT_EQ(read.feor, QStringLiteral("8211"));
}

// Person 8 starts without description rows and person 7 with three, so both the insert and the
// update of the description are covered.
TEST_F(LeaverPagesTest, TheEmployersCertificateKeepsTheDescriptionInEveryTypedRow)
{
    LeaverCertificates pages(
        dm().adoPeldany, [this] { return nextId(); }, QStringLiteral("teszt"));
    LeaverCertificates::Employer answers;
    // Ten characters longer than what is kept: the check below expects 80 of the 90.
    answers.debtText = QString(90, u'x');
    answers.sickLeaveDays = 6;
    answers.railwayDiscount = true;
    // Without a leave row of the year the days are not stored, and the caller is told.
    EXPECT_FALSE(pages.storeEmployer(8, 2024, answers));
    // Without an earlier description row a single one is made, under code 8.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT kod FROM zrk_kszt3 WHERE szem_id = 8 AND tipus = 'Ki41'")),
              8);
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT kodch3 FROM zrk_kszt3 WHERE szem_id = 8")).toString().size(),
        80);
    // With this row for 2024 there is a place for the six days, so the next save returns true.
    instanceSql(QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev, edkbetn) VALUES (7, 2024, 0)"));
    // The three rows have different codes and texts. After the save all three must carry the new
    // text, and the count of 3 also shows that no fourth was added.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kszt3 (id, szem_id, tipus, kod, kodch3) VALUES (41, 7, 'Ki41', 1, 'a'), (42, 7, "
        "'Ki41', 2, 'b'), (43, 7, 'Ki41', 3, 'c')"));
    answers.debtText = QStringLiteral("Letiltás");
    EXPECT_TRUE(pages.storeEmployer(7, 2024, answers));
    EXPECT_EQ(instanceCount(
                  QStringLiteral("SELECT COUNT(*) FROM zrk_kszt3 WHERE szem_id = 7 AND kodch3 = 'Letiltás'")),
              3);
    const LeaverCertificates::Employer read = pages.employer(7, 2024);
    EXPECT_EQ(read.sickLeaveDays.value_or(-1), 6);
    EXPECT_TRUE(read.railwayDiscount);
    // The answers didn't set the debt flag, so the save has turned the 'I' that SetUp gave person
    // 7 into no debt.
    EXPECT_FALSE(read.debts);
    EXPECT_EQ(read.debtText, QStringLiteral("Letiltás"));
}

TEST_F(LeaverPagesTest, TheLettersWriteTheirFactualLinesForOnePerson)
{
    orders();
    // The average is stored for the exit month, so the letter must show 412 000 and its words
    // without any income items.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_havi (id, szem_id, ev, honap, atlkero) VALUES (901, 7, 2024, 4, "
                       "412000)"));
    instanceSql(QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus, kodch2) VALUES (40, 7, 'HI', "
                               "'Őstermelő')"));
    // From the 5th to the 9th is five days, and nap1 says the same 5 that the letter prints.
    instanceSql(QStringLiteral("INSERT INTO zrk_tido (id, szem_id, ev, honap, kod, tol, ig, nap1, ab) VALUES "
                               "(1, 7, 2024, 2, 22, 5, 9, 5, 'A')"));
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_bvmtk (id, szem_id, hat_szam, hat_kiado, osszeg, utalas_id, ab, torlesztve) VALUES "
        "(23, 7, 'C-3', 'Győri Járásbíróság', 40000, 11, 2, 40000)")); // repaid: not listed
    LeaverPrintRoutes routes(
        dm().adoPeldany, [this] { return nextId(); }, QStringLiteral("teszt"));
    const QDate listDate(2024, 4, 16);
    // Reads the lines of one run in the order of ssz and joins them to one string, so a failed
    // comparison shows the whole letter.
    const auto lines = [this](int id) {
        QStringList out;
        platform::Query q(dm().adoPeldany,
                          QStringLiteral("SELECT ch0, szem_id FROM zrk_wlist WHERE id = :id ORDER BY ssz"));
        q.bind(QStringLiteral("id"), id).open();
        for (q.first(); !q.eof(); q.next())
            out << q.field(0).asString();
        return out.join(QLatin1Char('\n')).toStdString();
    };
    // Both letters begin with these four lines, put together from the settings and person 7's row.
    const QStringList head{
        QStringLiteral("Név: Kovács-Szabó Ödön (107)"), QStringLiteral("Adóazonosító jel: 8412345678"),
        QStringLiteral("Munkáltató: Példa Gépgyár Kft., 1111 Budapest, Fő utca 1., adószám: "
                       "12345678-2-41"),
        QStringLiteral("Munkaviszony: 2019.02.01 - 2024.04.15")};
    QStringList employment = head;
    // These lines come from different places: the reason's name from zrk_kod, the average from
    // zrk_havi, the severance months from zrk_kszt, row 20 from the 'HI' row and the lost time
    // from zrk_tido. The date at the end is the list date and not the exit date.
    employment << QStringList{QStringLiteral("A munkaviszony megszűnésének jogcíme: Közös megegyezés"),
                              QStringLiteral("Átlagkereset: 412 000 Ft"),
                              QStringLiteral("azaz négyszáztizenkettőezer Ft.-"),
                              QStringLiteral("Végkielégítés hónapjainak száma: 3"),
                              QStringLiteral("20. sor: Őstermelő"),
                              QStringLiteral("Kieső idők:"),
                              QStringLiteral("2024.02.05 - 2024.02.09 5 nap Táppénz"),
                              QStringLiteral("Kelt: 2024.04.16")};
    // The two producer names must lead to the same lines, so one expected text serves for both.
    for (const char* producer : {"ZRK_lista_kilep_3_2024", "ZRK_lista_kilep_3B"})
        EXPECT_EQ(lines(routes.producerRun(QString::fromLatin1(producer), 7, listDate)),
                  employment.join(QLatin1Char('\n')).toStdString())
            << producer;
    QStringList debts = head;
    // B-2 stands before A-1 here, unlike on the debt page, which sorts by decision number. What is
    // left is the total less the deducted sum: 100 000 - 25 000 = 75 000. The repaid C-3 has no
    // lines.
    debts << QStringList{
        QStringLiteral("Határozat kiadó: Pécsi Járásbíróság; Hat. szám: B-2"),
        QStringLiteral("Kedvezményezett: Gyámhivatal"),
        QStringLiteral("Teljes összeg: 100 000 Ft; Levont: 25 000 Ft; Még levonandó: 75 000 Ft"),
        QStringLiteral("Határozat kiadó: NAV; Hat. szám: A-1"),
        QStringLiteral("Kedvezményezett: NAV Végrehajtás"),
        QStringLiteral("Teljes összeg: 150 000 Ft; Levont: 0 Ft; Még levonandó: 150 000 Ft"),
        QStringLiteral("Kelt: 2024.04.16")};
    EXPECT_EQ(lines(routes.producerRun(QStringLiteral("ZRK_lista_tartozas"), 7, listDate)),
              debts.join(QLatin1Char('\n')).toStdString());
    // The plain list of the employer's certificate goes to the list printer's layout rows.
    const int plain = routes.producerRun(QStringLiteral("ZRK_lista_kilep_4"), 7, listDate);
    // The row with blokk1 = 0 carries the title.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT lista FROM zrk_wlista1 WHERE id = %1 AND blokk1 = 0").arg(plain))
            .toString(),
        QStringLiteral("Munkáltatói igazolás"));
    // "Igen" comes from the 'I' in person 7's tartozik column.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlista1 WHERE id = %1 AND lista = "
                                           "'Levonandó tartozás fennáll: Igen'")
                                .arg(plain)),
              1);
}

TEST_F(LeaverPagesTest, TheRoutesWriteTheAverageEarningsRowsAndOneParameterRowPerDocument)
{
    LeaverPrintRoutes routes(
        dm().adoPeldany, [this] { return nextId(); }, QStringLiteral("teszt"));
    // The letter depends on the year and differs in case alone, so a comparison that ignores case
    // would mix up the two certificates. The two dates lie on either side of the change and don't
    // pin down the day.
    EXPECT_EQ(LeaverPrintRoutes::contributionLetter(QDate(2011, 5, 10)), QLatin1Char('B'));
    EXPECT_EQ(LeaverPrintRoutes::contributionLetter(QDate(2024, 5, 10)), QLatin1Char('b'));
    // A small odd amount that tests the words: 1001 is written "egyezer-egy", with a hyphen after
    // the thousands.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_havi (id, szem_id, ev, honap, atlkero) VALUES (901, 7, 2024, 4, "
                       "1001)"));
    const QDate listDate(2024, 6, 3);
    const int selection = routes.selectionRun(QLatin1Char('A'), {8, 7}, true, listDate);
    // The same run once more, to show that the rows of the average earnings are replaced: two
    // persons still have two rows, not four.
    routes.selectionRun(QLatin1Char('A'), {8, 7}, true, listDate);
    // One average-earnings row per person, under an id of its own, rewritten by each run.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE nev = 'Átlagkereset'")), 2);
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE nev = 'Átlagkereset' AND id = "
                                     "szem_id")),
        0);
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT ch0 FROM zrk_wlist WHERE nev = 'Átlagkereset' AND szem_id = 7"))
            .toString(),
        QStringLiteral("azaz egyezer-egy Ft.-"));
    // SetUp left person 8's kilapdate NULL, so the route itself has stored the list date there.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT kilapdate FROM zrk_kszt WHERE szem_id = 8")).toDate(),
              listDate);
    // The parameter row is line ssz 0 under the id the route returned, and its ch1 refers to the
    // stored list of persons.
    const QString reference =
        instanceValue(QStringLiteral("SELECT ch1 FROM zrk_wlist WHERE id = %1 AND ssz = 0").arg(selection))
            .toString();
    // The order 8, 7 must survive, since the pages are printed in the order of the selection.
    EXPECT_EQ(PrintSelection::persons(dm().adoPeldany, *PrintSelection::listOf(reference)),
              (QList<int>{8, 7}));
    // "A" is the letter, and "I" comes from the argument true, which asks for direct print.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT ch2 || ch3 FROM zrk_wlist WHERE id = %1").arg(selection))
                  .toString(),
              QStringLiteral("AI"));
    // This letter has no prepared lines, so there is no inner list to point to.
    EXPECT_EQ(instanceCount(
                  QStringLiteral("SELECT CAST(n1 AS INTEGER) FROM zrk_wlist WHERE id = %1").arg(selection)),
              0);

    // Here each person gets a parameter row, because the lines of the letter are written for one
    // person at a time.
    const QList<int> runs =
        routes.perPersonRuns(QLatin1Char('C'), QStringLiteral("ZRK_lista_kilep_3B"), {7, 8}, false, listDate);
    ASSERT_EQ(runs.size(), 2);
    for (int run : runs) {
        // n1 leads from the parameter row to the producer's lines. More than five of them means
        // that the letter goes beyond its four head lines, even for person 8 with hardly any data.
        const int inner =
            instanceCount(QStringLiteral("SELECT CAST(n1 AS INTEGER) FROM zrk_wlist WHERE id = %1").arg(run));
        EXPECT_GT(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = %1").arg(inner)),
                  5);
        EXPECT_EQ(instanceValue(QStringLiteral("SELECT ch2 || ch3 FROM zrk_wlist WHERE id = %1").arg(run))
                      .toString(),
                  QStringLiteral("CN"));
    }
    // Both rows refer to one stored selection, so it is n1 and not ch1 that tells the two persons'
    // documents apart.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT ch1 FROM zrk_wlist WHERE id = %1").arg(runs.at(0))),
              instanceValue(QStringLiteral("SELECT ch1 FROM zrk_wlist WHERE id = %1").arg(runs.at(1))));
    // The printer lays the first person's lines out as the employment certificate.
    returns::LeaverDocuments documents(dm().adoPeldany, [this] { return nextId(); });
    // The first run is person 7's, as the runs follow the order of the persons given. This is
    // where the rows written by the route are read by the real printer.
    const std::optional<returns::LeaverPrintout> out = documents.prepare(runs.at(0));
    ASSERT_TRUE(out && out->document);
    const QStringList texts = out->document->pages.at(0).texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Név: Kovács-Szabó Ödön (107)")))
        << texts.join(u'|').toStdString();
    const QString samples = qEnvironmentVariable("ZRK_REPORT_SAMPLES");
    if (!samples.isEmpty())
        platform::ReportExporter::exportToFile(*out->document, platform::ExportFormat::Pdf,
                                               samples + QStringLiteral("/TfKilep_rep_C_letter.pdf"));
}

} // namespace
