/*
 * Runs the payment list procedures on the fixture's data and compares the rows they leave in the
 * work table zrk_wlist. A test passes a list id as the first parameter of run(), then reads the
 * rows back under that id, often through rows() as lines of joined text. The column nt0 names the
 * section of a row, and what a column such as n1 holds changes with the section. Payout 0 asks for
 * the trial list of open items, whose run letter and month come from parameters or from a row of
 * section 101 written beforehand. The denomination test reads its list through the report class.
 */
#include "closing/payment/PaymentReports.h"
#include "platform/data/Query.h"
#include "tests/closing_payment/PaymentFixture.h"
#include "tests/support/QtPrinters.h"

#include <QDateTime>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class PaymentListProceduresTest : public testsupport::PaymentFixture {
protected:
    // The rows of a list as "nt0|szemely|text columns|amounts" lines, in section and ssz order.
    QStringList rows(int listId, const QString& columns)
    {
        // nt0 is text, so the sections sort as text: 101 comes before 2. The column list is pasted
        // into the statement because a bound parameter can stand for a value but not for a column
        // name.
        platform::Query q(
            dm().adoPeldany,
            QStringLiteral("SELECT %1 FROM zrk_wlist WHERE id = :id ORDER BY nt0, nt1, ssz").arg(columns));
        q.bind(QStringLiteral("id"), listId);
        q.open();
        QStringList result;
        for (q.first(); !q.eof(); q.next()) {
            QStringList parts;
            for (int i = 0; i < q.fieldCount(); ++i) {
                const QString text = q.field(i).asString();
                // Numbers are rounded to whole ones, so the way the driver spells an amount does
                // not matter. A text such as "15 %" or "197 000" fails the conversion as a whole
                // and stays as it is. An empty field stays empty too, which keeps a missing amount
                // apart from 0.
                bool number = false;
                const double value = text.toDouble(&number);
                parts << (number ? QString::number(qRound64(value)) : text);
            }
            result << parts.join(QLatin1Char('|'));
        }
        return result;
    }

    const QDateTime payday{QDate(2024, 4, 10), QTime(0, 0)};
};

TEST_F(PaymentListProceduresTest, PayslipsListEachPersonOfThePayoutWithBlocksAndNetAmount)
{
    // After list id, year and payout come three from/to pairs, person number first and unit
    // second, then the order and the payslip date. Order 1 sorts by name with Á treated as A, so
    // number 102 precedes 101.
    run(QStringLiteral("ZRK_hkegy"), {10, 2024, 3, 0, 999, 0, 99, 0, 99, 1, payday});
    // Within section 0 the rows with nt1 = 0 sort first, so the first three lines are the heads of
    // the three payslips, numbered in printing order.
    EXPECT_EQ(rows(10, QStringLiteral("szemely, nev, ssz")).mid(0, 3),
              (QStringList{QStringLiteral("102|Ábel Ödön|1"), QStringLiteral("101|Kovács Éva|2"),
                           QStringLiteral("103|Szabó Ádám|3")}));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT dat1 FROM zrk_wlist WHERE id = 10 AND szemely = 101 "
                                           "AND nt0 = '0' AND nt1 = '0'"))
                  .toDateTime()
                  .date(),
              payday.date());
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("SELECT nt0, jogcim, nev, n1, n2 FROM zrk_wlist WHERE id = 10 "
                                     "AND szem_id = 1 AND nt0 IN ('2', '3', '4') ORDER BY ssz"));
    q.open();
    QStringList items;
    for (q.first(); !q.eof(); q.next())
        items << QStringLiteral("%1 %2 %3 %4/%5")
                     .arg(q.field(0).asString(), q.field(1).asString(), q.field(2).asString())
                     .arg(qRound64(q.field(3).asString().toDouble()))
                     .arg(qRound64(q.field(4).asString().toDouble()));
    // The benefit in kind has its 10 000 in n2 and 0 in n1, which keeps it out of the money paid.
    EXPECT_EQ(items, (QStringList{QStringLiteral("2 100 Alapbér 300000/0"),
                                  QStringLiteral("2 150 Természetbeni juttatás 0/10000"),
                                  QStringLiteral("3 400 Személyi jövedelemadó 45000/0"),
                                  QStringLiteral("3 410 Társadalombiztosítási járulék 55500/0"),
                                  QStringLiteral("4 600 Szakszervezeti tagdíj 2500/0")}));
    // The net amount is 300 000 - 45 000 - 55 500 - 2 500 = 197 000. Section 5 holds it in ch1 as
    // formatted text, hence the comparison with a blank between the thousands.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT ch1 FROM zrk_wlist WHERE id = 10 AND szem_id = 1 AND nt0 = '5'"))
            .toString(),
        QStringLiteral("197 000"));

    // The unit range narrows the persons; the trial list holds the open items.
    run(QStringLiteral("ZRK_hkegy"), {11, 2024, 3, 0, 999, 2, 2, 0, 99, 0, payday});
    // A payslip has one row with both nt0 and nt1 at 0, so counting these rows counts persons.
    EXPECT_EQ(instanceCount(
                  QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = 11 AND nt0 = '0' AND nt1 = '0'")),
              1);
    run(QStringLiteral("ZRK_hkegy"), {12, 2024, 0, 0, 999, 0, 99, 0, 99, 0, payday});
    EXPECT_EQ(
        rows(12, QStringLiteral("szemely, ch0, ch1")).mid(0, 2),
        (QStringList{QStringLiteral("103||"), QStringLiteral("103|Időszak: 2024. április|Próbalista")}));
}

// Kovács's payslip of payout 3 (March) with its time data and the settlement of its taxes: the tax was
// already 40 000 on a base of 280 000 in payout 2 (February), the family allowance 20 000 in each month.
TEST_F(PaymentListProceduresTest, PayslipsCarryTheMonthTheTimeDataAndTheSettlement)
{
    instanceSql(QStringLiteral("UPDATE zrk_jt SET szszaz = 15 WHERE jogcim = 400"));
    instanceSql(QStringLiteral("UPDATE zrk_jt SET szszaz = 18.5 WHERE jogcim = 410"));
    instanceSql(
        QStringLiteral("UPDATE zrk_jogc SET alap = 300000 WHERE szem_id = 1 AND jogcim IN (400, 410)"));
    // The last two arguments are closing and month. The fixture's own items belong to payout 3 or
    // are open, so the update by fokifsz = 2 that follows reaches this row alone.
    addItem(1, 400, 40000, 2, 2);
    instanceSql(QStringLiteral("UPDATE zrk_jogc SET alap = 280000 WHERE fokifsz = 2"));
    // The rows cover the ways a day count arises. Code 10 has 19 in nap2, which wins over its
    // range 1 to 31. Code 11 has no day count, so its range gives 12 - 11 + 1 = 2 days. Code 62
    // has neither and shows 0 days with 6.5 hours. The fourth row belongs to payout 2 and must
    // stay out.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_tido (id, szem_id, szemely, ev, honap, kod, tol, ig, nap1, nap2, ora, fokifsz) "
        "VALUES "
        "(1, 1, 101, 2024, 3, 10, 1, 31, 0, 19, 152, 3), (2, 1, 101, 2024, 3, 11, 11, 12, 0, 0, 0, 3), "
        "(3, 1, 101, 2024, 3, 62, 0, 0, 0, 0, 6.5, 3), (4, 1, 101, 2024, 2, 11, 5, 5, 0, 0, 0, 2)"));
    instanceSql(QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap, csaladkedv, brutto, netto) VALUES "
                               "(1, 2024, 2, 20000, 280000, 180000), (1, 2024, 3, 20000, 310000, 197000)"));

    run(QStringLiteral("ZRK_hkegy"), {40, 2024, 3, 0, 999, 0, 99, 0, 99, 0, payday});
    const auto section = [this](const char* nt0, const QString& columns) {
        // Passing both texts to one arg() call replaces them in a single pass, so a percent sign
        // in the column list could not be taken for a placeholder.
        platform::Query q(
            dm().adoPeldany,
            QStringLiteral("SELECT %1 FROM zrk_wlist WHERE id = 40 AND szem_id = 1 AND nt0 = '%2' "
                           "ORDER BY ssz")
                .arg(columns, QString::fromLatin1(nt0)));
        q.open();
        QStringList lines;
        for (q.first(); !q.eof(); q.next()) {
            QStringList parts;
            for (int i = 0; i < q.fieldCount(); ++i) {
                const QString text = q.field(i).asString();
                bool number = false;
                const double value = text.toDouble(&number);
                parts << (number ? QString::number(qRound64(value)) : text);
            }
            lines << parts.join(QLatin1Char('|'));
        }
        return lines;
    };
    EXPECT_EQ(section("0", QStringLiteral("ch0, ch1")),
              (QStringList{QStringLiteral("|"), QStringLiteral("Időszak: 2024. március|Kifizetés: 3")}));
    EXPECT_EQ(section("1", QStringLiteral("nev, ch0")),
              (QStringList{QStringLiteral("10 Ledolgozott|19 nap, 152 óra"),
                           QStringLiteral("11 Alapszabadság|2 nap, 0 óra"),
                           QStringLiteral("62 Túlóra 2|0 nap, 6,5 óra")}))
        << "the payout's rows only, by code";
    EXPECT_EQ(section("60", QStringLiteral("ch0, ch2, ch4, ch5")),
              QStringList{QStringLiteral("Alap|Mérték|Havi|Levont / munkáltatói")});
    // The year's base of the tax is 280 000 + 300 000 = 580 000 and its amount 40 000 + 45 000 =
    // 85 000. The latter is the sum of what was withheld, not 15 % of the base, which would be 87
    // 000. The contribution has no February item, so its two bases are equal.
    EXPECT_EQ(section("6", QStringLiteral("ch0, n1, n2, ch2, n3, n4, n5, n6")),
              (QStringList{
                  QStringLiteral("Személyi jövedelemadó|300000|580000|15 %|85000|45000|45000|0"),
                  QStringLiteral("Társadalombiztosítási járulék|300000|300000|18,5 %|55500|55500|55500|0")}));
    // n3 adds up both months, 20 000 + 20 000, while n4 holds March alone.
    EXPECT_EQ(section("9", QStringLiteral("ch0, n3, n4")),
              QStringList{QStringLiteral("Családi kedvezmény|40000|20000")});
    EXPECT_EQ(
        section("10", QStringLiteral("ch0, n3")),
        (QStringList{QStringLiteral("Bruttó jövedelem|310000"), QStringLiteral("Nettó jövedelem|197000")}));
}

// The trial list shows the open items of its own run only: Kovács's ad-hoc bonus, not yet calculated,
// is not paid with the month-end run.
TEST_F(PaymentListProceduresTest, TheTrialListTakesTheOpenItemsOfItsOwnRun)
{
    addItem(1, 150, 80000, 0, 4, QStringLiteral("B"));
    // Without this item Kovács would have nothing open in run A and would be missing from list 50
    // altogether, so the absent bonus would prove nothing.
    addItem(1, 100, 250000, 0, 4, QStringLiteral("A"));
    for (const auto& [listId, run, bonus] : {std::tuple{50, "A", 0}, std::tuple{51, "B", 1}}) {
        // The procedure has no parameter for the run or the month. It finds them in this row of
        // section 101, run in ch0 and month in n0, so the row must exist before the call.
        addListRow(listId, 0,
                   {{QStringLiteral("nt0"), QStringLiteral("101")},
                    {QStringLiteral("ch0"), QString::fromLatin1(run)},
                    {QStringLiteral("n0"), 4}});
        // The loop variable named run hides the member function, so the call has to go through
        // this.
        this->run(QStringLiteral("ZRK_hkegy"), {listId, 2024, 0, 0, 999, 0, 99, 0, 99, 0, payday});
        EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = %1 AND szem_id = 1 "
                                               "AND jogcim = 150")
                                    .arg(listId)),
                  bonus)
            << run;
    }
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = 50 AND nt0 = '0' AND "
                                           "nt1 = '0'")),
              2)
        << "Kovács and Szabó have open month-end items";
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = 51 AND nt0 = '0' AND "
                                           "nt1 = '0'")),
              1);
}

// The trial list's payslips, signature list and summary pay what the closing of their run and month will
// pay: Kovács's ad-hoc items of April, not March's still open one nor the month-end run's.
TEST_F(PaymentListProceduresTest, TheTrialListsDocumentsTakeTheOpenItemsOfTheirRunAndMonth)
{
    addItem(1, 100, 80000, 0, 4, QStringLiteral("B"));
    addItem(1, 100, 30000, 0, 3, QStringLiteral("B"));
    addItem(1, 100, 250000, 0, 4, QStringLiteral("A"));
    // Payslips and signature list read run and month from this row. The summary, list 62, takes
    // both as parameters and needs no such row.
    for (int listId : {60, 61})
        addListRow(listId, listId == 60 ? 0 : -1,
                   {{QStringLiteral("nt0"), QStringLiteral("101")},
                    {QStringLiteral("ch0"), QStringLiteral("B")},
                    {QStringLiteral("n0"), 4}});
    run(QStringLiteral("ZRK_hkegy"), {60, 2024, 0, 0, 999, 0, 99, 0, 99, 0, payday});
    run(QStringLiteral("ZRK_alairo"), {61, 2024, 0, 0, 999, 0, 99, 0, 99, 0});
    run(QStringLiteral("ZRK_kifossz"), {62, 2024, 0, 4, 0, 99, 0, 99, 0, 999, QStringLiteral("B")});
    // The pattern is anchored at the section, which leaves out the other rows of the list. The
    // result is 80 000: March's item would raise it to 110 000, the month-end item to 330 000.
    EXPECT_EQ(
        rows(60, QStringLiteral("nt0, szemely, ch1")).filter(QRegularExpression(QStringLiteral("^5\\|"))),
        QStringList{QStringLiteral("5|101|80 000")});
    EXPECT_EQ(
        rows(61, QStringLiteral("nt0, szemely, n3")).filter(QRegularExpression(QStringLiteral("^[23]\\|"))),
        (QStringList{QStringLiteral("2|101|80000"), QStringLiteral("3||")}));
    EXPECT_EQ(rows(61, QStringLiteral("nt0, n1")).filter(QRegularExpression(QStringLiteral("^3\\|"))),
              QStringList{QStringLiteral("3|80000")});
    EXPECT_EQ(rows(62, QStringLiteral("nt0, ch0, n1")).filter(QStringLiteral("Kifizetendő")),
              QStringList{QStringLiteral("6|Kifizetendő összesen|80000")});
}

TEST_F(PaymentListProceduresTest, SignatureListHasPersonsWithAPayableAmountAndTheTotals)
{
    run(QStringLiteral("ZRK_alairo"), {20, 2024, 3, 0, 999, 0, 99, 0, 99, 0});
    // Szabó has a payslip in this payout but nothing payable, so he is left out. In a person's row
    // n1 is the gross amount and n3 the payable one; in the total row n1 holds the sum of the
    // payable amounts, 197 000 + 123 457 = 320 457, and n3 stays empty.
    EXPECT_EQ(rows(20, QStringLiteral("nt0, szemely, nev, ch0, n1, n2, n3")),
              (QStringList{QStringLiteral("0|||Év: 2024   Kifizetés: 3|||"),
                           QStringLiteral("2|101|Kovács Éva||310000|10000|197000"),
                           QStringLiteral("2|102|Ábel Ödön||123457|0|123457"),
                           QStringLiteral("3||Összesen:||320457|10000|")}));
}

TEST_F(PaymentListProceduresTest, SummaryOfTheTrialListCountsTheOpenItemsOfTheChosenRun)
{
    run(QStringLiteral("ZRK_kifossz"), {30, 2024, 0, 4, 0, 99, 0, 99, 0, 999, QStringLiteral("A")});
    // n1 is the month in section 0, the pay element in section 2, and in section 6 the head count
    // or the payable amount.
    EXPECT_EQ(rows(30, QStringLiteral("nt0, n0, n1, ch0, n2")),
              (QStringList{QStringLiteral("0|2024|4|Próbalista, hóvégi számfejtés|"),
                           QStringLiteral("2||100|Alapbér|200000"), QStringLiteral("6||1|Dolgozók száma|0"),
                           QStringLiteral("6||200000|Kifizetendő összesen|0")}));
    run(QStringLiteral("ZRK_kifossz"), {31, 2024, 0, 4, 0, 99, 0, 99, 0, 999, QStringLiteral("B")});
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = 31 AND nt0 = '2'")), 0);
}

TEST_F(PaymentListProceduresTest, DenominationListSplitsEachNetAmountAndPrintsByBreakPoint)
{
    // The last parameter chooses the break point: 1 gives a block for each pay place, 0 a single
    // block.
    run(QStringLiteral("ZRK_hkciml"), {40, 2024, 3, 0, 999, 0, 99, 0, 99, 0, payday, 1});
    const QList<payment::DenominationLine> byPlace =
        payment::SignatureListReport::denominationLines(dm().adoPeldany, 40);
    QStringList printed;
    for (const payment::DenominationLine& line : byPlace)
        printed << line.ch0 + QLatin1Char('|') + line.ch1 + QLatin1Char('|') + line.ch2;
    // Splitting starts at the largest denomination: 197 000 is 9 x 20 000, then 10 000, 5 000 and
    // 2 000. The 123 457 of the bank block comes out as 123 455, since the smallest piece is 5 Ft.
    // A block opens with its name and ends with a total that has no count.
    EXPECT_EQ(printed, (QStringList{QStringLiteral("Pénztár|db|Ft"), QStringLiteral("20 000 Ft|9|180 000"),
                                    QStringLiteral("10 000 Ft|1|10 000"), QStringLiteral("5 000 Ft|1|5 000"),
                                    QStringLiteral("2 000 Ft|1|2 000"), QStringLiteral("Összesen :||197 000"),
                                    QStringLiteral("Bank|db|Ft"), QStringLiteral("20 000 Ft|6|120 000"),
                                    QStringLiteral("2 000 Ft|1|2 000"), QStringLiteral("1 000 Ft|1|1 000"),
                                    QStringLiteral("200 Ft|2|400"), QStringLiteral("50 Ft|1|50"),
                                    QStringLiteral("5 Ft|1|5"), QStringLiteral("Összesen :||123 455")}));
    EXPECT_EQ(payment::SignatureListReport::denominationHeading(dm().adoPeldany, 40),
              QStringLiteral("Időszak:  2024;  Kifizetésszám :    3   Dolgozók száma: 2"));

    // Without a break point: one line per denomination, the total with 0 as count.
    run(QStringLiteral("ZRK_hkciml"), {41, 2024, 3, 0, 999, 0, 99, 0, 99, 0, payday, 0});
    const QList<payment::DenominationLine> all =
        payment::SignatureListReport::denominationLines(dm().adoPeldany, 41);
    // first() and last() need a non-empty list, so the test has to stop here otherwise.
    ASSERT_FALSE(all.isEmpty());
    // The pieces of both persons are added up: 9 + 6 = 15 notes of 20 000 Ft.
    EXPECT_EQ(all.first(), (payment::DenominationLine{QStringLiteral("20 000 Ft"), QStringLiteral("15"),
                                                      QStringLiteral("300 000")}));
    EXPECT_EQ(all.last(), (payment::DenominationLine{QStringLiteral("Összesen :"), QStringLiteral("0"),
                                                     QStringLiteral("320 455")}));
}

} // namespace
