/*
 * Checks that pension fund return data is turned into three fixed-width text files and put into a
 * folder as one set. The tests build the data with sample(), pass it to ReturnFiles and compare
 * the bytes with stored golden files, so a change to the sample's values can call for new golden
 * files too. The fixed:: helpers are tested on their own for padding, for refusing numbers that do
 * not fit and for empty dates. The ReturnFileWriter tests write into temporary folders and look at
 * the result, the error text and what is on disk, including after the process is killed part-way.
 */
#include "closing/pensionfund/ReturnFiles.h"
#include "closing/pensionfund/FixedWidth.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace {

using namespace pensionfund;

QByteArray golden(const QString& name)
{
    // PENSION_GOLDEN_DIR has to be defined by the build as a string literal, because it is joined
    // to "/" at compile time.
    QFile file(QStringLiteral(PENSION_GOLDEN_DIR "/") + name);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one. After a failed open, readAll() gives an empty array, so the
    // caller's comparison fails as well.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

QByteArray read(const QString& path)
{
    QFile file(path);
    // The marker text tells a missing file from one that exists and is empty; the test of a fund
    // without members relies on that difference.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The return of the golden files: two members, one with accents and an open-ended membership, one
// whose membership end is empty.
ReturnFileData sample()
{
    ReturnFileData d;
    d.period = {2024, 3};
    d.supplyDate = QDate(2024, 4, 5);
    d.employer = {QStringLiteral("Minta Kft."),        QStringLiteral("1111"),
                  QStringLiteral("Budapest"),          QStringLiteral("Fő utca 1."),
                  QStringLiteral("12345678242"),       QStringLiteral("117730161111101800000000"),
                  QStringLiteral("12345678691111311"), QStringLiteral("1234567890"),
                  QStringLiteral("Kiss Péter"),        QStringLiteral("0612345678")};
    d.fund = {QStringLiteral("12"), QStringLiteral("Példa Magánnyugdíjpénztár"), QStringLiteral("123456789")};
    // The head repeats the sums of the two lines below: 300000 + 180000 = 480000, 24000 + 14400 =
    // 38400, 3000 + 1800 = 4800, and befiz is 38400 + 4800 = 43200. Nothing here adds them up, so
    // a changed line needs its head changed by hand.
    d.head.db = 2;
    d.head.jalap = 480000;
    d.head.tagdij = 38400;
    d.head.fkieg = 4800;
    d.head.befiz = 43200;
    d.head.bevtip = QStringLiteral("T");
    d.head.f3 = QStringLiteral("F3 file.");
    MemberLine a;
    a.tajsz = QStringLiteral("123456788");
    a.nev = QStringLiteral("Kovács Éva");
    a.jalap = 300000;
    a.tagdij = 24000;
    a.fkieg = 3000;
    a.osszeg = 27000;
    a.belep = QDate(2010, 1, 1);
    a.kilep = QDate(9999, 12, 31);
    MemberLine b;
    b.tajsz = QStringLiteral("987654321");
    b.nev = QStringLiteral("Nagy Béla");
    b.jalap = 180000;
    b.tagdij = 14400;
    b.fkieg = 1800;
    b.osszeg = 16200;
    b.belep = QDate(2024, 3, 10);
    d.lines = {a, b};
    return d;
}

TEST(ReturnFiles, EachFileMatchesItsGoldenFileByteForByte)
{
    const ReturnFileData d = sample();
    EXPECT_EQ(ReturnFiles::control(d), golden(QStringLiteral("kontroll.txt")));
    EXPECT_EQ(ReturnFiles::returnFile(d), golden(QStringLiteral("bevall.txt")));
    EXPECT_EQ(ReturnFiles::turnover(d), golden(QStringLiteral("forgalom.txt")));
}

TEST(ReturnFiles, LinesHaveTheirFixedLengths)
{
    ReturnFileData d = sample();
    EXPECT_EQ(ReturnFiles::control(d).size(), 263 + 2);
    EXPECT_EQ(ReturnFiles::returnFile(d).size(), 571 + 2);
    EXPECT_EQ(ReturnFiles::turnoverLine(d, d.lines.first()).size(), 161);
    // A longer company name is cut to its field; a short one is filled with blanks.
    d.employer.name = QString(120, QLatin1Char('A'));
    // Takes one byte more than the 100-byte name field. The '0' belongs to what follows the name,
    // so the 20 surplus letters were dropped and pushed nothing along.
    EXPECT_EQ(ReturnFiles::control(d).mid(6, 101), QByteArray(100, 'A') + '0');
    d.employer.name = QStringLiteral("Tíz betűs.");
    // í is the single byte ED and ű the single byte FB, so the ten characters fill ten bytes and
    // need 90 blanks. In UTF-8 the same name would take twelve bytes.
    EXPECT_EQ(ReturnFiles::control(d).mid(6, 100), QByteArray("T\xED"
                                                              "z bet\xFB"
                                                              "s.") +
                                                       QByteArray(90, ' '));
}

struct NumberCase {
    const char* name;
    qint64 value;
    int width;
    const char* expected; // nullptr: refused
};

class FixedNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FixedNumber, WritesLeadingZerosOrRefuses)
{
    const NumberCase& c = GetParam();
    if (c.expected) {
        EXPECT_EQ(fixed::number(c.value, c.width, QStringLiteral("x")), QString::fromLatin1(c.expected));
    } else {
        EXPECT_THROW(fixed::number(c.value, c.width, QStringLiteral("x")), FieldRangeError);
    }
}

// 9999 and 10000 stand on either side of the four-digit limit. -1 is refused although its two
// characters would fit a width of seven, so the sign is the reason and not the length.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedNumber,
    ::testing::Values(NumberCase{"TenDigits", 123, 10, "0000000123"},
                      NumberCase{"MemberFeesTwelveDigits", 123, 12, "000000000123"},
                      NumberCase{"Zero", 0, 4, "0000"}, NumberCase{"Full", 9999, 4, "9999"},
                      NumberCase{"TooManyDigits", 10000, 4, nullptr}, NumberCase{"Negative", -1, 7, nullptr}),
    [](const ::testing::TestParamInfo<NumberCase>& param) { return std::string(param.param.name); });

TEST(ReturnFiles, AnEmptyMembershipDateIsEightBlanks)
{
    EXPECT_EQ(fixed::date(QDate()), QString(8, QLatin1Char(' ')));
    EXPECT_EQ(fixed::date(QDate(2024, 3, 1)), QStringLiteral("20240301"));
}

TEST(ReturnFileWriter, TheFolderWithOrWithoutATrailingBackslashGivesTheSamePaths)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Forces backslashes on any platform, since toNativeSeparators() leaves forward slashes alone
    // outside Windows. The paths expected below come from dir.filePath() and have forward slashes.
    const QString plain = QDir::toNativeSeparators(dir.path()).replace(QLatin1Char('/'), QLatin1Char('\\'));
    for (const QString& setting : {plain, plain + QStringLiteral("\\"), plain + QStringLiteral("\\\\")}) {
        const ReturnFileWriter::Result r = ReturnFileWriter::write(setting, sample());
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.written, (QStringList{dir.filePath(QStringLiteral("kontroll.txt")),
                                          dir.filePath(QStringLiteral("bevall.txt")),
                                          dir.filePath(QStringLiteral("forgalom.txt"))}))
            << setting.toStdString();
    }
    EXPECT_EQ(read(dir.filePath(QStringLiteral("forgalom.txt"))), golden(QStringLiteral("forgalom.txt")));
}

TEST(ReturnFileWriter, AFundWithoutMembersWritesAnEmptyTurnoverFile)
{
    QTemporaryDir dir;
    ReturnFileData d = sample();
    d.lines.clear();
    QStringList told;
    const ReturnFileWriter::Result r =
        ReturnFileWriter::write(dir.path(), d, [&told](const QString& path) { told << path; });
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(told.size(), 3);
    // Clearing the lines leaves the head's totals in place, so the control file still equals the
    // golden one.
    EXPECT_EQ(read(dir.filePath(QStringLiteral("kontroll.txt"))), golden(QStringLiteral("kontroll.txt")));
    EXPECT_EQ(read(dir.filePath(QStringLiteral("forgalom.txt"))), QByteArray());
}

TEST(ReturnFileWriter, AMissingFolderOrAnAmountThatDoesNotFitWritesNothing)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("nincs"));
    ReturnFileWriter::Result r = ReturnFileWriter::write(missing, sample());
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.written.isEmpty());
    EXPECT_TRUE(r.error.contains(QStringLiteral("kontroll.txt"))) << r.error.toStdString();

    ReturnFileData d = sample();
    d.lines[1].tagdij = 12345678; // eight digits in a seven-digit field
    r = ReturnFileWriter::write(dir.path(), d);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains(QStringLiteral("Nagy Béla"))) << r.error.toStdString();
    // The amount is wrong in the second member's line only, yet no file at all may appear: a
    // refusal late in the data also holds back the files that would have been fine.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    r = ReturnFileWriter::write(QStringLiteral("  "), sample());
    EXPECT_FALSE(r.ok());
}

// A run killed before its third file leaves the folder's earlier set as it was: the new files take
// their names only once all three are whole.
TEST(ReturnFileWriter, ARunKilledBeforeItsLastFileLeavesTheOldSet)
{
    QTemporaryDir dir;
    const QStringList names{QStringLiteral("kontroll.txt"), QStringLiteral("bevall.txt"),
                            QStringLiteral("forgalom.txt")};
    for (const QString& name : names) {
        QFile old(dir.filePath(name));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("a múlt havi " + name.toUtf8());
    }
    // The "fast" style forks and runs the statement at once, so the child works in this very
    // folder. The "threadsafe" style would run the test again from its start in a new process,
    // with a temporary folder of its own.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            int told = 0;
            ReturnFileWriter::write(dir.path(), sample(), [&told](const QString&) {
                // SIGKILL cannot be caught, so no destructor or cleanup runs in the child. With
                // fewer than three calls the child would reach std::exit(0), and the expected
                // signal would be missing.
                if (++told == 3)
                    std::raise(SIGKILL);
            });
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    for (const QString& name : names)
        EXPECT_EQ(read(dir.filePath(name)), "a múlt havi " + name.toUtf8()) << name.toStdString();

    // Whatever the killed run left in the folder must not hinder the next write, which replaces
    // the old set.
    ASSERT_TRUE(ReturnFileWriter::write(dir.path(), sample()).ok());
    EXPECT_EQ(read(dir.filePath(QStringLiteral("kontroll.txt"))), golden(QStringLiteral("kontroll.txt")));
    EXPECT_EQ(read(dir.filePath(QStringLiteral("bevall.txt"))), golden(QStringLiteral("bevall.txt")));
}

} // namespace
