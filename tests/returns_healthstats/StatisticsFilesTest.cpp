// The health-insurance statistics files on both engines: the quarterly and CSED files of three open
// cases and the monthly line against golden files written from the record tables, byte for byte; the
// daily-base text; the refusals (a value wider than its field, a negative one, employer codes of the
// wrong length, one name for both quarterly files, a folder that does not exist) that leave no file and
// no run-log row.
#include "returns/healthstats/StatisticsFiles.h"
#include "returns/healthstats/QuarterCases.h"
#include "returns/healthstats/StatisticsFileRun.h"
#include "tests/returns_healthstats/HealthStatsFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace returns::healthstats;

// Prepares and saves the statistics files from a small set of known cases and compares the results
// with golden files or with the expected refusal. Before every test the case table is refilled
// with the same four rows, which openCases reads back in the form the file run takes. Work goes in
// two steps: quarterly or monthly checks the values and returns a PreparedFile with its path and
// lines, then the matching save call writes it. Refusals may come from either step, as a
// FileRefusal.
class StatisticsFilesTest : public testsupport::HealthStatsFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first, since insertCases already writes to the test database.
        HealthStatsFixture::SetUp();
        insertCases();
    }

    void insertCases()
    {
        // Emptying the table first lets a test call this again to undo its changes, as the ids 11
        // to 14 are fixed. The ssz order (Csaba, Anna, Bea) differs on purpose from the list order
        // by name, and row 14 is closed, so it must stay out of the files.
        instanceSql(QStringLiteral("DELETE FROM zrk_tp_statjel"));
        // In list order: an ordinary case, a CSED case, an ordinary case (by the persons' names).
        instanceSql(QStringLiteral("INSERT INTO zrk_tp_statjel (id, ssz, tajsz, neme, szulev, biztip, "
                                   "kerkat, kerkez, kerveg, betnap, otven, "
                                   "hatvan, kornap, balnap, betosz, aktpasz, pasznap, tapjel, gyertaj, "
                                   "gyszul, jogvisz, napalap, jovtip, "
                                   "taposz, negyed, sorsz, lazarva) VALUES "
                                   "(11, 1, '333444555', '1', '1975', 1, '2 ', '20240902', '20240906', 0, 0, "
                                   "5, 0, 0, 0, '1', 0, '1', "
                                   "'444555666', '20200101', '1', 12345.67, '2', 40000, 0, 1, 'N'), "
                                   "(12, 2, '111222333', '2', '1980', 1, '3', '20240703', '20240716', 5, 0, "
                                   "9, 0, 0, 75000, '1', 0, '0', "
                                   "'', '', '1', 12345.6, '1', 98765, 0, 2, 'N'), "
                                   "(13, 3, '222333444', '2', '1990', 1, 'CS', '20240801', '20240930', 0, 0, "
                                   "0, 0, 0, 0, '', 0, '0', "
                                   "'20240820', '', '1', 12345, '1', 250000, 0, 3, 'N'), "
                                   "(14, 4, '111222333', '2', '1980', 1, '2', '20240101', '20240110', 0, 0, "
                                   "10, 0, 0, 0, '1', 0, '0', "
                                   "'', '', '1', 1000, '1', 10000, 0, 4, 'I')"));
    }

    QList<StatCase> openCases()
    {
        // Reading needs neither new ids nor a user name, so both are dummies; an object made like
        // this must not be used to add cases, as every one would get id 0.
        return QuarterCases(dm().adoPeldany, [] { return 0; }, {}).openCases();
    }
    StatisticsFileRun run() { return StatisticsFileRun(dm().adoPeldany, QStringLiteral("teszt")); }
    // Counts the log rows of type 08, the type under which saved quarterly files are logged.
    int logRows() { return instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_naplo WHERE xt = '08'")); }

    const StatQuarter quarter{2024, 3};
};

TEST_F(StatisticsFilesTest, TheQuarterlyAndCsedFilesNumberTheOpenCasesInListOrder)
{
    const QList<StatCase> cases = openCases();
    // Three of the four rows: the closed case 14 is not listed.
    ASSERT_EQ(cases.size(), 3);
    EXPECT_EQ(cases.at(1).name, QStringLiteral("Béla Bea"));
    EXPECT_EQ(cases.at(1).personnelNumber, 202);
    EXPECT_EQ(cases.at(1).birthMonthDay, QStringLiteral("0415"));

    StatisticsFileRun files = run();
    const PreparedFile ordinary = files.quarterly(StatisticsFileRun::Kind::Quarterly, quarter, cases);
    // The path ends in prefix, two digits of the year, two of the quarter and the employer's
    // number: 2024 and 3 give 2403. QDir's dirName simply returns the last part of the path, here
    // the file name.
    EXPECT_EQ(QDir(ordinary.path).dirName(), QStringLiteral("II_2403_0159841810.txt"));
    files.saveQuarterly(ordinary);
    EXPECT_EQ(fileBytes(ordinary.path), goldenBytes(QStringLiteral("quarterly.txt")));

    // The same full list goes in for both kinds, so choosing the cases that belong in a file is
    // the run's task and not the caller's.
    const PreparedFile csed = files.quarterly(StatisticsFileRun::Kind::Csed, quarter, cases);
    EXPECT_EQ(QDir(csed.path).dirName(), QStringLiteral("CSED_2403_0159841810.txt"));
    files.saveQuarterly(csed);
    EXPECT_EQ(fileBytes(csed.path), goldenBytes(QStringLiteral("csed.txt")));

    // Each file is logged with its whole name.
    EXPECT_EQ(logRows(), 2);
    // The CSED file was saved last, so its row has the highest id.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT nev FROM zrk_naplo WHERE xt = '08' ORDER BY id DESC"))
                  .toString(),
              StatisticsFileRun::logText(csed.path));
}

TEST_F(StatisticsFilesTest, TheDailyBaseHasSixIntegerDigitsAndTwoDecimals)
{
    const StatCase c;
    // The text is nine characters wide whatever the value: zeros fill the front and missing
    // decimals, so 12345.6 becomes 012345,60. 999999.99 is the largest value that fits.
    const struct {
        double value;
        const char* text;
    } rows[] = {{12345, "012345,00"},
                {12345.6, "012345,60"},
                {12345.67, "012345,67"},
                {0, "000000,00"},
                {999999.99, "999999,99"}};
    for (const auto& r : rows)
        EXPECT_EQ(StatisticsFiles::dailyBaseText(r.value, c), QString::fromLatin1(r.text)) << r.value;
    // A seventh integer digit is refused rather than cut off, which would put a wrong base into
    // the file.
    EXPECT_THROW(StatisticsFiles::dailyBaseText(1000000, c), FileRefusal);
    EXPECT_THROW(StatisticsFiles::dailyBaseText(-1, c), FileRefusal);
}

TEST_F(StatisticsFilesTest, AValueThatDoesNotFitRefusesTheFileNamingTheCase)
{
    // Each change spoils one value of one case; named is what the message must contain for the
    // clerk to find it, either the person or the field.
    const struct {
        const char* change;
        const char* named;
    } rows[] = {{"UPDATE zrk_tp_statjel SET taposz = 123456789 WHERE id = 12", "Árvíz Anna"},
                {"UPDATE zrk_tp_statjel SET betnap = -1 WHERE id = 11", "Cseh Csaba"},
                {"UPDATE zrk_tp_statjel SET otven = 1000 WHERE id = 11", "Cseh Csaba"},
                {"UPDATE zrk_tp_statjel SET tajsz = '11122233' WHERE id = 12", "TAJ"},
                {"UPDATE zrk_tp_statjel SET kerkat = ' ' WHERE id = 11", "Kat."}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.change);
        // Restoring the rows first keeps the fault of the previous turn from causing this refusal.
        insertCases();
        // The person inserted below may still be there from the previous turn.
        instanceSql(QStringLiteral("DELETE FROM zrk_kszt WHERE szem_id = 6"));
        // A copy of Árvíz Anna under the short TAJ number keeps the case listed.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, tajsz, belep) VALUES (6, 106, "
                           "'Árvíz Anna', '11122233', '2010-01-01')"));
        instanceSql(QString::fromUtf8(r.change));
        // EXPECT_THROW would not give access to the message, which is what matters here; without
        // an exception ADD_FAILURE reports the turn and the loop goes on.
        try {
            run().quarterly(StatisticsFileRun::Kind::Quarterly, quarter, openCases());
            ADD_FAILURE() << "not refused";
        } catch (const FileRefusal& refusal) {
            EXPECT_TRUE(refusal.message().contains(QString::fromUtf8(r.named)))
                << refusal.message().toStdString();
            EXPECT_TRUE(refusal.message().contains(QStringLiteral("nem készült el")));
        }
    }
    // Checked once after all the turns: no refused preparation left a file or a log row behind.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(logRows(), 0);
}

TEST_F(StatisticsFilesTest, EmployerCodesOfTheWrongLengthAndOneNameForBothFilesAreRefused)
{
    // The two codes have the same digits as at the head of the monthly line further down; the
    // hyphens alone make them too long, so they are not stripped before the length is checked.
    const struct {
        const char* key;
        const char* value;
        const char* named;
    } rows[] = {{"PWADO", "12345678-2-42", "PWADO"},
                {"PWKSH", "12345678-6201-113-01", "PWKSH"},
                {"PWSTATJEL_CSED", "", "nincs megadva"},
                {"PWSTATJEL_CSED", "II_", "azonos"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        const QString key = QString::fromLatin1(r.key);
        const QString kept = dm().GetSetting(key);
        QString value = QString::fromUtf8(r.value);
        // The prefix setting holds a whole path, so the name clashes with the other quarterly
        // file's only when it is placed in the same folder.
        if (value == QLatin1String("II_"))
            value = folder.filePath(value);
        setting(key, value);
        try {
            run().quarterly(StatisticsFileRun::Kind::Csed, quarter, openCases());
            ADD_FAILURE() << "not refused";
        } catch (const FileRefusal& refusal) {
            EXPECT_TRUE(refusal.message().contains(QString::fromUtf8(r.named), Qt::CaseInsensitive))
                << refusal.message().toStdString();
        }
        // Putting the old value back makes sure the next turn has one wrong setting, not two.
        setting(key, kept);
    }
}

TEST_F(StatisticsFilesTest, AFileThatCannotBeWrittenIsRefusedAndNotLogged)
{
    setting(QStringLiteral("PWSTATJEL_II"), folder.filePath(QStringLiteral("nincs/II_")));
    StatisticsFileRun files = run();
    const PreparedFile file = files.quarterly(StatisticsFileRun::Kind::Quarterly, quarter, openCases());
    // The missing folder goes unnoticed while the file is prepared; it is the writing that fails,
    // and a log row may be written only after that has succeeded.
    EXPECT_THROW(files.saveQuarterly(file), FileRefusal);
    EXPECT_EQ(logRows(), 0);
}

TEST_F(StatisticsFilesTest, TheMonthlyLineJoinsTheSegmentsOfLinesFiveToThirtySeven)
{
    for (int line = 1; line <= 40; ++line)
        instanceSql(QStringLiteral(
                        "INSERT INTO zrk_tp_oep_havi (ev, ho, sor, nev, a, b, c, d, e) VALUES (2024, 3, %1, "
                        "'Sor', %1, %2, %3, %4, %5)")
                        .arg(line)
                        .arg(line + 1)
                        .arg(line + 2)
                        .arg(line + 3)
                        .arg(line * 1000));
    StatisticsFileRun files = run();
    const PreparedFile file = files.monthly(2024, 3);
    // Year 24 and month 03 are followed by a fixed-looking 1, which also ends the head of the
    // line.
    EXPECT_EQ(QDir(file.path).dirName(), QStringLiteral("ES24031_0159841810.txt"));
    files.saveMonthly(file);
    EXPECT_EQ(fileBytes(file.path), goldenBytes(QStringLiteral("monthly.txt")));
    // Unlike the quarterly files, the monthly one leaves no row in the log.
    EXPECT_EQ(logRows(), 0);

    instanceSql(QStringLiteral("DELETE FROM zrk_tp_oep_havi WHERE sor = 29"));
    EXPECT_EQ(files.monthly(2024, 3).lines.value(0).size(), 801);
    instanceSql(QStringLiteral("DELETE FROM zrk_tp_oep_havi"));
    // With no lines in the table the file still has its head of 45 characters: codes of 11, 10 and
    // 17 digits, the year and month in 6, and the closing 1.
    EXPECT_EQ(files.monthly(2024, 3).lines,
              QStringList{QStringLiteral("12345678242015984181012345678620111301202403"
                                         "1")});
    instanceSql(
        QStringLiteral("INSERT INTO zrk_tp_oep_havi (ev, ho, sor, a, b, c, d, e) VALUES (2024, 3, 8, 100000, "
                       "0, 0, 0, 0)"));
    // The six digits of 100000 do not fit column a, so the month is refused while it is being
    // prepared.
    EXPECT_THROW(files.monthly(2024, 3), FileRefusal);
}

} // namespace
