/*
 * Checks how tax payment lines are padded, cut, encoded and given their amount, and how a
 * correction travels through the stored rows of a run. The first tests call TaxPaymentFile on
 * plain strings and sample data without a database. The TaxPaymentRows tests seed three runs in
 * zrk_wotpugiro, correct one item of run 71 and read the ready lines back. Both halves meet in the
 * nine-digit amount at offset 170, which readyLine() builds for input and expectation alike.
 */
#include "closing/transfer/TaxPaymentFile.h"
#include "closing/transfer/TaxPaymentRows.h"
#include "closing/transfer/TransferFileError.h"
#include "platform/data/Query.h"
#include "tests/closing_transfer/TransferSample.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

using namespace transfer;

namespace {

// A ready line of 200 characters: positions 1-170 "A", then the amount, then "Z" to the end.
QString readyLine(qint64 amount)
{
    // 170 + 9 + 21 = 200 characters. rightJustified pads but does not cut, so an amount of more
    // than nine digits would make the line longer.
    return QString(170, QLatin1Char('A')) + QString::number(amount).rightJustified(9, QLatin1Char('0')) +
           QString(21, QLatin1Char('Z'));
}

TEST(TaxPaymentFile, PayLinesArePaddedWithBlanksAndCutAt256)
{
    const QString shortLine(50, QLatin1Char('x'));
    const QString longLine(300, QLatin1Char('y'));
    // 162 blanks are added to a line before the cut at 256: 50 characters become 212, 300 are cut
    // down, and an empty line still becomes 162 blanks.
    const QStringList lines = TaxPaymentFile::payLines({shortLine, longLine, QString()});
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(0), shortLine + QString(162, QLatin1Char(' '))); // 212: shorter than 256
    EXPECT_EQ(lines.at(1), longLine.left(256));
    EXPECT_EQ(lines.at(2), QString(162, QLatin1Char(' ')));
    // ő is the single byte F5 in Windows-1250, and CR LF follows an empty line too.
    EXPECT_EQ(TaxPaymentFile::bytes({QStringLiteral("Győr"), QString()}), QByteArray("Gy\xF5r\r\n\r\n"));
}

TEST(TaxPaymentFile, TheAmountIsSplicedIntoPositions171To179Only)
{
    EXPECT_EQ(TaxPaymentFile::spliceAmount(readyLine(5), 123456), readyLine(123456));
    // A short line is padded, so the amount stands at its place all the same.
    EXPECT_EQ(TaxPaymentFile::spliceAmount(QStringLiteral("rövid"), 7),
              QStringLiteral("rövid") + QString(165, QLatin1Char(' ')) + QStringLiteral("000000007"));
    // 999999999 is the largest amount nine digits can hold; one more, or a negative amount, throws
    // instead of shifting the rest of the line.
    EXPECT_EQ(TaxPaymentFile::spliceAmount(readyLine(0), 999999999).mid(170, 9), QStringLiteral("999999999"));
    EXPECT_THROW(TaxPaymentFile::spliceAmount(readyLine(0), 1000000000), TransferFileError);
    EXPECT_THROW(TaxPaymentFile::spliceAmount(readyLine(0), -1), TransferFileError);
}

TEST(TaxPaymentFile, BatchRecordsCarryTheCreditDateAndNoLetterConversion)
{
    // Code page 852 and letter conversion are switched on to show that neither affects these
    // records: ő still comes out as F5.
    TransferRunData run = transfersample::goldenRun();
    run.settings.codePage = QStringLiteral("852");
    run.settings.convertLetters = QStringLiteral("I");
    const QStringList lines = TaxPaymentFile::batchLines(run, QDate(2024, 7, 12));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0).size(), 291);
    EXPECT_EQ(lines.at(0).mid(139, 8), QStringLiteral("20240712"));
    const QByteArray bytes = TaxPaymentFile::bytes(lines);
    EXPECT_TRUE(bytes.contains("Gy\xF5z\xF5")) << "written as Windows-1250";
}

class TaxPaymentRowsTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // Run 71 of March 2024, bank 2: header, two tax types, totals (with the total in its osszeg too);
        // run 72 is a second collection of the same period and bank; a row of bank 3 is not touched.
        row(71, 2, 0, 0, 0, QStringLiteral("fej"), readyLine(0));
        row(71, 2, 1, 150000, 150000, QStringLiteral("10032000-06055912"), readyLine(150000));
        row(71, 2, 2, 40000, 40000, QStringLiteral("10032000-06056353"), readyLine(40000));
        // The ready line of this totals row starts with the wrong amount 1, so a test can tell
        // whether the totals were recomputed or left alone.
        row(71, 2, 999999, 0, 190000, QStringLiteral("ossz"), readyLine(1));
        row(72, 2, 999999, 0, 0, QStringLiteral("ossz"), readyLine(0));
        row(73, 3, 1, 5000, 5000, QStringLiteral("10032000-06055912"), readyLine(5000));
    }
    // Inserts one row for March 2024. The shown amount goes into jogcim and the transferred one
    // into osszeg, the same split the collection uses.
    void row(int id, int bank, int ssz, qint64 shown, qint64 amount, const QString& account,
             const QString& ready)
    {
        platform::Query q(
            dm().adoPeldany,
            QStringLiteral("INSERT INTO zrk_wotpugiro (id, ev, ho, bank, szem_id, jogcim, osszeg, ssz, "
                           "bszam2, szemely, fttip) VALUES (:id, 2024, 3, :bank, 1, :jogcim, :osszeg, "
                           ":ssz, :bszam2, 0, :fttip)"));
        q.bind(QStringLiteral("id"), id)
            .bind(QStringLiteral("bank"), bank)
            .bind(QStringLiteral("jogcim"), shown)
            .bind(QStringLiteral("osszeg"), amount)
            .bind(QStringLiteral("ssz"), ssz)
            .bind(QStringLiteral("bszam2"), account)
            .bind(QStringLiteral("fttip"), ready);
        q.execSql();
    }
    QString ready(int id, int ssz)
    {
        return instanceValue(QStringLiteral("SELECT fttip FROM zrk_wotpugiro WHERE id = %1 AND ssz = %2")
                                 .arg(id)
                                 .arg(ssz))
            .toString();
    }
    // Builds a new object for run 71 at each call, so what a test reads afterwards comes from the
    // database and not from an earlier object.
    TaxPaymentRows rows() { return TaxPaymentRows(dm().adoPeldany, 71, 2024, 3, 2); }
};

TEST_F(TaxPaymentRowsTest, ACorrectionChangesItsRowAndItsRunsTotalsRow)
{
    // 41234 is stored as the exact amount and 41200 as the transferred one, which also goes into
    // the ready line. The result is the number of rows changed.
    EXPECT_EQ(rows().correct(QStringLiteral("10032000-06056353"), 2, 0, 41234, 41200), 1);
    EXPECT_EQ(ready(71, 2), readyLine(41200));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT jogcim FROM zrk_wotpugiro WHERE id = 71 AND ssz = 2")),
              41234);
    // The run's items, without the totals row's own amount and without the other collection.
    EXPECT_EQ(rows().total(), 191200);
    // 150000 + 41200 = 191200. Adding the totals row's own 190000 would give 381200.
    EXPECT_EQ(ready(71, 999999), readyLine(191200));
    EXPECT_EQ(ready(72, 999999), readyLine(0));
    EXPECT_EQ(ready(73, 1), readyLine(5000));
}

TEST_F(TaxPaymentRowsTest, AnEditedAccountMatchesNoRowButTheTotalsAreRecomputed)
{
    // No row has this account, so the result is 0, yet the totals line still moves from 1 to
    // 150000 + 40000 = 190000.
    EXPECT_EQ(rows().correct(QStringLiteral("10032000-99999999"), 2, 0, 1, 1), 0);
    EXPECT_EQ(ready(71, 2), readyLine(40000));
    EXPECT_EQ(ready(71, 999999), readyLine(190000));
}

TEST_F(TaxPaymentRowsTest, AnAmountTooWideChangesNothing)
{
    // The exception leaves even the totals line at its seeded 1, unlike a correction that matches
    // no row.
    EXPECT_THROW(rows().correct(QStringLiteral("10032000-06056353"), 2, 0, 5, 1000000000), TransferFileError);
    EXPECT_EQ(ready(71, 2), readyLine(40000));
    EXPECT_EQ(ready(71, 999999), readyLine(1));
}

} // namespace
