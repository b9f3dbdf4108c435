// The personnel list: its window's ranges and grid, the choices kept by ZRK_ures_szt and the basic
// and extended report, on a real database.
#include "personnel/lists/PersonnelListReport.h"
#include "personnel/lists/TfSztlista.h"
#include "personnel/procedures/PersonnelProcedures.h"
#include "platform/clock/Clock.h"
#include "platform/data/StoredProc.h"
#include "platform/report/ReportExporter.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

// Held as a constant because the inserted row and the expectations for the combo box and both
// reports must use the very same text.
const QString longName = QStringLiteral("Szentgyörgyi-Kovácsné Dőry Mária Ilona"); // 38 wide

// Six persons are placed around the borders of the selection, and the clock stands at 5 March
// 2024, so the default dates are the same on every run. A test opens the window, narrows or sorts
// the grid, and presses bListaIndul. That keeps the choices in zrk_wlist under lastListId(), and
// the report is then built from this id alone, without the window.
class PersonnelListTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        database::registerPersonnelProcedures(procedures);
        dm().StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("N"), QStringLiteral("2024"), 4);
        dm().StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("N"), QStringLiteral("3"), 2);
        // The employer's name, address and tax number. The report is later searched for the
        // address and the tax number as they are put together from these settings.
        dm().StoreSetting(QStringLiteral("PWHN"), QStringLiteral("C"), QStringLiteral("Árvíztűrő Kft."), 80);
        dm().StoreSetting(QStringLiteral("PWCIMI"), QStringLiteral("C"), QStringLiteral("1051"), 4);
        dm().StoreSetting(QStringLiteral("PWCIMV"), QStringLiteral("C"), QStringLiteral("Budapest"), 20);
        dm().StoreSetting(QStringLiteral("PWCIMU"), QStringLiteral("C"), QStringLiteral("Nádor utca 7."), 30);
        dm().StoreSetting(QStringLiteral("PWADO"), QStringLiteral("C"), QStringLiteral("12345676241"), 14);
        // The tipus column separates the code lists, so the same kod can occur in several of them.
        // The combo boxes show the code and the name together, as in "2 Gyártás és karbantartás".
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (1, 'S', 1, 'Bérügy'), "
            "(2, 'S', 2, 'Gyártás és karbantartás'), (3, 'K', 1, 'Központ'), (4, 'K', 2, 'Győri telephely'), "
            "(5, 'S1', 1, 'Munkaviszony'), (6, 'S2', 0, 'Aktív állományú'), (7, 'F', 4122, 'Bérelszámoló')"));
        // 10 has every detail row and a fund membership; 20 joined this year, 30 last year and left on
        // the exit border; 40 left the day before it; 50 has no leave row; 0 is out of the staff.
        instanceSql(
            QStringLiteral(
                "INSERT INTO zrk_kszt (szem_id, szemely, nev, belep, kilep, szerv, kifh, jogvi, allom, feor, "
                "adosz, tajsz, szuldat, szulh, szulhirsz, anev, lnev, acimi, acimv, acimu, mrendn, mrendr, "
                "szamfa, "
                "szamfb) VALUES "
                "(1, 10, 'Ábel Éva', '2010-01-15', '9999-12-31', 1, 1, 1, 0, '4122', '8414091016', "
                "'123456788', "
                "'1980-05-17', 'Győr', '9021', 'Kiss Ilona', 'Ábel Éva', '1117', 'Budapest', 'Fehérvári út "
                "12.', 8, "
                "8, 'N', 'N'), "
                "(2, 20, 'Csonka Béla', '2024-02-01', NULL, 2, 1, 1, 0, '4122', NULL, NULL, NULL, NULL, "
                "NULL, NULL, "
                "NULL, NULL, NULL, NULL, 8, 8, 'N', 'N'), "
                "(3, 30, 'Cukor Dénes', '2023-06-01', '2024-01-01', 1, 2, 1, 0, '4122', NULL, NULL, NULL, "
                "NULL, NULL, "
                "NULL, NULL, NULL, NULL, NULL, 8, 8, 'N', 'N'), "
                "(4, 40, 'Zöld Ágnes', '2012-01-01', '2023-12-31', 1, 1, 1, 0, '4122', NULL, NULL, NULL, "
                "NULL, NULL, "
                "NULL, NULL, NULL, NULL, NULL, 8, 8, 'N', 'N'), "
                "(5, 50, '") +
            longName +
            QStringLiteral("', '2015-03-01', '9999-12-31', 2, 2, 1, 0, '4122', NULL, "
                           "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 8, 8, 'N', 'N'), "
                           "(6, 0, 'Külső Kata', '2015-03-01', '9999-12-31', 1, 1, 1, 0, '4122', NULL, NULL, "
                           "NULL, NULL, NULL, "
                           "NULL, NULL, NULL, NULL, NULL, 8, 8, 'N', 'N')"));
        // The detail tables refer to persons by szem_id: 1 to 6 stand for the numbers 10, 20, 30,
        // 40, 50 and 0 that the tests compare. Number 20 gets the pay kind O, printed as Órabér,
        // and the others get H, printed as Havibér.
        for (int person = 1; person <= 6; ++person)
            instanceSql(QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, besbero, besberj) VALUES "
                                       "(%1, 2024, 3, 450000, '%2')")
                            .arg(person)
                            .arg(person == 2 ? QStringLiteral("O") : QStringLiteral("H")));
        // Numbers 10, 20 and 30 have a leave row for 2024. The row for 2023 with its two 99 values
        // is there to be ignored: if one of them is printed, the year was left out of the query.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev, max11, edk11) VALUES (1, 2024, 27, 3), "
                           "(2, 2024, 21, 0), (3, 2024, 22, 1), (1, 2023, 99, 99)"));
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_ptar (penztar, nev, id) VALUES ('0021', 'Demo Nyugdíjpénztár', 1)"));
        instanceSql(QStringLiteral("INSERT INTO zrk_ptag (id, szem_id, penztar, tip, belep) VALUES "
                                   "(1, 1, '0021', 1, '2019-04-01')"));
    }
    void TearDown() override
    {
        // The driver works on the window and must go before it; both must be gone before the
        // session is taken down.
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    // The window fills its combo boxes and its grid from the rows SetUp() has stored, so rows
    // added after this call may not appear.
    void open()
    {
        window = std::make_unique<TfSztlista>(windowContext());
        window->Init();
        driver = std::make_unique<WindowDriver>(*window);
        driver->show();
    }
    // Returns the first column from top to bottom as the grid shows it, so one comparison checks
    // both who is listed and in what order.
    QStringList gridNumbers()
    {
        QAbstractItemModel* model = driver->get<QAbstractItemView>(QStringLiteral("dbgSzt")).model();
        QStringList numbers;
        for (int row = 0; row < model->rowCount(); ++row)
            numbers << model->index(row, 0).data().toString();
        return numbers;
    }
    // The bar between the texts lets an expectation cover neighbours, as in
    // "Munkaviszony|Állomány: |Aktív állományú", or a whole text, as in "|99|", which a longer
    // number containing 99 would not match.
    static QString allTexts(const platform::ReportDocument& document)
    {
        QStringList texts;
        for (const platform::ReportPage& page : document.pages)
            texts << page.texts();
        return texts.join(QLatin1Char('|'));
    }
    static void saveSample(const platform::ReportDocument& document, const QString& name)
    {
        // Without this variable no file is written; when it is set, it names the folder for the
        // PDF samples, which is created if needed.
        if (qEnvironmentVariableIsEmpty("ZRK_REPORT_SAMPLES"))
            return;
        QDir().mkpath(qEnvironmentVariable("ZRK_REPORT_SAMPLES"));
        platform::ReportExporter::exportToFile(
            document, platform::ExportFormat::Pdf,
            QDir(qEnvironmentVariable("ZRK_REPORT_SAMPLES")).filePath(name));
    }

    // As a member it is in force before SetUp() runs and until the fixture is destroyed, so the
    // window and the reports see the same day.
    platform::ScopedClock clock{QDateTime(QDate(2024, 3, 5), QTime(10, 30))};
    platform::ScriptedDialogs dialogs;
    // Must stay declared after dialogs, which it refers to, so that it is destroyed first.
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TfSztlista> window;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(PersonnelListTest, TheDefaultsCoverEveryoneStillEmployedThisYearAndTheReportKeepsRecentJoiners)
{
    open();
    // The lower bound starts at 10 although number 0 is in the table, because that person does not
    // belong to the staff.
    EXPECT_EQ(driver->get<QComboBox>(QStringLiteral("cbDolgozotol")).currentText(),
              QStringLiteral("10 Ábel Éva"));
    EXPECT_EQ(driver->get<QComboBox>(QStringLiteral("cbDolgozoig")).currentText(),
              QStringLiteral("50 ") + longName);
    // The name box offers Zöld Ágnes even though she has left: the exit border limits the grid,
    // not the choices in the boxes.
    EXPECT_EQ(driver->get<QComboBox>(QStringLiteral("cbNevig")).currentText(),
              QStringLiteral("Zöld Ágnes 40"));
    EXPECT_EQ(driver->get<QComboBox>(QStringLiteral("cbSzervig")).currentText(),
              QStringLiteral("2 Gyártás és karbantartás"));
    EXPECT_EQ(driver->get<QComboBox>(QStringLiteral("cbKifhtol")).currentText(), QStringLiteral("1 Központ"));
    // The border is the first day of the year and is itself included. Number 20 has no exit date
    // at all and still counts as employed.
    EXPECT_EQ(driver->get<QDateEdit>(QStringLiteral("deKilep")).date(), QDate(2024, 1, 1));
    // 40 left on December 31 of the last year; 30 left on the border day; 0 is never listed.
    EXPECT_EQ(gridNumbers(), (QStringList{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                                          QStringLiteral("50")}));
    EXPECT_EQ(driver->get<QAbstractItemView>(QStringLiteral("dbgSzt")).toolTip(),
              QStringLiteral("4 kiválasztott dolgozó"));
    testsupport::saveWindowSample(*window, QStringLiteral("TfSztlista"));

    driver->press(QStringLiteral("bListaIndul"));
    // This id is all that links the window to the report. It is positive once the choices have
    // been kept.
    const int id = window->lastListId();
    ASSERT_GT(id, 0);
    // The string starts with the range of numbers, 10 to 50, and ends with the two borders as
    // year, month and day: exit from 2024-01-01 and entry before 2025-01-01. With the entry border
    // at the start of next year, those who joined in 2023 and 2024 are still printed.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT ch1 || '/' || ch2 || '/' || ch5 || '/' || ch8 || '/' || ch9 || "
                                     "'/' || ch10 || '/' || ch11 || '/' || ch12 FROM zrk_wlist WHERE id = %1")
                          .arg(id))
            .toString(),
        QStringLiteral("10/50/1/2/0/X/20240101/20250101"));

    const std::optional<platform::ReportDocument> document = PersonnelListReport::build(dm().adoPeldany, id);
    ASSERT_TRUE(document);
    EXPECT_LT(document->page.sizeMm.width(), document->page.sizeMm.height()); // portrait
    const QString texts = allTexts(*document);
    // The persons who joined last year and this year print too.
    for (const QString& name :
         {QStringLiteral("Ábel Éva"), QStringLiteral("Csonka Béla"), QStringLiteral("Cukor Dénes"), longName})
        EXPECT_TRUE(texts.contains(name)) << name.toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Zöld Ágnes")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Külső Kata")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Oldalszám : 1 / 1")));
    EXPECT_TRUE(texts.contains(QStringLiteral("1051, Budapest Nádor utca 7.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Adószám : 12345676241")));
    EXPECT_TRUE(texts.contains(QStringLiteral("9021, Győr")));
    EXPECT_TRUE(texts.contains(QStringLiteral("1117,Budapest Fehérvári út 12.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2010.01.15 - 9999.12.31")));
    EXPECT_TRUE(texts.endsWith(QStringLiteral("------------- V É G E -------------")));
    // The classified pay belongs to the extended list only, so the basic one must not show it.
    EXPECT_FALSE(texts.contains(QStringLiteral("Besorolási bér")));
    saveSample(*document, QStringLiteral("TfSztlista_rep_A.pdf"));

    // An earlier choice under the same id is replaced; an earlier entry border drops the recent joiners.
    PersonnelList::Range range = *PersonnelList(dm().adoPeldany).kept(id);
    // Number 20 joined in February 2024 and number 30 in June 2023, both after this border, while
    // number 10 joined in 2010 and stays.
    range.entryBorder = QDate(2023, 1, 1);
    PersonnelList(dm().adoPeldany).keep(id, range);
    // Keeping a range under an id already in use must leave a single row; with a second one the
    // report could pick up the old borders.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = %1").arg(id)), 1);
    const QString older = allTexts(*PersonnelListReport::build(dm().adoPeldany, id));
    EXPECT_TRUE(older.contains(QStringLiteral("Ábel Éva")));
    EXPECT_FALSE(older.contains(QStringLiteral("Csonka Béla")));
    EXPECT_FALSE(older.contains(QStringLiteral("Cukor Dénes")));
}

TEST_F(PersonnelListTest, TheRangesNarrowTheGridAndAnEmptySelectionCannotPrint)
{
    open();
    // Only numbers 20 and 50 belong to unit 2. The ranges add up, so each later pick narrows what
    // this one leaves.
    driver->pick(QStringLiteral("cbSzervtol"), QStringLiteral("2 Gyártás és karbantartás"));
    EXPECT_EQ(gridNumbers(), (QStringList{QStringLiteral("20"), QStringLiteral("50")}));
    // Number 50 has the kifh code 2 and falls out, which leaves 20.
    driver->pick(QStringLiteral("cbKifhig"), QStringLiteral("1 Központ"));
    EXPECT_EQ(gridNumbers(), QStringList{QStringLiteral("20")});
    // Both ends of the name range are set to the same person, and he is in unit 1, so no one meets
    // all three conditions.
    driver->pick(QStringLiteral("cbNevtol"), QStringLiteral("Cukor Dénes 30"));
    driver->pick(QStringLiteral("cbNevig"), QStringLiteral("Cukor Dénes 30"));
    EXPECT_TRUE(gridNumbers().isEmpty());
    // Printing is locked while the selection is empty, and the tooltip reports zero persons.
    EXPECT_FALSE(driver->get<QPushButton>(QStringLiteral("bListaIndul")).isEnabled());
    EXPECT_EQ(driver->get<QAbstractItemView>(QStringLiteral("dbgSzt")).toolTip(),
              QStringLiteral("0 kiválasztott dolgozó"));
}

TEST_F(PersonnelListTest, TheExtendedListByNameShowsTheDetailsOfThoseWhoHaveThem)
{
    open();
    auto& pages = driver->get<QTabWidget>(QStringLiteral("pcLista"));
    // The ordering buttons are on this page and the content buttons on the next, so each page is
    // brought to the front before its button is pressed.
    pages.setCurrentIndex(1);
    driver->press(QStringLiteral("rbRendezes1"));
    // Hungarian order: "Cu" comes before "Cs".
    EXPECT_EQ(gridNumbers(), (QStringList{QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("20"),
                                          QStringLiteral("50")}));
    pages.setCurrentIndex(2);
    driver->press(QStringLiteral("rbTartalom1"));
    driver->press(QStringLiteral("bListaIndul"));

    const std::optional<platform::ReportDocument> document =
        PersonnelListReport::build(dm().adoPeldany, window->lastListId());
    ASSERT_TRUE(document);
    EXPECT_GT(document->page.sizeMm.width(), document->page.sizeMm.height()); // landscape
    const QString texts = allTexts(*document);
    // The order chosen in the window has to reach the report through the kept choices: Cukor comes
    // before Csonka here too, and the long name comes last.
    EXPECT_LT(texts.indexOf(QStringLiteral("Cukor Dénes")), texts.indexOf(QStringLiteral("Csonka Béla")));
    EXPECT_LT(texts.indexOf(QStringLiteral("Csonka Béla")), texts.indexOf(longName));
    EXPECT_TRUE(texts.contains(QStringLiteral("1 Bérügy")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Munkaviszony|Állomány: |Aktív állományú")));
    // Either form is accepted, since the amount may be read back with or without decimals.
    EXPECT_TRUE(texts.contains(QStringLiteral("450000 Havibér")) ||
                texts.contains(QStringLiteral("450000.00 Havibér")))
        << texts.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Órabér")));
    EXPECT_TRUE(texts.contains(QStringLiteral("belépés:2019.4.1 0021; Demo Nyugdíjpénztár")));
    EXPECT_TRUE(texts.contains(QStringLiteral("4122,  Bérelszámoló")));
    EXPECT_FALSE(texts.contains(QStringLiteral("|99|"))); // the leave row of the year before
    // The person without a leave row of the year prints with number and name only.
    const QString afterLong = texts.mid(texts.indexOf(longName));
    EXPECT_FALSE(afterLong.contains(QStringLiteral("Jogviszony")));
    // Four persons are printed, but only numbers 10, 20 and 30 have a leave row for 2024, so the
    // label appears three times.
    EXPECT_EQ(texts.count(QStringLiteral("Besorolási bér")), 3);
    saveSample(*document, QStringLiteral("TfSztlista_rep_B.pdf"));
}

} // namespace
