/*
 * Checks the text files that hand posting items over to ledger programs. Small helpers make the
 * rows; SboFiles, KontirLines and VarialLines turn them into lines, PostingFiles::bytes turns
 * lines into bytes, and PostingFileSaver writes those. Golden files are compared byte for byte, so
 * any change in the layout shows. Other tests cover the splitting into files, fields that are too
 * wide and failed writes.
 */
#include "posting/ledgers/LedgerFiles.h"
#include "posting/run/PostingFileSaver.h"
#include "posting/run/PostingFiles.h"

#include <QBuffer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using posting::LedgerRow;
using posting::PostingFiles;
using posting::PostingRow;
using posting::SboFiles;

namespace {

// The folder is a string literal defined by the build. If the file cannot be opened, the check
// names it and the result is empty, so the comparison fails as well.
QByteArray golden(const QString& name)
{
    QFile file(QStringLiteral(POSTING_GOLDEN_DIR "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// A month of one digit, which shows in the file names below.
const QDate may(2024, 5, 31);

PostingRow item(int person, const QString& debit, const QString& credit, const QString& amount,
                const QString& line3 = {})
{
    PostingRow r;
    r.date = may;
    r.person = person;
    // The name is padded to 25 characters and five more follow: person 1 gives "Dolgozó 01", 15
    // blanks, then two blanks and 100, 30 characters in all.
    r.text = QStringLiteral("Dolgozó %1").arg(person, 2, 10, QLatin1Char('0')).leftJustified(25) +
             QStringLiteral("  100");
    r.accounts[0] = debit;
    r.accounts[1] = credit;
    // Index 4 holds the third dimension; the account entries not set here keep their default.
    r.accounts[4] = line3;
    r.amount = amount;
    return r;
}

LedgerRow ledgerRow(const QString& debit, const QString& credit, const QString& amount, const QString& v = {})
{
    return LedgerRow{may, QStringLiteral("Összevont feladási tétel"), debit, credit, amount, v};
}

SboFiles sboFiles()
{
    // Static, because the lambda handed to SboFiles still reads it after this function has
    // returned. Only person 1 has an entry; value() gives the others an empty text.
    static const QMap<int, QString> costCentres{{1, QStringLiteral("KH-Északi")}};
    return SboFiles([](int person) { return costCentres.value(person); });
}

} // namespace

// Twelve persons give two files, the twelfth person opening the second; a class-5 debit with its third
// dimension carries the business line and the person's second cost centre (empty when the person has
// none) and one more separator; a zero amount writes nothing and is no change of person.
TEST(LedgerFiles, SboFilesMatchTheirGoldenFiles)
{
    QList<PostingRow> rows;
    // Person 99 has 0.4, which counts as zero. Were it counted as a person, the second file would
    // open with person 11 instead of person 12.
    rows << item(1, QStringLiteral("541"), QStringLiteral("471"), QStringLiteral("300000"),
                 QStringLiteral("KTG1"))
         << item(2, QStringLiteral("541"), QStringLiteral("471"), QStringLiteral("1234.5"))
         << item(99, QStringLiteral("541"), QStringLiteral("471"), QStringLiteral("0.4"))
         << item(3, QStringLiteral("471"), QStringLiteral("462"), QStringLiteral("-512"),
                 QStringLiteral("KTG3"))
         << item(4, QStringLiteral("541"), QStringLiteral("471"), QStringLiteral("1000"),
                 QStringLiteral("KTG4"));
    // Persons 5 to 12 bring the number to twelve. Their third dimension is two blanks, neither
    // empty nor a real value, so the golden files settle how that is written.
    for (int p = 5; p <= 12; ++p)
        rows << item(p, QStringLiteral("541"), QStringLiteral("471"), QStringLiteral("100"),
                     QStringLiteral("  "));
    const QList<QStringList> files = sboFiles().build(rows);
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(PostingFiles::bytes(files.at(0)), golden(QStringLiteral("sbo_1.txt")));
    EXPECT_EQ(PostingFiles::bytes(files.at(1)), golden(QStringLiteral("sbo_2.txt")));
}

// Every run of a person's consecutive items counts once; a person met again after another counts again.
TEST(LedgerFiles, SboSplitsAfterElevenChangesOfPerson)
{
    struct Case {
        QList<int> persons;
        QList<int> linesPerFile;
    };
    // Each row writes two lines, so the three rows of the second case give 6. No rows still give
    // one file with nothing but its header. In the last case, twelve rows are twelve changes of
    // person: eleven rows make 22 lines and the twelfth makes 2 in the next file.
    const QList<Case> cases{
        {{}, {0}},
        {{1, 1, 2}, {6}},
        // 25 persons, adjacent: persons 1-11, 12-22, 23-25.
        {[] {
             QList<int> p;
             for (int i = 1; i <= 25; ++i)
                 p << i;
             return p;
         }(),
         {22, 22, 6}},
        // Alternating persons: every row is a change, so eleven rows per file though two persons.
        {{1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2}, {22, 2}},
    };
    for (const Case& c : cases) {
        QList<PostingRow> rows;
        for (int person : c.persons)
            rows << item(person, QStringLiteral("471"), QStringLiteral("462"), QStringLiteral("10"));
        const QList<QStringList> files = sboFiles().build(rows);
        QList<int> sizes;
        for (const QStringList& file : files) {
            EXPECT_EQ(file.first(), SboFiles::header);
            // The header is left out of the count, so the expected numbers are twice the rows.
            sizes << static_cast<int>(file.size()) - 1;
        }
        // The number of persons tells which case failed.
        EXPECT_EQ(sizes, c.linesPerFile) << c.persons.size();
    }
    // Backslashes in the folder become slashes. Year and month are joined without padding, so May
    // 2024 gives 20245 and November gives 202411; the day is not used, and the last number is that
    // of the file.
    EXPECT_EQ(SboFiles::fileName(QStringLiteral("C:\\sbo\\"), may, 1),
              QStringLiteral("C:/sbo/Bérfeladás_20245_1.txt"));
    EXPECT_EQ(SboFiles::fileName(QStringLiteral("/tmp/ki/"), QDate(2024, 11, 30), 3),
              QStringLiteral("/tmp/ki/Bérfeladás_202411_3.txt"));
}

// The split files are saved all or none.
TEST(LedgerFiles, SboFilesAreSavedAllOrNone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = SboFiles::fileName(dir.path() + QLatin1Char('/'), may, 1);
    // The folder "nincs" does not exist in the new temporary folder, so this file cannot be
    // created.
    const QString refused = dir.filePath(QStringLiteral("nincs/Bérfeladás_20245_2.txt"));
    // The good file comes first, so it is a file that could be written that must be missing
    // afterwards.
    const auto result = posting::PostingFileSaver::save({{first, "a\r\n"}, {refused, "b\r\n"}});
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(QFile::exists(first));
}

// Dates as yyyy.mm.dd; an amount gets ",00" unless it has a fraction, which takes the decimal comma.
TEST(LedgerFiles, KontirMatchesItsGoldenFile)
{
    const QList<LedgerRow> rows{
        ledgerRow(QStringLiteral("541"), QStringLiteral("471"), QStringLiteral("450000")),
        ledgerRow(QStringLiteral("541 "), QStringLiteral("4732"), QStringLiteral("1234.5")),
        ledgerRow(QStringLiteral("471"), QStringLiteral("462"), QStringLiteral("-512"))};
    const QStringList lines =
        posting::KontirLines(rows, may, QDate(2024, 6, 3), QStringLiteral("Példa Árvíztűrő Kft."));
    // Twelve lines for each of the three rows and nine that do not depend on the rows, 45 in all.
    EXPECT_EQ(lines.size(), 7 + 3 * 12 + 2);
    EXPECT_EQ(PostingFiles::bytes(lines), golden(QStringLiteral("kontir.txt")));

    // An amount that already has a comma is left as it is, so 512,5 keeps its single decimal,
    // while -0.5 is filled up to -0,50.
    const QList<std::pair<QString, QString>> amounts{{QStringLiteral("512"), QStringLiteral("512,00")},
                                                     {QStringLiteral("512,5"), QStringLiteral("512,5")},
                                                     {QStringLiteral("12.05"), QStringLiteral("12,05")},
                                                     {QStringLiteral("-0.5"), QStringLiteral("-0,50")}};
    for (const auto& [plain, written] : amounts)
        EXPECT_EQ(posting::KontirAmount(plain), written) << plain.toStdString();
}

// Eight-character accounts and `v` at their limit, a three-digit account zero-padded, amounts 512, -512
// and 0 with their signs, the largest nine-digit amount.
TEST(LedgerFiles, VarialMatchesItsGoldenFile)
{
    const QList<LedgerRow> rows{
        ledgerRow(QStringLiteral("12345678"), QStringLiteral("87654321"), QStringLiteral("999999999"),
                  QStringLiteral("ABCDEFGH")),
        ledgerRow(QStringLiteral("311"), QStringLiteral("462"), QStringLiteral("512"), QStringLiteral("7")),
        ledgerRow(QStringLiteral("471"), QStringLiteral("462"), QStringLiteral("-512")),
        ledgerRow(QStringLiteral("541"), QStringLiteral("471"), QStringLiteral("0.4"), QStringLiteral("12"))};
    const QStringList lines = posting::VarialLines(rows, may);
    // The lines have a fixed width, so a field of the wrong length would shift everything after
    // it.
    for (const QString& line : lines)
        EXPECT_EQ(line.size(), 206);
    EXPECT_EQ(PostingFiles::bytes(lines), golden(QStringLiteral("varial.txt")));
}

// A field one over its width is refused naming the row; nothing is built.
TEST(LedgerFiles, VarialRefusesAFieldThatWouldLoseDigits)
{
    // The second member is the text the message must quote.
    struct Case {
        LedgerRow row;
        QString named;
    };
    // The cases exceed the limits by one: nine characters in either account or in the last text
    // where eight fit, and ten digits in the amount where nine fit. The minus sign is not what
    // makes the amount too long.
    const QList<Case> cases{
        {ledgerRow(QStringLiteral("123456789"), QStringLiteral("462"), QStringLiteral("1")),
         QStringLiteral("123456789")},
        {ledgerRow(QStringLiteral("311"), QStringLiteral("876543210"), QStringLiteral("1")),
         QStringLiteral("876543210")},
        {ledgerRow(QStringLiteral("311"), QStringLiteral("462"), QStringLiteral("1"),
                   QStringLiteral("ABCDEFGHI")),
         QStringLiteral("ABCDEFGHI")},
        {ledgerRow(QStringLiteral("311"), QStringLiteral("462"), QStringLiteral("-1000000000")),
         QStringLiteral("-1000000000")},
    };
    for (const Case& c : cases) {
        try {
            // A good row goes first, so the message must say 2: rows are numbered from 1 and the
            // faulty one is named, not the first.
            posting::VarialLines(
                {ledgerRow(QStringLiteral("311"), QStringLiteral("462"), QStringLiteral("5")), c.row}, may);
            // Reached only when the row was accepted without an exception.
            ADD_FAILURE() << c.named.toStdString();
        } catch (const posting::PostingFileError& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("2. tétel")))
                << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(c.named)) << error.message().toStdString();
        }
    }
}

// A device that refuses to write gives the clerk's message.
TEST(LedgerFiles, ARefusingDeviceIsReported)
{
    QByteArray store;
    QBuffer readOnly(&store);
    // Opened for reading only, the buffer refuses each write, which plays a failing disk without
    // needing one.
    readOnly.open(QIODevice::ReadOnly);
    const QByteArray bytes = PostingFiles::bytes(posting::VarialLines(
        {ledgerRow(QStringLiteral("311"), QStringLiteral("462"), QStringLiteral("5"))}, may));
    // The failure comes back as a text that names the file, not as an exception.
    const QString message = posting::PostingFileSaver::write(readOnly, QStringLiteral("varial.txt"), bytes);
    EXPECT_TRUE(message.contains(QStringLiteral("varial.txt"))) << message.toStdString();
    EXPECT_TRUE(store.isEmpty());
}
