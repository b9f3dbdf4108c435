/*
 * Fills a test database through the StatusTestBed helpers, then checks the figures that
 * ReadStatusFigures, InstanceDatabaseSizeText and ReadAboutFigures read back over the
 * dm().adoPeldany connection. Rows of another year or group are added too, so that a missing
 * filter would change a count. Expected sizes come from sizeOf, which asks the server, so no size
 * is written into the tests.
 */
#include "StatusTestBed.h"

#include "core/session/SessionState.h"
#include "core/status/AboutFigures.h"
#include "core/status/StatusFigures.h"

#include <gtest/gtest.h>

namespace {

using StatusFiguresTest = testsupport::StatusTestBed;

TEST_F(StatusFiguresTest, CountsPersonsAndThePayItemsOfTheCurrentYear)
{
    setting(QStringLiteral("PWHN"), QStringLiteral("Demo Kft."));
    setting(QStringLiteral("PWCIMI"), QStringLiteral("1111"));
    setting(QStringLiteral("PWCIMV"), QStringLiteral("Budapest"));
    setting(QStringLiteral("PWCIMU"), QStringLiteral("Fő utca 1."));
    setting(QStringLiteral("PWNAPEV"), QStringLiteral("2024"));
    setting(QStringLiteral("PWNAPHO"), QStringLiteral("03"));
    person(1, 1, QStringLiteral("9999-12-31"), "I", "N"); // active, calculated
    person(2, 1, QStringLiteral("2023-05-31"), "N", "N"); // left
    person(3, 2, QStringLiteral("9999-12-31"), "N", "I"); // another legal relation, ad hoc
    person(4, 1, {}, "N", "N");                           // no leaving date
    // Items 1 and 2 are the open A items and item 3 the open B item, because their fokifsz is 0.
    // The highest fokifsz of 2024 is 7; without the year condition item 7 would make it 12 and
    // item 6 would raise openItems to 3.
    payItem(1, 2024, "A", 0);
    payItem(2, 2024, "A", 0);
    payItem(3, 2024, "B", 0);
    payItem(4, 2024, "A", 5);
    payItem(5, 2024, "B", 7);
    payItem(6, 2023, "A", 0);  // another year
    payItem(7, 2023, "A", 12); // another year

    const StatusFigures f = ReadStatusFigures(dm().adoPeldany);
    EXPECT_EQ(f.companyName, QStringLiteral("Demo Kft."));
    EXPECT_EQ(f.address, QStringLiteral("1111 Budapest, Fő utca 1."));
    EXPECT_EQ(f.year, QStringLiteral("2024"));
    EXPECT_EQ(f.month, QStringLiteral("03"));
    EXPECT_EQ(f.persons, 4);
    EXPECT_EQ(f.active, 1);
    EXPECT_EQ(f.calculated, 1);
    // Persons 2, 3 and 4 have szamfa N, yet two are expected: person 3, with jogvi 2 and szamfb I,
    // shows up in adHocCalculated instead.
    EXPECT_EQ(f.notCalculated, 2);
    EXPECT_EQ(f.adHocCalculated, 1);
    EXPECT_EQ(f.lastClosedPayment, QStringLiteral("7"));
    EXPECT_EQ(f.openItems, 2);
    EXPECT_EQ(f.openAdHocItems, 1);
    EXPECT_EQ(f.databaseName, QStringLiteral("Demo Kft."));
    EXPECT_EQ(f.databaseSize, sizeOf(instance->name()));
}

TEST_F(StatusFiguresTest, YearWithoutPayItemsHasNoLastClosingAndNoOpenItems)
{
    setting(QStringLiteral("PWCIMV"), QStringLiteral("Budapest"));
    setting(QStringLiteral("PWNAPEV"), QStringLiteral("2025"));
    payItem(1, 2024, "A", 0);

    const StatusFigures f = ReadStatusFigures(dm().adoPeldany);
    // This test sets neither PWCIMI nor PWCIMU: no blank stands before the town, but the comma and
    // blank after it stay.
    EXPECT_EQ(f.address, QStringLiteral("Budapest, "));
    EXPECT_EQ(f.persons, 0);
    EXPECT_EQ(f.active, 0);
    // The only item is of 2024, so 2025 has no highest fokifsz and the text is empty, not 0.
    EXPECT_EQ(f.lastClosedPayment, QString());
    EXPECT_EQ(f.openItems, 0);
    EXPECT_EQ(f.openAdHocItems, 0);
}

TEST_F(StatusFiguresTest, SizeIsOfThePhysicalDatabaseNotOfTheDisplayName)
{
    // The display name happens to name another database of the server: the common one.
    SetSessionUser(common->name(), QStringLiteral("TESZT"));
    const QString instanceSize = sizeOf(instance->name());
    // With equal sizes the next check would pass whichever database was measured, so the test
    // stops here in that case.
    ASSERT_NE(instanceSize, sizeOf(common->name()));
    EXPECT_EQ(InstanceDatabaseSizeText(dm().adoPeldany), instanceSize);
    EXPECT_TRUE(instanceSize.endsWith(QStringLiteral(" Mb.")));
}

TEST_F(StatusFiguresTest, SizeThatCannotBeReadShowsAQuestionMark)
{
    // A closed connection must give a placeholder text instead of an exception.
    dm().adoPeldany.close();
    EXPECT_EQ(InstanceDatabaseSizeText(dm().adoPeldany), QStringLiteral("? Mb"));
}

TEST_F(StatusFiguresTest, AboutFiguresListTheNewestChangeFirst)
{
    instanceSql(QStringLiteral("UPDATE zrk_obj_ver SET szam = ' 120.08 ', datum = '2024-04-09 13:45:30'"));
    // The list runs by datum downwards, then by sor upwards within one datum, with the NULL datum
    // last. The rows go in in a different order, so insertion order cannot pass.
    instanceSql(QStringLiteral("INSERT INTO zrk_obj_vervalt (sor, datum, szoveg) VALUES "
                               "(1, '2023-01-10 08:00:00', 'Régi változás'), "
                               "(2, '2024-04-09 13:45:30', 'Második sor'), "
                               "(1, '2024-04-09 13:45:30', 'Első sor'), "
                               "(1, NULL, 'Dátum nélkül')"));

    const AboutFigures f = ReadAboutFigures(dm().adoPeldany);
    EXPECT_EQ(f.programVersion, QStringLiteral("20.08"));
    EXPECT_EQ(f.versionDate, QStringLiteral("2024. Április 09. "));
    // The blanks stored around szam are trimmed, and versionTime drops the seconds.
    EXPECT_EQ(f.databaseVersion, QStringLiteral("120.08"));
    EXPECT_EQ(f.versionTime, QStringLiteral("2024.04.09 13:45"));
    EXPECT_EQ(f.changes, (QStringList{QStringLiteral("Első sor"), QStringLiteral("Második sor"),
                                      QStringLiteral("Régi változás"), QStringLiteral("Dátum nélkül")}));
}

TEST_F(StatusFiguresTest, AboutFiguresWithoutAVersionTime)
{
    const AboutFigures f = ReadAboutFigures(dm().adoPeldany);
    EXPECT_EQ(f.databaseVersion, QStringLiteral("120.08"));
    EXPECT_EQ(f.versionTime, QString());
    EXPECT_TRUE(f.changes.isEmpty());
}

} // namespace
