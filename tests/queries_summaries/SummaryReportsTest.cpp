// The printouts of the summaries: the monthly summary, the two statistics layouts and the wage
// tables, as computed pages.
#include "queries/summaries/SummaryReports.h"
#include "platform/data/Query.h"
#include "queries/summaries/SummaryRun.h"
#include "tests/queries_summaries/SummaryFixture.h"

#include <gtest/gtest.h>

namespace {

class SummaryReports : public summarytest::SummaryFixture {
protected:
    // Runs the real procedures on the fixture's February data for both units and both pay points.
    // As the id is dereferenced unchecked, the mode must be one that produces a list.
    int runMode(QChar mode)
    {
        queries::SummaryChoices c;
        c.mode = mode;
        c.start = {2024, 2, {}};
        c.end = {2024, 2, {}};
        c.unitFrom = 1;
        c.unitTo = 2;
        c.payPointFrom = 1;
        c.payPointTo = 2;
        c.personFrom = QStringLiteral("10");
        c.personTo = QStringLiteral("30");
        return *queries::SummaryRun(dm().adoPeldany, [this] { return dm().NextId(); }).run(c);
    }
    // A fixed time makes the printed date predictable: the headers are expected to show
    // 2024.03.05.
    platform::ReportRunOptions options() const
    {
        platform::ReportRunOptions o;
        o.now = QDateTime(QDate(2024, 3, 5), QTime(10, 30));
        return o;
    }
};

TEST_F(SummaryReports, TheMonthlySummaryPrintsThePeriodTheSectionsAndBlankZeroAmounts)
{
    const int id = runMode(u'O');
    const platform::ReportDocument document =
        queries::MonthlySummaryReport::build(dm().adoPeldany, id, options());
    // Width below height means portrait.
    EXPECT_LT(document.page.sizeMm.width(), document.page.sizeMm.height());
    const QString texts = allTexts(document);
    // The name, address and tax number come from the settings stored in SetUp, and their order
    // here is the order of printing.
    EXPECT_TRUE(
        texts.startsWith(QStringLiteral("Árvíztűrő Kft.|1051, Budapest  Nádor utca 7.|Adószám: 12345676241|"
                                        "Havi összesítő|Oldalszám:|1/1|Dátum: 2024.03.05|")))
        << texts.toStdString();
    // The list id is printed as the form's identifier, so the expected text has to be built from
    // the id of this run.
    EXPECT_TRUE(
        texts.contains(QStringLiteral("Időszak : 2024  február - tól|             2024  február - ig.|"
                                      "Nyomtatványazonosító: %1")
                           .arg(id)));
    // The titles in order, each section's lines under its title.
    const QStringList titles{QStringLiteral("Időadatok"), QStringLiteral("Jövedelmek, juttatások"),
                             QStringLiteral("Járulékok, adó"), QStringLiteral("Levonások"),
                             QStringLiteral("---------- Vége ----------")};
    // Each search starts at the title found before, so a title out of order is not found. A
    // missing title gives -1, which fails the comparison as well.
    qsizetype at = 0;
    for (const QString& title : titles) {
        const qsizetype found = texts.indexOf(title, at);
        EXPECT_GT(found, at) << title.toStdString();
        at = found;
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("|10 Ledolgozott|4 nap  28,00 óra|"))) << texts.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("|100|Alapbér|900 000||3 fő|")));
    // Zero amounts print blank.
    EXPECT_TRUE(texts.contains(QStringLiteral("|160|Munkába járás költségtérítése||20 000|1 fő|")));
    // The totals also get a space between thousands, while the work list holds the plain 613500.
    EXPECT_TRUE(texts.contains(QStringLiteral("|Nettó kereset|613 500|Ft|")));
    EXPECT_TRUE(texts.endsWith(QStringLiteral("---------- Vége ----------")));
    saveSample(document, QStringLiteral("TfOsszesito_rep.pdf"));
}

TEST_F(SummaryReports, ASummaryWithOnlyEarningsAndDeductionsPrintsEverySectionsTitle)
{
    // Rows written by hand under a free id bypass the procedures, so the list can have sections 2
    // and 4 without periods, time data, contributions or totals.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_wlist (id, ssz, nt0, n1, ch0, n2, n3) VALUES (77, 1, '2', 100, "
                       "'Alapbér', 1000, 0), (77, 1, '4', 600, 'Tagdíj', 0, 0)"));
    const QString texts = allTexts(queries::MonthlySummaryReport::build(dm().adoPeldany, 77, options()));
    // No period rows: the period lines stay blank.
    EXPECT_TRUE(texts.contains(QStringLiteral("|Időszak : |")));
    // Titles and column heads stand even where a section has no lines. Element 600 has zero in
    // both amounts and no headcount, which leaves three empty texts in a row before the closing
    // line.
    EXPECT_TRUE(texts.contains(
        QStringLiteral("|Időadatok|Jövedelmek, juttatások|Kifizetendő /|Nem kifizetendő|100|"
                       "Alapbér|1 000|||Járulékok, adó|Kifizetendő /|Nem kifizetendő|Levonások|"
                       "Kifizetendő /|Nem kifizetendő|600|Tagdíj||||---------- Vége ----------")))
        << texts.toStdString();
    // An empty list prints the header and the fixed texts.
    EXPECT_TRUE(
        allTexts(queries::MonthlySummaryReport::build(dm().adoPeldany, 78, options()))
            .endsWith(QStringLiteral("Levonások|Kifizetendő /|Nem kifizetendő|---------- Vége ----------")));
}

TEST_F(SummaryReports, TheStatisticsLayoutsPrintTheirRowsAndColumnBKeepsItsZero)
{
    const std::optional<platform::ReportDocument> s =
        queries::MonthlyStatisticsReport::build(dm().adoPeldany, runMode(u'S'), u'S', options());
    ASSERT_TRUE(s);
    // The row prints as the work list holds it, with the three figures already combined in one
    // text.
    EXPECT_TRUE(allTexts(*s).contains(
        QStringLiteral("|08.A szervezet tevékenységében résztvevők összesen|a: 1,86  b: 2  c: 920000|")));
    saveSample(*s, QStringLiteral("TfStatisztika_havi_rep_S.pdf"));

    // The first row has zeros in all four columns and the second has none, which shows the
    // blanking column by column.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_wlist (id, ssz, ch0, ch1, ch2, ch3, ch4, ch5) VALUES "
        "(88, 1, '01', 'Első sor', '0,00', '0', '0', '0'), (88, 2, '02', 'Második', '1,50', '2', "
        "'300', '200')"));
    const std::optional<platform::ReportDocument> t =
        queries::MonthlyStatisticsReport::build(dm().adoPeldany, 88, u'T', options());
    ASSERT_TRUE(t);
    const QString texts = allTexts(*t);
    // In the first row a, c and d turn blank, even though a is the text '0,00', while b keeps its
    // 0. The second row prints unchanged.
    EXPECT_TRUE(texts.contains(QStringLiteral("|a|b|c|d|01|Első sor||0|||02|Második|1,50|2|300|200")))
        << texts.toStdString();
    saveSample(*queries::MonthlyStatisticsReport::build(dm().adoPeldany, runMode(u'T'), u'T', options()),
               QStringLiteral("TfStatisztika_havi_rep_T.pdf"));
    // The layout letter alone decides: list 88 has rows, but an unknown letter still gives no
    // document.
    EXPECT_FALSE(queries::MonthlyStatisticsReport::build(dm().adoPeldany, 88, u'X', options()));
}

TEST_F(SummaryReports, TheStartCardListPrintsLandscapeAndTheWageTablePortrait)
{
    const int id = runMode(u's');
    // The result is optional, so it has to be checked before the page size is read.
    const std::optional<platform::ReportDocument> cards =
        queries::WageTableReport::build(dm().adoPeldany, id, QStringLiteral("s"), options());
    ASSERT_TRUE(cards);
    // Width above height means landscape.
    EXPECT_GT(cards->page.sizeMm.width(), cards->page.sizeMm.height());
    EXPECT_TRUE(allTexts(*cards).contains(QStringLiteral("Startkártyások|")));
    EXPECT_TRUE(allTexts(*cards).contains(summarytest::longName));
    saveSample(*cards, QStringLiteral("TfLista_bertabla_dyx_s.pdf"));

    const std::optional<platform::ReportDocument> table =
        queries::WageTableReport::build(dm().adoPeldany, runMode(u'B'), QStringLiteral("B"), options());
    ASSERT_TRUE(table);
    EXPECT_LT(table->page.sizeMm.width(), table->page.sizeMm.height());
    // The first person follows the date directly, so this also shows that nothing is printed
    // between header and rows.
    EXPECT_TRUE(allTexts(*table).contains(
        QStringLiteral("Havi bértáblázat|Oldalszám:|1/1|Dátum: 2024.03.05|10 Ábel Éva|Bruttó: 520000")));
    saveSample(*table, QStringLiteral("TfLista_bertabla_dyx_B.pdf"));
    // Uses the list id of the start cards, which does have rows, so the missing document is due to
    // the unknown kind.
    EXPECT_FALSE(queries::WageTableReport::build(dm().adoPeldany, id, QStringLiteral("x"), options()));
}

TEST_F(SummaryReports, TheViewerSumsEachPersonsRowsOfTheMonth)
{
    // The persons' statistics are read by year and month and not by list id, so the returned id is
    // not needed.
    runMode(u'S');
    // A second list of the month for another unit range leaves the persons' rows single.
    const QList<queries::PersonStatistics> persons = queries::readPersonStatistics(dm().adoPeldany, 2024, 2);
    ASSERT_EQ(persons.size(), 3);
    // The persons come in the order of their numbers, which puts 20 in second place.
    const queries::PersonStatistics& csonka = persons.at(1);
    EXPECT_EQ(csonka.number, 20);
    EXPECT_EQ(csonka.name, QStringLiteral("Csonka Béla"));
    EXPECT_EQ(csonka.entry, QDate(2024, 2, 15));
    EXPECT_EQ(csonka.feor, QStringLiteral("8211"));
    // The index is the row number of the form, so 3 is the part-time manual row and 8 the total.
    // The share is stored rounded: 15 / 29 = 0.517... would fail this comparison.
    EXPECT_DOUBLE_EQ(csonka.a[3], 0.52);
    EXPECT_DOUBLE_EQ(csonka.b[3], 1);
    EXPECT_DOUBLE_EQ(csonka.c[3], 300000);
    EXPECT_DOUBLE_EQ(csonka.a[8], 0.52);
    // Row 10 counts hours worked, and Csonka has 12 of them under code 10.
    EXPECT_DOUBLE_EQ(csonka.c[10], 12);
    // Both ends count: the 15th to the 29th of February is 15 days.
    EXPECT_EQ(csonka.days, 15);
    EXPECT_EQ(persons.at(2).leave, QDate(2024, 2, 10));
    // January has a month result for Ábel, but no statistics run has written persons for it.
    EXPECT_TRUE(queries::readPersonStatistics(dm().adoPeldany, 2024, 1).isEmpty());
}

} // namespace
