/*
 * Runs the statistics and form writers directly, without a window, and compares the lines they
 * return with golden files or with single expected lines. Each test inserts its own rows into the
 * fixture's database, builds a writer on the instance and asks for one list, year or month. Rows
 * of another list, year or month are often added as well, to show that they stay out. Most writers
 * return their lines, while the 1212 writer appends to a list the caller owns.
 */
#include "efiling/files/StatisticsFiles.h"
#include "efiling/files/Form1212.h"
#include "efiling/files/HoursSummary.h"
#include "efiling/returns/ReturnFile.h"
#include "efiling/returns/ReturnXml.h"
#include "tests/efiling/FilesFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::GoldenLines;

class StatisticsFilesTest : public testsupport::FilesFixture {
protected:
    // Two rows for list 500, with different persons and filled columns, and one for list 501,
    // whose 'X' must not appear when 500 is written.
    void attendanceRows()
    {
        instanceSql(
            QStringLiteral("INSERT INTO zrk_jiv (id, ssz, szem_id, n1, n31, tulo1, korr) VALUES (500, 1, 3, "
                           "'8', 'SZ', 2.5, -1)"));
        instanceSql(
            QStringLiteral("INSERT INTO zrk_jiv (id, ssz, szem_id, n1, musz1, korr) VALUES (500, 2, 1, 'TP', "
                           "8.00, 0)"));
        instanceSql(QStringLiteral("INSERT INTO zrk_jiv (id, ssz, szem_id, n1) VALUES (501, 1, 1, 'X')"));
    }
    // Takes the amounts as ready SQL text and puts them in unquoted, so "10.5" is stored as a
    // number. The column name is padded to two digits: the first entry goes to h01 and a
    // thirteenth to h13. The year is always 2024.
    void rehabRow(int type, const QString& name, const QStringList& months, const QString& year)
    {
        QString columns = QStringLiteral("ev, tipus, nev");
        QString values = QStringLiteral("2024, %1, '%2'").arg(type).arg(name);
        for (int m = 0; m < months.size(); ++m) {
            columns += QStringLiteral(", h%1").arg(m + 1, 2, 10, QLatin1Char('0'));
            values += QStringLiteral(", ") + months.at(m);
        }
        instanceSql(QStringLiteral("INSERT INTO zrk_stat_rehab (%1, h_eves) VALUES (%2, %3)")
                        .arg(columns, values, year));
    }
};

TEST_F(StatisticsFilesTest, TheAttendanceSheetMatchesTheGoldenFile)
{
    attendanceRows();
    efiling::AttendanceSheetWriter writer(dm().adoPeldany);
    EXPECT_EQ(writer.write(QStringLiteral("500")), GoldenLines(QStringLiteral("attendance.txt")));
    // A list without rows: the header line alone.
    EXPECT_EQ(writer.write(QStringLiteral("502")), GoldenLines(QStringLiteral("attendance.txt")).mid(0, 1));
    // An id that is not a number is refused with an error, unlike an unknown number, which gives
    // the header alone.
    EXPECT_THROW(writer.write(QStringLiteral("x")), efiling::ReturnError);
}

TEST_F(StatisticsFilesTest, TheRehabStatisticMatchesTheGoldenFile)
{
    // The twelve months add up to 78, the year's value given. The thirteenth entry, 99, lies
    // outside that sum, so it would stand out if it were mixed in.
    rehabRow(2, QStringLiteral("Ösztöndíjas"),
             {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
              QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
              QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
              QStringLiteral("99")},
             QStringLiteral("78"));
    QStringList tens(13, QStringLiteral("10"));
    // With January at 10.5 the twelve months make 120.5, and 120.5 / 12 rounds to the 10.04 passed
    // as the year's value.
    tens[0] = QStringLiteral("10.5");
    rehabRow(1, QStringLiteral("Létszám"), tens, QStringLiteral("10.04"));
    rehabRow(1, QStringLiteral("Alkalmazott"), QStringList(13, QStringLiteral("3.00")), QStringLiteral("3"));
    efiling::RehabStatisticWriter writer(dm().adoPeldany);
    EXPECT_EQ(writer.write(QStringLiteral("2024")), GoldenLines(QStringLiteral("rehab_2024.txt")));
    // A year without rows gives the header line and no error.
    EXPECT_EQ(writer.write(QStringLiteral("2023")), GoldenLines(QStringLiteral("rehab_2024.txt")).mid(0, 1));
}

TEST_F(StatisticsFilesTest, TheHoursSummaryOfAYearWithoutTimeDataMatchesTheGoldenFile)
{
    // The only hours lie in January 2024, so the table is not empty but holds nothing for the year
    // asked for.
    timeRow(1, 2024, 1, 10, 1, 31, 160);
    EXPECT_EQ(efiling::HoursSummaryWriter(dm().adoPeldany).write(QStringLiteral("202112")),
              GoldenLines(QStringLiteral("hours_2021_empty.txt")));
}

TEST_F(StatisticsFilesTest, TheHoursSummaryCountsEachPersonInTheRowsOfItsUnitAndCategory)
{
    // Kiss Anna: unit 101, category 1. Varga Éva: unit 101 as well, category 3.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET szerv = 101 WHERE szem_id = 4"));
    // Arguments are person, year, month, code, first day, last day and hours. Code 10 ends up in
    // the hours worked, 61 and 62 in overtime, and 22 in sick pay.
    timeRow(1, 2024, 1, 10, 1, 31, 160);
    timeRow(1, 2024, 2, 10, 1, 29, 150.5);
    timeRow(4, 2024, 1, 10, 1, 31, 100);
    timeRow(4, 2024, 1, 61, 1, 31, 4.5);
    timeRow(1, 2024, 1, 62, 1, 31, 2);
    timeRow(4, 2024, 3, 22, 1, 10, 80);
    const QStringList lines = efiling::HoursSummaryWriter(dm().adoPeldany).write(QStringLiteral("2024"));
    // Only Kiss's hours count here; Varga's 100 in January do not. The months keep their decimals
    // but the year's total is rounded, 310.5 to 311.
    EXPECT_EQ(lines.at(9), QStringLiteral("Fizikai ledolgozott;160;150.5;0;0;0;0;0;0;0;0;0;0;311;"));
    EXPECT_EQ(lines.at(10), QStringLiteral("Nemteljes mi fiz led;;;;;;;;;;;;;0;"));
    // Overtime joins both persons and both codes, 4.5 + 2 = 6.5, and its total rounds up to 7.
    // Together with the 311 above this shows halves going up, unlike in form 1212.
    EXPECT_EQ(lines.at(11), QStringLiteral("Túlóra;6.5;0;0;0;0;0;0;0;0;0;0;0;7;"));
    EXPECT_TRUE(lines.contains(QStringLiteral("táppénz;0;0;80;0;0;0;0;0;0;0;0;0;80;")));
    // These lines count persons, not hours: both in January, Kiss alone in February, Varga alone
    // in March. The last figure adds the months, so it is 4 although there are two people.
    EXPECT_TRUE(lines.contains(QStringLiteral("Veltra;2;1;1;0;0;0;0;0;0;0;0;0;4;")));
    EXPECT_TRUE(lines.contains(QStringLiteral("FIZIKAI;2;1;1;0;0;0;0;0;0;0;0;0;4;")));
}

TEST_F(StatisticsFilesTest, TheTextFilesAreSavedInWindows1250WithCrLf)
{
    // The byte D6 is the capital O with diaeresis in Windows-1250; the escape ends there because s
    // is no hexadecimal digit. The empty second line still gets its own CR LF.
    const QByteArray bytes = efiling::TextFileBytes({QStringLiteral("Összesen.;"), QString()});
    EXPECT_EQ(bytes, QByteArray("\xD6sszesen.;\r\n\r\n"));
}

TEST_F(StatisticsFilesTest, Form1212MatchesTheGoldenFileAndRoundsHalvesToEven)
{
    // With the next insert the March sums are 2500 and 3500. In thousands these are 2.5 and 3.5,
    // which round to 2 and 4 when halves go to the even number; rounding halves up would give 3
    // and 4.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap, szaklev, szakalap) VALUES (1, 2024, 3, "
                       "1500, 3000)"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap, szaklev, szakalap) VALUES (3, 2024, 3, "
                       "1000, 500)"));
    // A month record without an amount must not spoil the sum. The February amount below is large
    // enough to show at once if the month were not filtered.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap, szaklev) VALUES (4, 2024, 3, NULL)"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap, szaklev) VALUES (4, 2024, 2, 999999)"));
    QStringList lines{QStringLiteral("kept")};
    efiling::Form1212Writer(dm().adoPeldany).write(lines, efiling::ReturnPeriod::of(2024, 3));
    EXPECT_EQ(lines.mid(1), GoldenLines(QStringLiteral("form_1212.xml")));
    EXPECT_EQ(lines.first(), QStringLiteral("kept")); // it appends, empties nothing
    EXPECT_EQ(efiling::CheckSavedXml(efiling::EncodeLines(lines.mid(1))), QString());
}

TEST_F(StatisticsFilesTest, Form1212OfAnIndividualEmployerCarriesTheOwnersIdAndNames)
{
    // The blanks around the id are there to be trimmed: the expected lines carry the bare ten
    // digits.
    setting(QStringLiteral("PWADOJEL"), QStringLiteral(" 8412345678 "));
    setting(QStringLiteral("PWHN_EV1"), QStringLiteral("Kiss"));
    setting(QStringLiteral("PWHN_EV2"), QStringLiteral("Anna"));
    QStringList lines;
    efiling::Form1212Writer(dm().adoPeldany).write(lines, efiling::ReturnPeriod::of(2024, 2));
    EXPECT_TRUE(lines.contains(QStringLiteral("      <adoazonosito>8412345678</adoazonosito>")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  <mezo eazon=\"0A0001C002A\">8412345678</mezo>")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  <mezo eazon=\"0A0001C008A\">Kiss</mezo>")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  <mezo eazon=\"0A0001C009A\">Anna</mezo>")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  <mezo eazon=\"0B0001B002A\">8412345678</mezo>")));
    // No month records were inserted, so the amount is written as 0 and not left out.
    EXPECT_TRUE(lines.contains(QStringLiteral("  <mezo eazon=\"0B0001D0001CA\">0</mezo>")));
    const QString text = lines.join(QLatin1Char('\n'));
    // With an individual owner these two fields are absent, while the id and the two name fields
    // above are present.
    EXPECT_FALSE(text.contains(QStringLiteral("0A0001C010A")));
    EXPECT_FALSE(text.contains(QStringLiteral("0B0001B003A")));
    // The last day follows the calendar, so February of the leap year 2024 ends on the 29th.
    EXPECT_TRUE(text.contains(QStringLiteral("<ig>20240229</ig>")));
    // Three characters are no individual's id.
    setting(QStringLiteral("PWADOJEL"), QStringLiteral("123"));
    // The writer appends, so the lines of the first run have to go; otherwise their adoazonosito
    // would still be found below.
    lines.clear();
    efiling::Form1212Writer(dm().adoPeldany).write(lines, efiling::ReturnPeriod::of(2024, 2));
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("adoazonosito")));
}

} // namespace
