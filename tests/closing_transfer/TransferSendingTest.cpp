// The transfer run without its window: the payouts of the period, the persons a payout or the failed
// transfers send to a bank, the stored file name, the "sent" counter and the printable list.
#include "closing/transfer/TransferSending.h"
#include "closing/transfer/TransferList.h"
#include "core/worklist/WorkListReport.h"
#include "platform/data/Query.h"
#include "platform/report/ReportExporter.h"
#include "tests/closing_transfer/TransferRunFixture.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using transfer::TaxPaymentList;
using transfer::TransferSending;

// Each call of sending() makes a new object on the same database, so what one call leaves for the
// next has to be in the tables.
class TransferSendingTest : public transfersample::TransferRunFixture {
protected:
    TransferSending sending() { return TransferSending(dm().adoPeldany); }

    // Turns each row into one text so that a whole result, its order included, is compared at
    // once. The columns are read by position: person number, name, amount, element. A change in
    // the query's column order breaks this helper.
    QStringList personLines(bool failedOnly, int year, int closing, int bank)
    {
        platform::Query q = sending().persons(failedOnly, year, closing, bank);
        QStringList lines;
        for (q.first(); !q.eof(); q.next())
            lines << QStringLiteral("%1|%2|%3|%4")
                         .arg(q.field(0).asInt())
                         .arg(q.field(1).asString().trimmed())
                         .arg(q.field(2).asInt64())
                         .arg(q.field(3).asInt());
        return lines;
    }
};

// The result is an index into the list, not a bank code: code 2 stands at index 1 in {1, 2, 5}.
// Without code 2 it is 0, and -1 means there is no bank to choose.
TEST_F(TransferSendingTest, ThePreferredBankIsCodeTwoElseTheFirst)
{
    auto banks = [](std::initializer_list<int> codes) {
        QList<TaxPaymentList::Bank> list;
        for (int code : codes)
            list.append({code, QString(), QString()});
        return list;
    };
    EXPECT_EQ(TransferSending::preferredBank(banks({1, 2, 5})), 1);
    EXPECT_EQ(TransferSending::preferredBank(banks({0, 1, 3})), 0);
    EXPECT_EQ(TransferSending::preferredBank(banks({})), -1);
    // Also checks the order in which the database delivers the banks, since the index only fits
    // the list it was computed from.
    EXPECT_EQ(TransferSending::preferredBank(sending().banks()), 1);
}

TEST_F(TransferSendingTest, PayoutsAreThoseOfThePeriodWithMonthNameAndSendCount)
{
    // The February payout has to stay out, and the two of March come in ascending order of
    // closing.
    const QList<TransferSending::Payout> payouts = sending().payouts(2024, 3);
    ASSERT_EQ(payouts.size(), 2);
    EXPECT_EQ(payouts.at(0).closing, 3);
    EXPECT_EQ(payouts.at(1).closing, 4);
    EXPECT_EQ(payouts.at(1).note, QStringLiteral("Márciusi bér"));
    EXPECT_EQ(payouts.at(1).monthName, QStringLiteral("március"));
    EXPECT_EQ(payouts.at(1).closedAt, QDateTime(QDate(2024, 3, 28), QTime(14, 15)));
    EXPECT_EQ(payouts.at(0).sentCount, 1);
    // A period without payouts gives an empty list and not an error.
    EXPECT_TRUE(sending().payouts(2024, 4).isEmpty());

    EXPECT_EQ(TransferSending::sentMark(0), TransferSending::SentMark::None);
    EXPECT_EQ(TransferSending::sentMark(1), TransferSending::SentMark::Once);
    EXPECT_EQ(TransferSending::sentMark(2), TransferSending::SentMark::Again);
}

TEST_F(TransferSendingTest, PersonsArePerPersonAndElementAtTheChosenBank)
{
    // Kovács's two items of the payout are summed; the court order goes to bank 1 only.
    EXPECT_EQ(personLines(false, 2024, 4, 2),
              (QStringList{QStringLiteral("101|Kovács Éva|197000|950"),
                           QStringLiteral("102|Szentgyörgyvölgyi Árvíztűrő Ödönné|1234567|950")}));
    EXPECT_EQ(personLines(false, 2024, 4, 1), (QStringList{QStringLiteral("101|Kovács Éva|20000|951")}));
    // The failed transfers of every period, whatever the year and closing passed.
    EXPECT_EQ(personLines(true, 0, 0, 2), (QStringList{QStringLiteral("101|Kovács Éva|3000|950")}));
    // No payout in the period: the year 2017 and closing 0 find nothing.
    EXPECT_TRUE(personLines(false, 2017, 0, 2).isEmpty());
}

TEST_F(TransferSendingTest, FileNameGoesOnlyIntoAnExistingRowAndTheCounterRisesByOne)
{
    // The first name replaces the value stored by SetUp. Once the row is deleted, the second call
    // must leave the table without it, so storing updates and never inserts.
    sending().storeFileName(target("utalas.cat"));
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWOTPFILE")), target("utalas.cat"));
    instanceSql(QStringLiteral("DELETE FROM zrk_puy WHERE nev = 'PWOTPFILE'"));
    sending().storeFileName(target("masik.cat"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_puy WHERE nev = 'PWOTPFILE'")), 0);

    sending().markSent(2024, 3);
    // Only the closing that was named moves, from 1 to 2; closing 4 keeps the 2 it started with.
    EXPECT_EQ(sentCount(3), 2);
    EXPECT_EQ(sentCount(4), 2);
    // In SQL, NULL + 1 is NULL again, so a payout whose counter was never filled needs the NULL
    // counted as 0 to arrive at 1.
    instanceSql(QStringLiteral("UPDATE zrk_naplo SET bankba_feladva = NULL WHERE fokifsz = 4"));
    sending().markSent(2024, 4);
    EXPECT_EQ(sentCount(4), 1);
}

TEST_F(TransferSendingTest, TheRunAndItsParameterRowAndPrintableList)
{
    TransferSending send = sending();
    // Two payouts are gathered under the same run number. The second call adds its transfer to the
    // first two and there is still one totals row, which makes 3 + 1 = 4.
    send.prepare(900, 2024, 4, 2);
    send.prepare(900, 2024, 3, 2);
    send.storeRunParameters(900, 12, QDate(2024, 3, 29), QDate(2024, 4, 2));
    EXPECT_EQ(wotpugiroRows(900), 4); // three transfers and the totals row
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT k1 FROM zrk_wlist WHERE id = 900")).toDouble(), 12);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT dat2 FROM zrk_wlist WHERE id = 900")).toDate(),
              QDate(2024, 4, 2));

    transfer::TransferList list(dm().adoPeldany);
    const QStringList lines = list.lines(900);
    // One line for the first transfer, two for each of the other two, whose long names wrap, and
    // three closing lines: 1 + 4 + 3 = 8.
    ASSERT_EQ(lines.size(), 8) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.at(0),
              QStringLiteral("101      Kovács Éva                  197 000  117730161111101800000000  "
                             "Kovács Éva"));
    // A long name and payee go on in their columns on the next line, so the amount and account
    // stay aligned and the whole name prints.
    EXPECT_EQ(lines.at(1).mid(9, 22), QStringLiteral("Szentgyörgyvölgyi     "));
    EXPECT_EQ(lines.at(1).mid(32, 12), QStringLiteral("   1 234 567"));
    EXPECT_EQ(lines.at(1).mid(72), QStringLiteral("Szentgyörgyvölgyi"));
    // The continuation keeps the columns: 9 spaces, 16 characters of name and 47 spaces lead to
    // position 72, where the payee begins.
    EXPECT_EQ(lines.at(2), QStringLiteral("         Árvíztűrő Ödönné") + QString(47, u' ') +
                               QStringLiteral("Árvíztűrő Ödönné"));
    EXPECT_EQ(lines.at(6), QStringLiteral("------  V É G E   ------"));
    // 197000 + 1234567 + 50000 = 1481567, the transfers of both payouts.
    EXPECT_EQ(lines.at(7), QStringLiteral("Összesen : 1 481 567"));

    list.write(900, QStringLiteral("2 Kereskedelmi és Hitelbank Zrt."));
    // Writing again has to replace the earlier list. If it only added rows, there would be 20
    // instead of the 2 heading rows and 8 lines.
    list.write(900, QStringLiteral("2 Kereskedelmi és Hitelbank Zrt."));
    EXPECT_EQ(rowCount(QStringLiteral("zrk_wlista1"), 900), 2 + 8);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT lista FROM zrk_wlista1 WHERE id = 900 AND blokk1 = 0"))
                  .toString(),
              QStringLiteral("Banki utalás: 2 Kereskedelmi és Hitelbank Zrt."));
}

// The transfer list of a company of 300 persons with long accented names: every page carries the title and
// the column headings, and the total is the sum of the transfers. With ZRK_REPORT_SAMPLES set to a folder
// the list is written there as PDF, XLSX and RTF.
TEST_F(TransferSendingTest, TheTransferListOfThreeHundredPersonsHeadsEveryPage)
{
    // The rows go straight into the work table, without prepare and without a totals row, which
    // leaves the total to the list itself. One query object is bound anew and executed for each
    // person.
    platform::Query row(
        dm().adoPeldany,
        QStringLiteral("INSERT INTO zrk_wotpugiro (id, ev, ho, bank, szem_id, jogcim, osszeg, ssz, "
                       "szemely, szemelynev, bszam, nev) VALUES (901, 2024, 3, 2, :p, 100, :osszeg, "
                       ":ssz, :szemely, :nev, '117730161111101800000000', :payee)"));
    for (int i = 1; i <= 300; ++i)
        row.bind(QStringLiteral("p"), i)
            .bind(QStringLiteral("osszeg"), 123456789 + i)
            .bind(QStringLiteral("ssz"), i)
            .bind(QStringLiteral("szemely"), 100000 + i)
            .bind(QStringLiteral("nev"), QStringLiteral("Szőlőhegyi-Kecskeméthy Árvácska Györgyné %1").arg(i))
            .bind(QStringLiteral("payee"), QStringLiteral("Őrségi Ügyvédi és Végrehajtói Iroda %1").arg(i))
            .execSql();
    transfer::TransferList list(dm().adoPeldany);
    // The report is built from the rows that write stores, so this has to come first.
    list.write(901, QStringLiteral("2 Kereskedelmi és Hitelbank Zrt."));
    const std::optional<platform::ReportDocument> document =
        WorkListReport::build(dm().adoPeldany, 901, QLatin1Char('1'));
    ASSERT_TRUE(document.has_value());
    // The loop below proves something about repeated headings only if there are several pages.
    ASSERT_GT(document->pageCount(), 5);
    const QString headings = transfer::TransferList::headings().simplified();
    for (int p = 0; p < document->pageCount(); ++p) {
        const QString text = document->pages[static_cast<size_t>(p)].texts().join(u'\n');
        EXPECT_TRUE(text.contains(QStringLiteral("Banki utalás: 2 Kereskedelmi és Hitelbank Zrt."))) << p + 1;
        // Runs of spaces and line breaks are reduced to one space on both sides, so only the words
        // of the headings and their order count, not how the page spaces them.
        EXPECT_TRUE(text.simplified().contains(headings)) << p + 1;
    }
    const QString last = document->pages.back().texts().join(u'\n');
    // 300 × 123456789 + (1 + 2 + … + 300) = 37037036700 + 45150 = 37037081850. That is beyond a
    // 32-bit integer, so a total kept in one would show up here.
    EXPECT_TRUE(last.contains(QStringLiteral("Összesen : 37 037 081 850"))) << last.toStdString();
    const QString samples = qEnvironmentVariable("ZRK_REPORT_SAMPLES");
    // With the variable unset, the test exports nothing. The export only provides samples to look
    // at, as no assertion depends on it.
    if (!samples.isEmpty()) {
        QDir().mkpath(samples);
        for (const auto& [format, extension] :
             {std::pair{platform::ExportFormat::Pdf, "pdf"}, std::pair{platform::ExportFormat::Xlsx, "xlsx"},
              std::pair{platform::ExportFormat::Rtf, "rtf"}})
            platform::ReportExporter::exportToFile(
                *document, format,
                QDir(samples).filePath(QStringLiteral("utalasi_lista_300.") + QLatin1String(extension)));
    }
}

} // namespace
