// The summaries' stand-in procedures on a real database: the rows each writes under a list id, in
// the shapes their printouts, the attendance-sheet writer and the wage-data file read.
#include "efiling/files/StatisticsFiles.h"
#include "platform/data/StoredProc.h"
#include "queries/summaries/SummaryReports.h"
#include "queries/summaries/SummaryRun.h"
#include "tests/queries_summaries/SummaryFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using summarytest::longName;

class SummaryProcedures : public summarytest::SummaryFixture {
protected:
    // The result is dereferenced unchecked, so the mode must be one that yields a list id. The
    // defaults cover February 2024 and both units; person 0 falls outside the range 10 to 30.
    int run(QChar mode, int unitTo = 2, const QString& codes = {}, int order = -1,
            queries::PayrollMonth start = {2024, 2, {}}, queries::PayrollMonth end = {2024, 2, {}})
    {
        queries::SummaryChoices c;
        c.mode = mode;
        c.start = start;
        c.end = end;
        c.unitFrom = 1;
        c.unitTo = unitTo;
        c.payPointFrom = 1;
        c.payPointTo = 2;
        c.personFrom = QStringLiteral("10");
        c.personTo = QStringLiteral("30");
        c.codes = codes;
        c.order = order;
        return *queries::SummaryRun(dm().adoPeldany, [this] { return dm().NextId(); }).run(c);
    }
};

// The first cell is the section: 0 heading, 1 time data, 2 earnings, 3 contributions, 4
// deductions, 6 totals. In the element lines n2 takes a payable sum and n3 one that is not
// payable, so element 160 shows 0 and then 20000. The totals come from the month results: 520000 +
// 300000 + 100000 = 920000 gross, and 920000 - 306500 = 613500 net.
TEST_F(SummaryProcedures, TheMonthlySummaryHoldsThePeriodTimeDataElementsAndTotals)
{
    const int id = run(u'O');
    EXPECT_LINES(rows(id, QStringLiteral("nt0, ssz, n0, n1, nev, ch0, n2, n3, ch1")),
                 (QStringList{
                     QStringLiteral("0|1|2024|2||Szervezeti egységek: 1 - 2|||"),
                     QStringLiteral("0|2|2024|2||Kifizető helyek: 1 - 2|||"),
                     QStringLiteral("0|3||||Dolgozók: 10 - 30|||"),
                     QStringLiteral("0|4|3|||Létszám: 3 fő|||"),
                     QStringLiteral("1|1||10|10 Ledolgozott|4 nap  28,00 óra|||"),
                     QStringLiteral("1|2||21|21 Betegszabadság|2 nap  16,00 óra|||"),
                     QStringLiteral("1|3||62|62 Túlóra 2|1 nap  2,50 óra|||"),
                     // Outside-staff persons' items stay out; payable by the element's mark.
                     QStringLiteral("2|1||100||Alapbér|900000|0|3 fő"),
                     QStringLiteral("2|2||160||Munkába járás költségtérítése|0|20000|1 fő"),
                     QStringLiteral("3|1||510||Társadalombiztosítási járulék|0|92500|1 fő"),
                     QStringLiteral("4|1||600||Szakszervezeti tagdíj|5000|0|1 fő"),
                     QStringLiteral("6|1||920000||Bruttó kereset|||Ft"),
                     QStringLiteral("6|2||306500||Levonások összesen|||Ft"),
                     QStringLiteral("6|3||613500||Nettó kereset|||Ft"),
                 }));
    // The unit range narrows every section.
    const int narrow = run(u'O', 1);
    // Unit 1 leaves out Csonka's 300000, so 500000 + 100000 = 600000 remains for two persons.
    EXPECT_LINES(rows(narrow, QStringLiteral("ch0, n2, ch1"), QStringLiteral("nt0 = '2' AND ssz = 1")),
                 QStringList{QStringLiteral("Alapbér|600000|2 fő")});
    // The headcount follows the same range as the sums.
    EXPECT_LINES(rows(narrow, QStringLiteral("ch0"), QStringLiteral("nt0 = '0' AND ssz = 4")),
                 QStringList{QStringLiteral("Létszám: 2 fő")});
}

TEST_F(SummaryProcedures, TheElementAnalyticsListsMonthsElementsAndPersonsOfTheCodesInTheOrderChosen)
{
    // The code list carries a comma at both ends as well as between codes. Only Ábel has an item
    // in January, so he alone gets two lines, and order 1 keeps them together by person.
    const int id = run(u'j', 2, QStringLiteral(",100,"), 1, {2024, 1, {}}, {2024, 2, {}});
    EXPECT_LINES(
        rows(id, QStringLiteral("ssz, szemely, nev, n0, ch0, ch1, ch2")),
        (QStringList{QStringLiteral("0||||Időszak: 2024.01 - 2024.02||"),
                     QStringLiteral("1|10|Ábel Éva|100|2024.01|480000|Alapbér"),
                     QStringLiteral("2|10|Ábel Éva|100|2024.02|500000|Alapbér"),
                     QStringLiteral("3|20|Csonka Béla|100|2024.02|300000|Alapbér"),
                     QStringLiteral("4|30|") + longName + QStringLiteral("|100|2024.02|100000|Alapbér")}));
    // Every code (",##,"), by period, amount and person.
    const int all = run(u'j', 2, QStringLiteral(",##,"), 2);
    EXPECT_LINES(rows(all, QStringLiteral("n0, szemely, ch1"), QStringLiteral("ssz > 0")),
                 (QStringList{QStringLiteral("600|10|5000"), QStringLiteral("160|10|20000"),
                              QStringLiteral("510|10|92500"), QStringLiteral("100|30|100000"),
                              QStringLiteral("100|20|300000"), QStringLiteral("100|10|500000")}));
}

// A person gets one line for each base that is not zero, with the kind in n0, the base in ch0 and
// the contribution in ch1. The third person has both a contribution base and a start-card base and
// so appears twice; the others have 0 in startalap and appear once.
TEST_F(SummaryProcedures, TheContributionBreakdownListsEachPersonsNonZeroBases)
{
    const int id = run(u'v');
    EXPECT_LINES(rows(id, QStringLiteral("ssz, szemely, nev, n0, ch0, ch1")),
                 (QStringList{QStringLiteral("1|10|Ábel Éva (TB járulék alapja)|1|500000|92500"),
                              QStringLiteral("2|20|Csonka Béla (TB járulék alapja)|1|300000|55500"),
                              QStringLiteral("3|30|") + longName +
                                  QStringLiteral(" (TB járulék alapja)|1|100000|18500"),
                              QStringLiteral("4|30|") + longName +
                                  QStringLiteral(" (Startkártya kedvezmény alapja)|8|100000|13000")}));
}

TEST_F(SummaryProcedures, TheWageTableAndTheStartCardListHoldTheMonthsAmounts)
{
    // The link row attaches Csonka (szem_id 2) to this company, whose name is then expected at the
    // end of his wage-table line.
    instanceSql(QStringLiteral("INSERT INTO zrk_ceg (id, megnevezes) VALUES (1, 'Diák Partner Zrt.')"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_dyx_kszt (id, szem_id, ceg_id, besbero) VALUES (1, 2, 1, 2000)"));
    // A card that ended before the month is not listed.
    instanceSql(
        QStringLiteral("UPDATE zrk_kszt SET starttipus = 1, startig = '2024.01.31' WHERE szem_id = 1"));
    // The third person is missing although the chosen range reaches pay point 2: this mode passes
    // a single pay point, the lower bound 1.
    EXPECT_LINES(
        rows(run(u'B'), QStringLiteral("nev, ch0")),
        (QStringList{QStringLiteral("10 Ábel Éva|Bruttó: 520000  Levonás: 172500  Nettó: 347500"),
                     QStringLiteral("20 Csonka Béla|Bruttó: 300000  Levonás: 100500  Nettó: 199500  Diák "
                                    "Partner Zrt.")}));
    // The third person's card is valid until 2024.12.31 and is listed even though he left on
    // February 10. Csonka has starttipus 0 and no card.
    EXPECT_LINES(
        rows(run(u's'), QStringLiteral("nev, ch0")),
        QStringList{QStringLiteral("30 ") + longName +
                    QStringLiteral("|Típus: 2  Érvényes: 2024.12.31  Bruttó: 100000  Levonás: 33500  Nettó: "
                                   "66500  Kedvezmény alapja: 100000  Kedvezmény: 13000")});
}

TEST_F(SummaryProcedures, TheMonthlyStatisticsSortPersonsIntoRowsAndGatherThePeriodsSums)
{
    // Column a is the share of the month's days employed: 15 / 29 gives 0,52 and 10 / 29 gives
    // 0,34, so row 8 shows 1,00 + 0,52 + 0,34 = 1,86. Ábel (8 hours, FEOR 2511) lands in row 2,
    // Csonka (6 hours, FEOR 8211) in row 3 and the commissioned person in row 6. Row 11 stays at
    // zero because no full-time manual worker exists in the data.
    const int id = run(u'S');
    // February has 29 days: Csonka entered on the 15th, the commissioned person left on the 10th.
    EXPECT_LINES(
        rows(id, QStringLiteral("ssz, ch0, ch1")),
        (QStringList{
            QStringLiteral("0|Időszak: 2024.02 - 2024.02|"),
            QStringLiteral(
                "1|01.Főállású, teljes munkaidőben alkalmazásban álló Fizikai|a: 0,00  b: 0  c: 0"),
            QStringLiteral(
                "2|02.Főállású, teljes munkaidőben alkalmazásban álló Szellemi|a: 1,00  b: 1  c: 520000"),
            QStringLiteral(
                "3|03.Főállású, nem teljes munkaidőben alkalmazásban álló Fizikai|a: 0,52  b: 1  c: "
                "300000"),
            QStringLiteral(
                "4|04.Főállású, nem teljes munkaidőben alkalmazásban álló Szellemi|a: 0,00  b: 0  c: 0"),
            QStringLiteral("5|05.További munkaviszonyban állók|a: 0,00  b: 0  c: 0"),
            QStringLiteral("6|06.Egyéb állományba nem tartozó munkavállalalók|a: 0,34  b: 0  c: 100000"),
            QStringLiteral("7|07.Egyéb foglalkoztatottak|a: 0,00  b: 0  c: 0"),
            QStringLiteral("8|08.A szervezet tevékenységében résztvevők összesen|a: 1,86  b: 2  c: 920000"),
            QStringLiteral("9|09.Ebből (08-ból)...|a: 0,00  b: 0  c: 0"),
            QStringLiteral("10|10.Teljesített  munkaóra összesen|óra: 28,00"),
            QStringLiteral("11|11.Teljes munkaidőben fogl. fizikaiak munkaórái:|óra: 0,00"),
            QStringLiteral("12|12.Teljesített túlórák száma:|óra: 2,50"),
        }));
    // A second run of the month replaces the persons' rows instead of adding to them.
    run(u'S');
    // Three persons give three rows. Had the second run added to the first, the count would be 6.
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_stat_havi_a WHERE ev = 2024 AND ho = 2")), 3);
    EXPECT_EQ(queries::readPersonStatistics(dm().adoPeldany, 2024, 2).size(), 3);
}

// The last column is the amount divided by the share already rounded to two decimals: 300000 /
// 0,52 = 576923, whereas the exact 15 / 29 would give 580000. The total row follows the same rule,
// 920000 / 1,86 = 494624, and is not a sum of the rows above.
TEST_F(SummaryProcedures, TheLaterFormPrintsTheFourColumnsOfTheMonth)
{
    const int id = run(u'T');
    const QStringList printed = rows(id, QStringLiteral("ch0, ch2, ch3, ch4, ch5"));
    // Stops the test here on a wrong count, since the at() calls below need these positions to
    // exist.
    ASSERT_EQ(printed.size(), 12);
    EXPECT_EQ(printed.at(1), QStringLiteral("02|1,00|1|520000|520000"));
    EXPECT_EQ(printed.at(2), QStringLiteral("03|0,52|1|300000|576923"));
    EXPECT_EQ(printed.at(5), QStringLiteral("06|0,34|0|100000|294118"));
    EXPECT_EQ(printed.at(7), QStringLiteral("08|1,86|2|920000|494624"));
    // Row 10 carries hours in the first column and leaves the headcount empty.
    EXPECT_EQ(printed.at(9), QStringLiteral("10|28,00||0|0"));
}

TEST_F(SummaryProcedures, TheAttendanceRowsGiveTheWriterEachDaysHoursOrAbsenceCode)
{
    const int id = run(u'J');
    // One row for each of the two persons with time data; the third person has none.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jiv WHERE id = %1").arg(id)), 2);
    // The writer finds the sheet by its list id, passed as text, and puts a title line before the
    // persons.
    const QStringList lines = efiling::AttendanceSheetWriter(dm().adoPeldany).write(QString::number(id));
    ASSERT_EQ(lines.size(), 3);
    const QStringList abel = lines.at(1).split(u'\t');
    // Number and name, then 31 day cells even for February, then seven closing cells. Day d
    // therefore stands at index d + 1.
    ASSERT_EQ(abel.size(), 2 + 31 + 7);
    // Days 1 and 2 hold 16 / 2 = 8 hours, days 3 and 4 are empty, and days 5 and 6 show the
    // absence code in place of hours. The 2.5 hours of code 62 on day 1 are not added to that
    // day's cell.
    EXPECT_EQ(abel.mid(0, 8), (QStringList{QStringLiteral("10"), QStringLiteral("Ábel Éva"),
                                           QStringLiteral("8,00"), QStringLiteral("8,00"), QString(),
                                           QString(), QStringLiteral("21"), QStringLiteral("21")}));
    EXPECT_EQ(abel.at(2 + 31 + 1).toDouble(), 2.5); // the overtime of code 62
    EXPECT_EQ(abel.last().toDouble(), 0.0);         // no correction
    const QStringList csonka = lines.at(2).split(u'\t');
    // Index 16 is day 15, the first of the two days that share 12 hours.
    EXPECT_EQ(csonka.mid(16, 2), (QStringList{QStringLiteral("6,00"), QStringLiteral("6,00")}));
}

TEST_F(SummaryProcedures, TheWageDataFileHoldsOneLinePerPersonAndMonthInWindows1250)
{
    // January and February together, so that one person has two months and the others one.
    const int id = run(u'e', 2, {}, -1, {2024, 1, {}}, {2024, 2, {}});
    const QStringList lines = queries::SummaryRun::wageLines(dm().adoPeldany, id);
    EXPECT_EQ(lines.size(), 5); // the titles, Ábel's two months, Csonka's and the third person's
    // Declared before the files, so the files are closed before the directory is removed.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("béradatok.txt"));
    queries::SummaryRun::saveWageFile(path, lines);
    QFile written(path);
    // Opened without text mode, so the comparison covers line ends and the encoding byte for byte.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The directory macro must be a string literal, because it is joined with the file name at
    // compile time.
    QFile golden(QStringLiteral(SUMMARY_GOLDEN_DIR "/beradatok.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), golden.readAll());
}

} // namespace
