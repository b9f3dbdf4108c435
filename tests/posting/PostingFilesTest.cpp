/*
 * Compares the text built from posting rows with expected files, and checks how such text is
 * saved. The row lists and settings near the top are shared constant input. Each table case makes
 * a new PostingFiles from a letter, a grouping and settings, passes rows to build(), and then
 * reads one of the line lists, which bytes() turns into file content. Further tests cover amount
 * fields, rounding, refused rows and empty input, and the saver tests that write to disk work in a
 * temporary folder.
 */
#include "posting/run/PostingFiles.h"
#include "posting/run/PostingFileSaver.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using posting::Grouping;
using posting::PostingFiles;
using posting::PostingFileSettings;
using posting::PostingRow;

namespace {

// An unopened file is reported by EXPECT_TRUE, because the fatal ASSERT form cannot stand in a
// function that returns a value. The caller then gets an empty array.
QByteArray golden(const QString& name)
{
    QFile file(QStringLiteral(POSTING_GOLDEN_DIR "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// A file that cannot be opened gives a marker text, so it differs from one that exists but is
// empty.
QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

const QDate february(2024, 2, 29);

// The accounts run in pairs, debit before credit: the two accounts, then dimensions 2, 3 and 4 of
// each side. A list may be short, because value() returns an empty string past its end: two
// accounts fill places 0 and 1 and leave 2 to 7 empty.
PostingRow row(const QString& text, const QStringList& accounts, const QString& amount,
               const QString& element = {})
{
    PostingRow r;
    r.date = february;
    r.document = QStringLiteral("202402");
    r.text = text;
    r.element = element;
    for (int i = 0; i < 8; ++i)
        r.accounts[i] = accounts.value(i);
    r.amount = amount;
    return r;
}

// The code begins at index 26, after 25 places for the name and one blank; a name of 12 characters
// gets 13 blanks of padding. leftJustified does not cut here, so a longer name would push the code
// to the right.
QString itemText(const QString& name, const QString& code)
{
    return name.leftJustified(25) + QLatin1Char(' ') + code;
}

// Dimension 2 and 3 required beside class 5 only, dimension 4 nowhere.
const PostingFileSettings classFive{false, QStringLiteral("NNNNNINNNN"), QStringLiteral("NNNNNINNNN"),
                                    QStringLiteral("NNNNNNNNNN")};
// Class-6 accounts primary; dimensions 2 and 3 required beside class 6.
const PostingFileSettings primarySix{true, QStringLiteral("NNNNNNINNN"), QStringLiteral("NNNNNNINNN"),
                                     QStringLiteral("NNNNNNNNNN")};

// Items with accents, a negative amount, a nine-digit amount and a zero amount.
const QList<PostingRow> items{
    row(itemText(QStringLiteral("Kovács Árpád"), QStringLiteral(" 100")),
        {"541", "471", "K100", "K9", "P01", "P02", "D4A", "D4B"}, QStringLiteral("452300")),
    row(itemText(QStringLiteral("Őri Tünde Erzsébet"), QStringLiteral("   7")),
        {"811", "471", "K200", "", "P03"}, QStringLiteral("-512")),
    row(itemText(QStringLiteral("Kovács Árpád"), QStringLiteral("MNJ")), {"561", "4732", "K100", "K9"},
        QStringLiteral("123456789")),
    row(itemText(QStringLiteral("Zéró Zoltán"), QStringLiteral(" 100")), {"541", "471"}, QStringLiteral("0")),
};
// Groups of the merged grouping, one summing to 0; the first has a class-5 credit account.
const QList<PostingRow> groups{
    row({}, {"541", "571", "K100", "K300", "P01", "P05"}, QStringLiteral("452300")),
    row({}, {"561", "4732", "K100"}, QStringLiteral("-512")),
    row({}, {"811", "471"}, QStringLiteral("0")),
    row({}, {"549", "471", "K200"}, QStringLiteral("123456789")),
};
// These groups carry the pay element's code in element, right-aligned to four characters, and
// leave text empty.
const QList<PostingRow> byElement{
    row({}, {"541", "471", "K100", "", "P01"}, QStringLiteral("452300"), QStringLiteral(" 100")),
    row({}, {"811", "471"}, QStringLiteral("-512"), QStringLiteral("   7")),
};
// The class-6 accounts stand in the dimension 2 places, 611 on the debit side and 671 on the
// credit side, so both sides meet the primary class-6 setting.
const QList<PostingRow> classSix{
    row(itemText(QStringLiteral("Kovács Árpád"), QStringLiteral(" 100")),
        {"541", "471", "611", "", "P01", "P02"}, QStringLiteral("1000")),
    row(itemText(QStringLiteral("Őri Tünde Erzsébet"), QStringLiteral("   7")),
        {"811", "571", "", "671", "", "P06"}, QStringLiteral("2000")),
};

// Selects the getter a case reads. The A, C and D cases use Single, where the letter and grouping
// decide the layout; the last three values tell apart files that come from one build.
enum class Output { Single, LibraCom, Vouchers, Lines, Closings };

struct FileCase {
    const char* golden;
    char letter;
    Grouping grouping;
    PostingFileSettings settings;
    const QList<PostingRow>* rows;
    Output output;
};

} // namespace

// Every layout against its file composed from the column tables: the code page, the line ends, the
// header with the row count, the skipped zero row and the running numbers, the dimension class rules.
TEST(PostingFiles, EveryLayoutMatchesItsGoldenFile)
{
    const QList<FileCase> cases{
        {"libra3s_tetel.txt", 'A', Grouping::Itemised, classFive, &items, Output::Single},
        {"libra3s_osszevont.txt", 'A', Grouping::Merged, classFive, &groups, Output::Single},
        {"libra3s_jogcim.txt", 'A', Grouping::ByElement, classFive, &byElement, Output::Single},
        // LibraCom by pay element writes the Libra 3S layout.
        {"libra3s_jogcim.txt", 'C', Grouping::ByElement, classFive, &byElement, Output::Single},
        {"libracom_tetel.txt", 'C', Grouping::Itemised, classFive, &items, Output::Single},
        {"libracom_osszevont.txt", 'C', Grouping::Merged, classFive, &groups, Output::Single},
        // The allocation list: no header, the credit side's dimensions by its own class.
        {"berfelosztas_osszevont.txt", 'D', Grouping::Merged, classFive, &groups, Output::Single},
        {"libra3s_elsodleges6.txt", 'A', Grouping::Itemised, primarySix, &classSix, Output::Single},
        {"kulcs.csv", 'K', Grouping::Merged, classFive, &groups, Output::Vouchers},
        {"kulcs.001", 'K', Grouping::Merged, classFive, &groups, Output::Lines},
        {"kulcs.002", 'K', Grouping::Merged, classFive, &groups, Output::Closings},
        {"kulcs_tetel.csv", 'K', Grouping::Itemised, classFive, &items, Output::Vouchers},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.golden);
        PostingFiles files(QLatin1Char(c.letter), c.grouping, c.settings);
        files.build(*c.rows);
        // Single needs no further choice, so its branch only breaks. The pointer must not be kept
        // beyond this pass, as files is destroyed at its end.
        const QStringList* lines = &files.singleFile();
        switch (c.output) {
        case Output::LibraCom:
            lines = &files.libraCom();
            break;
        case Output::Vouchers:
            lines = &files.kulcsVouchers();
            break;
        case Output::Lines:
            lines = &files.kulcsLines();
            break;
        case Output::Closings:
            lines = &files.kulcsClosings();
            break;
        case Output::Single:
            break;
        }
        EXPECT_EQ(PostingFiles::bytes(*lines), golden(QString::fromLatin1(c.golden)));
    }
}

// Both fields hold nine zero-padded digits with the sign directly before them and blanks in front;
// the wider one adds .00. For -512 that is 5 blanks + 1 sign + 9 digits + 3 = 18 characters, or 15
// without the decimals.
TEST(PostingFiles, AmountsFillTheirFieldsAndTenDigitsHaveNone)
{
    const struct {
        qint64 value;
        const char* long18;
        const char* short15;
    } cases[] = {
        {-512, "     -000000512.00", "     -000000512"},
        {512, "      000000512.00", "      000000512"},
        {0, "      000000000.00", "      000000000"},
        {999999999, "      999999999.00", "      999999999"},
        {-999999999, "     -999999999.00", "     -999999999"},
    };
    for (const auto& c : cases) {
        // value_or turns a missing result into a text that matches no expected field, so a wrong
        // refusal shows up as a failed comparison.
        EXPECT_EQ(PostingFiles::amount18(c.value).value_or(QStringLiteral("none")), QLatin1String(c.long18));
        EXPECT_EQ(PostingFiles::amount15(c.value).value_or(QStringLiteral("none")), QLatin1String(c.short15));
    }
    // One step past 999999999 needs a tenth digit and gives an empty optional; one field is tried
    // with the positive value, the other with the negative.
    EXPECT_FALSE(PostingFiles::amount18(1000000000));
    EXPECT_FALSE(PostingFiles::amount15(-1000000000));
    // Whole forints of the amount's text, halves away from zero.
    EXPECT_EQ(PostingFiles::wholeForints(QStringLiteral("1234.5")), 1235);
    // The negative half tells this rule from adding a half and rounding down, which would give
    // -1234.
    EXPECT_EQ(PostingFiles::wholeForints(QStringLiteral("-1234.5")), -1235);
    EXPECT_EQ(PostingFiles::wholeForints(QStringLiteral("0.4")), 0);
}

// A row that no field can hold stops the run with a message naming the item; nothing is built.
TEST(PostingFiles, ATenDigitAmountOrAnAccountWithoutClassIsRefusedNamingTheItem)
{
    PostingFiles files(QLatin1Char('A'), Grouping::Itemised, classFive);
    const PostingRow big = row(itemText(QStringLiteral("Nagy Összeg"), QStringLiteral(" 100")),
                               {"541", "471"}, QStringLiteral("1000000000"));
    try {
        // A valid item comes first, so the message has to name the row at fault and not just the
        // first one.
        files.build({items.first(), big});
        FAIL() << "built";
    } catch (const posting::PostingFileError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Nagy Összeg"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("1000000000")));
    }
    // The class is the account's leading digit, which selects a place in the ten-character
    // dimension rules; X41 has none.
    const PostingRow noClass = row(itemText(QStringLiteral("Betű Számla"), QStringLiteral(" 100")),
                                   {"X41", "471"}, QStringLiteral("10"));
    try {
        files.build({noClass});
        FAIL() << "built";
    } catch (const posting::PostingFileError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Betű Számla"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("X41")));
    }
}

// A selection without rows writes the headers alone, with the row count 0.
TEST(PostingFiles, AnEmptySelectionWritesTheHeadersAlone)
{
    for (const Grouping g : {Grouping::Itemised, Grouping::Merged, Grouping::ByElement}) {
        PostingFiles files(QLatin1Char('C'), g, classFive);
        files.build({});
        // ASSERT ends the test on a wrong count, since first() must not be called on an empty
        // list.
        ASSERT_EQ(files.libra().size(), 1);
        EXPECT_EQ(files.libra().first(), PostingFiles::libraHeader(g, 0));
        // The comparison before this one uses libraHeader() on both sides of the contract, so
        // literal text is needed to catch an error in the header itself.
        EXPECT_TRUE(files.libra().first().endsWith(QStringLiteral("1                 0")));
        EXPECT_EQ(files.kulcsVouchers().size(), 0);
    }
    // In both layouts the grouped header tested is eight characters longer than the itemised one:
    // 152 against 144, and 265 against 257.
    EXPECT_EQ(PostingFiles::libraHeader(Grouping::Itemised, 0).size(), 144);
    EXPECT_EQ(PostingFiles::libraHeader(Grouping::ByElement, 0).size(), 152);
    EXPECT_EQ(PostingFiles::libraComHeader(Grouping::Itemised, 3).size(), 257);
    EXPECT_EQ(PostingFiles::libraComHeader(Grouping::Merged, 3).size(), 265);
    EXPECT_EQ(PostingFiles::bytes({}), QByteArray());
}

// The month has no leading zero: May 2024 adds 20245 to the prefix, November 202411. Backslashes
// become slashes, a prefix without a folder stays relative, and first() and last() rely on the
// order .csv, .001, .002.
TEST(PostingFileSaver, KulcsNamesFollowThePrefixWithYearAndMonth)
{
    EXPECT_EQ(
        posting::PostingFileSaver::kulcsNames(QStringLiteral("C:\\kulcs\\feladas_"), QDate(2024, 5, 31)),
        (QStringList{QStringLiteral("C:/kulcs/feladas_20245.csv"),
                     QStringLiteral("C:/kulcs/feladas_20245.001"),
                     QStringLiteral("C:/kulcs/feladas_20245.002")}));
    EXPECT_EQ(posting::PostingFileSaver::kulcsNames(QStringLiteral("/tmp/k"), QDate(2024, 11, 30)).first(),
              QStringLiteral("/tmp/k202411.csv"));
    EXPECT_EQ(posting::PostingFileSaver::kulcsNames(QStringLiteral("kulcs"), QDate(2024, 11, 30)).last(),
              QStringLiteral("kulcs202411.002"));
}

// The three Kulcs files are saved all or none: a file that cannot be written leaves the others unsaved,
// and so does a device that refuses to write.
TEST(PostingFileSaver, SavesAllFilesOrNone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("k20245.csv"));
    const QString second = dir.filePath(QStringLiteral("k20245.001"));
    // The folder nincs is never created, so this file cannot be opened. It is last in the list,
    // behind two writable files that could otherwise be left on disk.
    const QString unwritable = dir.filePath(QStringLiteral("nincs/k20245.002"));
    const auto result =
        posting::PostingFileSaver::save({{first, "a\r\n"}, {second, "b\r\n"}, {unwritable, "c\r\n"}});
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error.contains(QStringLiteral("nincs/k20245.002"))) << result.error.toStdString();
    EXPECT_TRUE(result.written.isEmpty());
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_FALSE(QFile::exists(second));

    // The same first two paths are used again, now with a writable third, so a failed save must
    // not block a later one.
    const QString third = dir.filePath(QStringLiteral("k20245.002"));
    const auto saved =
        posting::PostingFileSaver::save({{first, "a\r\n"}, {second, "b\r\n"}, {third, "c\r\n"}});
    EXPECT_TRUE(saved.ok()) << saved.error.toStdString();
    EXPECT_EQ(read(third), QByteArray("c\r\n"));

    const auto empty = posting::PostingFileSaver::save({{QString(), "a"}});
    EXPECT_TRUE(empty.error.contains(QStringLiteral("nincs megadva")));

    // The buffer works on store through a pointer, so store is declared first and outlives it.
    // Opened read-only, the buffer rejects the data, and write() has to report that with a
    // non-empty text.
    QByteArray store;
    QBuffer readOnly(&store);
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_FALSE(posting::PostingFileSaver::write(readOnly, QStringLiteral("feladas.txt"), "x").isEmpty());
}
