/*
 * Checks the five transfer file formats, numbered 0 to 4, by building them in memory from a shared
 * sample run and comparing the bytes, the exceptions and the target paths with fixed expectations.
 * A test takes its own copy of the sample run or settings, changes the few fields it is about and
 * passes the copy on, so no state carries over between tests. The golden tests read their expected
 * bytes from TRANSFER_GOLDEN_DIR, which makes those files depend on every sample value that
 * reaches the output. The remaining tests work at the edges: the widest amount and one more, dates
 * at both ends of the range, and letters whose codes collide between code pages.
 */
#include "closing/transfer/TransferFormats.h"
#include "closing/transfer/FixedWidthLine.h"
#include "closing/transfer/TransferFileBytes.h"
#include "closing/transfer/TransferFileError.h"
#include "tests/closing_transfer/TransferSample.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace transfer;

namespace {

// A missing golden file is reported by name but does not stop the test, because a fatal assertion
// cannot be used in a function that returns a value. The comparison that follows then runs against
// an empty array.
QByteArray golden(const QString& name)
{
    // TRANSFER_GOLDEN_DIR has to be a string literal, since it is joined to the slash by literal
    // concatenation.
    QFile file(QStringLiteral(TRANSFER_GOLDEN_DIR "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// Shows where two files first differ, so a failure names the record and position.
std::string firstDifference(const QByteArray& actual, const QByteArray& expected)
{
    qsizetype i = 0;
    // Stops at the end of the shorter array, so if one file is only the beginning of the other, i
    // is the shorter size and that side's excerpt comes out empty.
    while (i < actual.size() && i < expected.size() && actual.at(i) == expected.at(i))
        ++i;
    const qsizetype lineStart = actual.lastIndexOf('\n', i - 1) + 1;
    // The excerpts are up to 20 bytes in hex rather than text, because an accented letter has
    // different codes in 1250 and 852 and would be misleading when shown as Latin-1.
    return QStringLiteral(
               "sizes %1/%2, first difference at byte %3 (line position %4): actual \"%5\" expected \"%6\"")
        .arg(actual.size())
        .arg(expected.size())
        .arg(i)
        .arg(i - lineStart + 1)
        .arg(QString::fromLatin1(actual.mid(i, 20).toHex(' ')),
             QString::fromLatin1(expected.mid(i, 20).toHex(' ')))
        .toStdString();
}

// The name becomes part of the test's name, so it must be unique in the list and hold only
// letters, digits and underscores. A codePage other than "852" leaves the sample settings as they
// are.
struct GoldenCase {
    const char* name;
    int format;
    const char* codePage;
    bool empty;
    const char* file;
};

class TransferGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(TransferGoldenTest, WritesTheLayoutByteForByte)
{
    const GoldenCase& c = GetParam();
    TransferRunData run = transfersample::goldenRun();
    // Comparing through the view compares the characters; a plain == on the two pointers would
    // compare addresses.
    if (QByteArrayView(c.codePage) == "852") {
        run.settings.codePage = QStringLiteral("852");
        run.settings.convertLetters = QStringLiteral("I");
    }
    if (c.empty) {
        run.items.clear();
        // The second value of the totals is one more than the number of items: 3 for the two
        // sample items, 1 for none. The two sums go to zero together with the items.
        run.totals = {true, 1, 0, 0};
    }
    // The callback has to come once for each item and not for other records, so 2 calls are
    // expected for the full run and 0 for the empty one.
    int itemRecords = 0;
    const TransferFile file = BuildTransferFile(run, c.format, [&] { ++itemRecords; });
    const QByteArray expected = golden(QString::fromLatin1(c.file));
    EXPECT_EQ(file.bytes, expected) << firstDifference(file.bytes, expected);
    EXPECT_EQ(itemRecords, run.items.size());
}

// Each format has a full and an empty case on page 1250. Page 852 is covered with items only, for
// formats 1, 3 and 4.
INSTANTIATE_TEST_SUITE_P(
    Formats, TransferGoldenTest,
    ::testing::Values(GoldenCase{"OtpOld", 0, "1250", false, "format0.txt"},
                      GoldenCase{"Ugiro", 1, "1250", false, "format1.txt"},
                      GoldenCase{"EdifactPayord", 2, "1250", false, "format2.txt"},
                      GoldenCase{"Postal", 3, "1250", false, "format3.txt"},
                      GoldenCase{"BatchRecord", 4, "1250", false, "format4.txt"},
                      GoldenCase{"Ugiro852", 1, "852", false, "format1_852.txt"},
                      GoldenCase{"Postal852", 3, "852", false, "format3_852.txt"},
                      GoldenCase{"BatchRecord852", 4, "852", false, "format4_852.txt"},
                      GoldenCase{"OtpOldEmpty", 0, "1250", true, "format0_empty.txt"},
                      GoldenCase{"UgiroEmpty", 1, "1250", true, "format1_empty.txt"},
                      GoldenCase{"EdifactPayordEmpty", 2, "1250", true, "format2_empty.txt"},
                      GoldenCase{"PostalEmpty", 3, "1250", true, "format3_empty.txt"},
                      GoldenCase{"BatchRecordEmpty", 4, "1250", true, "format4_empty.txt"}),
    [](const ::testing::TestParamInfo<GoldenCase>& param) { return std::string(param.param.name); });

// The widest amount each format's item takes, and one more digit.
struct WidthCase {
    const char* name;
    int format;
    qint64 widest;
};

class TransferAmountWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(TransferAmountWidthTest, AnAmountTooWideIsRefusedNotShifted)
{
    const WidthCase& c = GetParam();
    TransferRunData run = transfersample::goldenRun();
    // One item is left so that the sum equals its amount. With the second item's 250000 still
    // there, format 1 would have to total 9999999999 + 250000 = 10000249999, eleven digits, and
    // the widest amount would be refused because of the sum.
    run.items.removeLast();
    run.totals = {true, 2, 0, 0};
    run.items[0].osszeg = c.widest;
    EXPECT_NO_THROW(BuildTransferFile(run, c.format));
    // The widest values are all nines, so adding one gives exactly one more digit: 999999999
    // becomes 1000000000 in a nine-digit field.
    run.items[0].osszeg = c.widest + 1;
    try {
        BuildTransferFile(run, c.format);
        FAIL() << "an amount of " << c.widest + 1 << " was written";
    } catch (const TransferFileError& e) {
        // The message must let the user find the item: its position counted from 1, the person's
        // number and name from the sample, the refused amount, and the field width, taken here as
        // the number of digits in the widest value.
        EXPECT_EQ(
            e.message(),
            QStringLiteral("A(z) 1. tétel (12, Kovács Anna) összege (%1) nem fér el a %2 jegyű mezőben; a "
                           "feladási állomány nem készült el.")
                .arg(c.widest + 1)
                .arg(QString::number(c.widest).size()));
    }
    // -5 is short enough for every amount field, so a check of the length alone would let it
    // through.
    run.items[0].osszeg = -5;
    EXPECT_THROW(BuildTransferFile(run, c.format), TransferFileError);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, TransferAmountWidthTest,
    ::testing::Values(WidthCase{"OtpOld", 0, 99999999999LL}, WidthCase{"Ugiro", 1, 9999999999LL},
                      WidthCase{"EdifactPayord", 2, 9999999999LL}, WidthCase{"Postal", 3, 999999999LL},
                      WidthCase{"BatchRecord", 4, 999999999LL}),
    [](const ::testing::TestParamInfo<WidthCase>& param) { return std::string(param.param.name); });

TEST(TransferTotals, ATotalTooWideForTheTrailerIsRefused)
{
    TransferRunData run = transfersample::goldenRun();
    // 9999999999 + 1 = 10000000000 has eleven digits. The refusal has to come from the sum of the
    // items, as run.totals still holds the sample's small values.
    run.items[0].osszeg = 9999999999LL;
    run.items[1].osszeg = 1; // each fits its 10 digits, the sum does not
    EXPECT_THROW(BuildTransferFile(run, 1), TransferFileError);
    run.dailyNumber = 100; // two positions in format 0
    // Brings the amounts back to 1 and 1, so that the three-digit daily number is the only thing
    // left that cannot fit.
    run.items[0].osszeg = 1;
    EXPECT_THROW(BuildTransferFile(run, 0), TransferFileError);
}

TEST(TransferCodePage, LettersAreConvertedOnceEachWay)
{
    // The later settings are copies of this one with a single field changed, which shows that
    // conversion needs both page 852 and "I".
    TransferSettings dos = transfersample::goldenSettings();
    dos.codePage = QStringLiteral("852");
    dos.convertLetters = QStringLiteral("I");
    // Ú and Í keep their own code page 852 codes and do not turn into é or Ö.
    EXPECT_EQ(EncodeTransferLines({QStringLiteral("ÚJ ÉVI"), QStringLiteral("Íz")}, dos),
              QByteArray::fromHex("E94A20905649") + "\r\n" + QByteArray::fromHex("D67A") + "\r\n");
    // Every one of the 17 letter pairs, and ű that both pages share.
    EXPECT_EQ(EncodeTransferLines({QStringLiteral("üáÁÚéÉíÍóÓöÖŐőúÜŰű")}, dos),
              QByteArray::fromHex("81A0B5E98290A1D6A2E094998A8BA39AEBFB") + "\r\n");
    // Every other character keeps its Windows-1250 byte: ä, € and Š are no letters of the table.
    EXPECT_EQ(EncodeTransferLines({QStringLiteral("ä€Š-é")}, dos),
              QByteArray::fromHex("E4808A2D82") + "\r\n");

    // Text that is already Windows-1250 is written as it is: é stays E9 and does not become Ú.
    TransferSettings win = dos;
    // convertLetters is still "I" here, so the flag has no effect on page 1250.
    win.codePage = QStringLiteral("1250");
    EXPECT_EQ(EncodeTransferLines({QStringLiteral("éÚá")}, win), QByteArray::fromHex("E9DAE1") + "\r\n");
    // 852 without conversion writes the text as the database holds it (Windows-1250).
    TransferSettings unconverted = dos;
    unconverted.convertLetters = QStringLiteral("N");
    EXPECT_EQ(EncodeTransferLines({QStringLiteral("éÚá")}, unconverted),
              QByteArray::fromHex("E9DAE1") + "\r\n");
}

TEST(TransferFields, TextFieldsKeepTheirWidthWhateverTheText)
{
    // CR and LF each turn into one space: 3 + 2 + 3 characters make 8, and two more spaces fill
    // the width of 10.
    EXPECT_EQ(FixedWidthLine::textField(QStringLiteral("Kis\r\nPál"), 10), QStringLiteral("Kis  Pál  "));
    // The emoji takes two UTF-16 units but must give a single question mark, otherwise the
    // following characters would move one column to the right.
    EXPECT_EQ(FixedWidthLine::textField(QStringLiteral("A\U0001F600B"), 4), QStringLiteral("A?B "));
    EXPECT_EQ(FixedWidthLine::trimmed(QStringLiteral("\t Kovács \r\n")), QStringLiteral("Kovács"));
    TransferRunData run = transfersample::goldenRun();
    run.items[0].nev = QStringLiteral("Név\nsortöréssel");
    // The name contains a bare line feed. If it reached the file, the count of '\n' would exceed
    // the count of CR LF pairs and a reader would see one record as two.
    for (int format = 0; format <= 4; ++format)
        EXPECT_EQ(BuildTransferFile(run, format).bytes.count("\r\n"),
                  BuildTransferFile(run, format).bytes.count('\n'))
            << format;
}

TEST(TransferPostal, TheDayNumberStaysWithinItsThreeDigits)
{
    // The field holds the last three digits of the days since 2010-01-01: 2024-06-03 is day 5267,
    // which gives 267, and 2034-08-22 is day 8999, which gives 999. Day 9000 is refused instead of
    // starting again at 000, and so is a date before day 0.
    EXPECT_EQ(PostalFormat::dayNumberField(QDate(2024, 6, 3)), QStringLiteral("267"));
    EXPECT_EQ(PostalFormat::dayNumberField(QDate(2010, 1, 1)), QStringLiteral("000"));
    EXPECT_EQ(PostalFormat::dayNumberField(QDate(2034, 8, 22)), QStringLiteral("999"));
    EXPECT_THROW(PostalFormat::dayNumberField(QDate(2034, 8, 23)), TransferFileError);
    EXPECT_THROW(PostalFormat::dayNumberField(QDate(2009, 12, 31)), TransferFileError);
}

TEST(TransferTargets, FileNamesComeFromTheSettingsFolder)
{
    TransferRunData run = transfersample::goldenRun();
    // Format 1 writes to the chosen file itself. Format 0 makes up its own name, with the tax
    // number's digits before the first hyphen, and format 4 starts from the batch prefix.
    EXPECT_EQ(BuildTransferFile(run, 1).path, QStringLiteral("/tmp/feladas/banki.cat"));
    run.debitDate = QDate(2024, 6, 15);
    EXPECT_EQ(BuildTransferFile(run, 0).path, QStringLiteral("/tmp/feladas/M12345678.151"));
    EXPECT_EQ(BuildTransferFile(run, 4).path, QStringLiteral("/tmp/feladas/bb_BB__2024__0007.txt"));
    // A path with a drive letter and backslashes has to split correctly whatever system the test
    // runs on. The folder comes back without its closing separator.
    run.settings.otpFile = QStringLiteral("c:\\utalas\\feladas.cat");
    EXPECT_EQ(SplitSettingPath(run.settings.otpFile).folder, QStringLiteral("c:\\utalas"));
    EXPECT_EQ(SplitSettingPath(run.settings.otpFile).fileName, QStringLiteral("feladas.cat"));

    // A tax number with a separator cannot move the generated file out of its folder.
    run.settings.otpFile = QStringLiteral("/tmp/feladas/banki.cat");
    run.settings.taxNumber = QStringLiteral("../../etc");
    EXPECT_THROW(BuildTransferFile(run, 0), TransferFileError);
    // A chosen file with no folder is refused rather than written somewhere unnamed.
    run.settings.otpFile = QStringLiteral("banki.cat");
    EXPECT_THROW(BuildTransferFile(run, 1), TransferFileError);
    EXPECT_THROW(BuildTransferFile(run, 5), TransferFileError);
}

} // namespace
