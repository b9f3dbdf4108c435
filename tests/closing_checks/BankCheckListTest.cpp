// The bank-account check list: the window's ranges and person list, the range kept by ZRK_ures, and the
// printed accounts of each person, on a real database.
#include "closing/checks/BankCheckList.h"
#include "closing/checks/BankCheckReport.h"
#include "closing/checks/TfBankszamos.h"
#include "core/procedures/CoreProcedures.h"
#include "platform/clock/Clock.h"
#include "platform/data/StoredProc.h"
#include "platform/report/ReportExporter.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

// Serves both as a range bound and as a wide text for the printed columns. It sorts last among the
// listed names, so it ends the name range as well as the number range.
const QString longName = QStringLiteral("Szentgyörgyi-Kovácsné Dőry Mária Ilona");

// Keeps a small staff whose members each stand for one case: two accounts, a short account number,
// no account, a long name, and a person who must not be listed.
class BankCheckListTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the settings and inserts below need its session. The
        // procedures are registered before a window can start a list, since the kept range goes
        // through one of them.
        SessionFixture::SetUp();
        database::registerCoreProcedures(procedures);
        // These settings make up the printed heading, which the first test expects word for word
        // as company name, address and tax number.
        dm().StoreSetting(QStringLiteral("PWHN"), QStringLiteral("C"), QStringLiteral("Árvíztűrő Kft."), 80);
        dm().StoreSetting(QStringLiteral("PWCIMI"), QStringLiteral("C"), QStringLiteral("1051"), 4);
        dm().StoreSetting(QStringLiteral("PWCIMV"), QStringLiteral("C"), QStringLiteral("Budapest"), 20);
        dm().StoreSetting(QStringLiteral("PWCIMU"), QStringLiteral("C"), QStringLiteral("Nádor utca 7."), 30);
        dm().StoreSetting(QStringLiteral("PWADO"), QStringLiteral("C"), QStringLiteral("12345676241"), 14);
        // Units (type 'S') and pay places (type 'K') both use the codes 1 and 2, so a lookup that
        // ignored the type would show the wrong name.
        instanceSql(QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (1, 'S', 1, 'Bérügy'), "
                                   "(2, 'S', 2, 'Gyártás és karbantartás'), (3, 'K', 1, 'Központ'), "
                                   "(4, 'K', 2, 'Győri telephely')"));
        // 30 has no account; 0 is out of the staff.
        instanceSql(QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, szerv, kifh) VALUES "
                                   "(1, 10, 'Ábel Éva', 1, 1), (2, 20, 'Csonka Béla', 2, 1), "
                                   "(3, 30, 'Cukor Dénes', 1, 2), (4, 40, '") +
                    longName + QStringLiteral("', 2, 2), (5, 0, 'Külső Kata', 1, 1)"));
        // Ábel's second account comes first (bank order); Csonka's number has 16 characters.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_utalas (id, szem_id, kod, nev, acimi, acimv, acimu, bszam, szoveg, bank) VALUES "
            "(1, 1, 1, 'Ábel Éva', '1117', 'Budapest', 'Fehérvári út 12.', '117730161111101800000000', "
            "'Munkabér', 20), "
            "(2, 1, 2, 'Ábel Péter', '9021', 'Győr', 'Szent István út 3.', '104000001234567812345678', "
            "'Tartásdíj', 10), "
            "(3, 2, 1, 'Csonka Béla', '2000', 'Szentendre', 'Fő tér 1.', '1177301611111018', 'Munkabér', "
            "20), "
            "(4, 4, 1, 'Szentgyörgyi-Kovácsné Dőry Mária', '7632', 'Pécs', 'Őszibarack utca 128/B.', "
            "'120100221234567800000000', 'Munkabér és egyéb járandóságok', 30), "
            "(5, 5, 1, 'Külső Kata', '1111', 'Budapest', 'Nem listázott út 1.', '111111111111111111111111', "
            "'Munkabér', 20)"));
    }
    void TearDown() override
    {
        // The driver holds on to the window, so it goes first, and both go before the base class
        // takes the session down.
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    void open()
    {
        window = std::make_unique<TfBankszamos>(windowContext());
        window->Init();
        driver = std::make_unique<WindowDriver>(*window);
        driver->show();
    }
    // Reads the first column from the model and not from the screen, so the numbers come in the
    // list's current order and rows scrolled out of view are included.
    QStringList gridNumbers()
    {
        QAbstractItemModel* model = driver->get<QAbstractItemView>(QStringLiteral("DBGrid1")).model();
        QStringList numbers;
        for (int row = 0; row < model->rowCount(); ++row)
            numbers << model->index(row, 0).data().toString();
        return numbers;
    }
    // Joins the texts of the pages in order with a bar between them. A check on a string with bars
    // therefore proves that the texts follow one another directly, not only that they are present.
    static QString allTexts(const platform::ReportDocument& document)
    {
        QStringList texts;
        for (const platform::ReportPage& page : document.pages)
            texts << page.texts();
        return texts.join(QLatin1Char('|'));
    }
    // Does nothing unless ZRK_REPORT_SAMPLES names a folder, so ordinary runs write no files here.
    // The folder is created if it is missing.
    static void saveSample(const platform::ReportDocument& document, const QString& name)
    {
        if (qEnvironmentVariableIsEmpty("ZRK_REPORT_SAMPLES"))
            return;
        QDir().mkpath(qEnvironmentVariable("ZRK_REPORT_SAMPLES"));
        platform::ReportExporter::exportToFile(
            document, platform::ExportFormat::Pdf,
            QDir(qEnvironmentVariable("ZRK_REPORT_SAMPLES")).filePath(name));
    }

    // The fixed clock makes the printed date predictable: 2024.03.05 in the first test. Members
    // are destroyed in reverse order, so the dialogs must be declared before the override that
    // refers to them, and the window before its driver.
    platform::ScopedClock clock{QDateTime(QDate(2024, 3, 5), QTime(10, 30))};
    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TfBankszamos> window;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(BankCheckListTest, TheRangesCoverEveryoneAtOpeningAndTheListPrintsEachPersonsAccounts)
{
    open();
    // The lower bounds start at the first entry and the upper ones at the last. The number boxes
    // put the number first and the name boxes put it last, so each box reads in the order it is
    // sorted by.
    EXPECT_EQ(driver->get<QComboBox>(QStringLiteral("cbDolgozotol")).currentText(),
              QStringLiteral("10 Ábel Éva"));
    EXPECT_EQ(driver->get<QComboBox>(QStringLiteral("cbDolgozoig")).currentText(),
              QStringLiteral("40 ") + longName);
    EXPECT_EQ(driver->get<QComboBox>(QStringLiteral("cbNevtol")).currentText(),
              QStringLiteral("Ábel Éva 10"));
    EXPECT_EQ(driver->get<QComboBox>(QStringLiteral("cbNevig")).currentText(),
              longName + QStringLiteral(" 40"));
    EXPECT_EQ(driver->get<QComboBox>(QStringLiteral("cbSzervig")).currentText(),
              QStringLiteral("2 Gyártás és karbantartás"));
    EXPECT_EQ(driver->get<QComboBox>(QStringLiteral("cbKifhig")).currentText(),
              QStringLiteral("2 Győri telephely"));
    // Number 30 is listed although it has no account; number 0 is not.
    EXPECT_EQ(gridNumbers(), (QStringList{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                                          QStringLiteral("40")}));
    testsupport::saveWindowSample(*window, QStringLiteral("TfBankszamos"));

    driver->press(QStringLiteral("bListaIndul"));
    // The id ties the window to the report: the window stores its ranges under it, and the report
    // is built from it alone.
    const int id = window->lastListId();
    ASSERT_GT(id, 0);
    // The kept row holds the bounds in pairs: numbers 10 to 40, the two names, units 1 to 2 and
    // pay places 1 to 2. The names are stored without the number that the boxes show after them.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT ch1 || '/' || ch2 || '/' || ch3 || '/' || ch4 || '/' || ch5 || "
                                     "'/' || ch6 || '/' || ch7 || '/' || ch8 || '/' || ch9 "
                                     "FROM zrk_wlist WHERE id = %1")
                          .arg(id))
            .toString()
            .trimmed(),
        QStringLiteral("10/40/Ábel Éva/") + longName + QStringLiteral("/1/2/1/2/X"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT n1 FROM zrk_wlist WHERE id = %1").arg(id)).toDouble(),
              0.0);

    // The report gets just the connection and the id, so what it prints depends on the kept row
    // and not on the window's state.
    const std::optional<platform::ReportDocument> document =
        closing::BankCheckReport::build(dm().adoPeldany, id);
    ASSERT_TRUE(document);
    EXPECT_LT(document->page.sizeMm.width(), document->page.sizeMm.height()); // portrait
    const QString texts = allTexts(*document);
    EXPECT_TRUE(texts.contains(QStringLiteral("Ellenörző lista")));
    EXPECT_TRUE(
        texts.contains(QStringLiteral("Árvíztűrő Kft.|1051, Budapest Nádor utca 7.|Adószám : 12345676241")));
    // The whole staff fits on one page; page breaks have a test of their own below.
    EXPECT_TRUE(texts.contains(QStringLiteral("Oldalszám :1 / 1")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Dátum : 2024.03.05")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Bank          Bankszámlaszám|jogcím|Név|Cím irsz, város")));
    // Per person its line, then its accounts by bank: Ábel's second account (bank 10) first.
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "10|Ábel Éva|10|10400000-12345678-12345678|Tartásdíj|Ábel Péter|9021, Győr Szent István út 3."
        "|20|11773016-11111018-00000000|Munkabér|Ábel Éva|1117, Budapest Fehérvári út 12.|20|")))
        << texts.toStdString();
    // A number of 16 characters: its two groups and an empty third.
    EXPECT_TRUE(texts.contains(QStringLiteral("|11773016-11111018-|")));
    // A person without accounts prints only the person line.
    EXPECT_TRUE(texts.contains(QStringLiteral("|30|Cukor Dénes|40|") + longName + QStringLiteral("|30|")));
    // Postcode, town and street are put together into one text, with a comma after the town's
    // postcode.
    EXPECT_TRUE(texts.contains(QStringLiteral("7632, Pécs Őszibarack utca 128/B.")));
    // This person has an account in the table, so the report itself must leave number 0 out, just
    // as the window's grid does.
    EXPECT_FALSE(texts.contains(QStringLiteral("Külső Kata")));
    // The closing line has to be the very last text, with no footer or band after it.
    EXPECT_TRUE(texts.endsWith(QStringLiteral("------------------- Vége -------------------")));
    saveSample(*document, QStringLiteral("TfBankszamos_rep.pdf"));
}

TEST_F(BankCheckListTest, TheRangesAndOrderNarrowTheListAndTheReportAndAnEmptyListCannotPrint)
{
    open();
    // The upper unit bound is still 2, so the range becomes 2 to 2 and leaves numbers 20 and 40.
    driver->pick(QStringLiteral("cbSzervtol"), QStringLiteral("2 Gyártás és karbantartás"));
    EXPECT_EQ(gridNumbers(), (QStringList{QStringLiteral("20"), QStringLiteral("40")}));
    // The unit range is opened again before the pay place is narrowed to 2 to 2, so the result 30
    // and 40 comes from the pay place alone.
    driver->pick(QStringLiteral("cbSzervtol"), QStringLiteral("1 Bérügy"));
    driver->pick(QStringLiteral("cbKifhtol"), QStringLiteral("2 Győri telephely"));
    EXPECT_EQ(gridNumbers(), (QStringList{QStringLiteral("30"), QStringLiteral("40")}));
    // Puts the range back to everyone, so the next check concerns the order only.
    driver->pick(QStringLiteral("cbKifhtol"), QStringLiteral("1 Központ"));

    // By name in Hungarian order ("Cu" before "Cs"); the printout keeps the order.
    driver->get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(1);
    driver->press(QStringLiteral("RadioGroup1_1"));
    // "Cs" is a letter of its own after "C" in Hungarian, so Cukor (30) comes before Csonka (20).
    // A plain comparison by character would swap them.
    EXPECT_EQ(gridNumbers(), (QStringList{QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("20"),
                                          QStringLiteral("40")}));
    driver->press(QStringLiteral("bListaIndul"));
    // Compares positions in the joined text: a smaller index means printed earlier. The order
    // chosen in the window has to reach the report through the kept row.
    const QString texts = allTexts(*closing::BankCheckReport::build(dm().adoPeldany, window->lastListId()));
    EXPECT_LT(texts.indexOf(QStringLiteral("Cukor Dénes")), texts.indexOf(QStringLiteral("Csonka Béla")));
    EXPECT_LT(texts.indexOf(QStringLiteral("Csonka Béla")), texts.indexOf(longName));

    // The name range is compared as text: a name range of one person.
    driver->get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(0);
    // Both bounds are set to the same entry, and the range includes its ends, so exactly one
    // person is left.
    driver->pick(QStringLiteral("cbNevtol"), QStringLiteral("Csonka Béla 20"));
    driver->pick(QStringLiteral("cbNevig"), QStringLiteral("Csonka Béla 20"));
    EXPECT_EQ(gridNumbers(), QStringList{QStringLiteral("20")});
    // The ranges must all hold at once. Numbers from 30 up and the name of number 20 have nobody
    // in common, so the list is empty and the start button is disabled.
    driver->pick(QStringLiteral("cbDolgozotol"), QStringLiteral("30 Cukor Dénes"));
    EXPECT_TRUE(gridNumbers().isEmpty());
    EXPECT_FALSE(driver->get<QPushButton>(QStringLiteral("bListaIndul")).isEnabled());
    EXPECT_EQ(driver->get<QAbstractItemView>(QStringLiteral("DBGrid1")).toolTip(),
              QStringLiteral("0 kiválasztott dolgozó"));
}

// Persons of seven accounts each: one would start at the foot of a page with its first account and
// go on over the page; it moves whole. A person of more accounts than a page holds starts the pages
// it continues on with its line again.
TEST_F(BankCheckListTest, APersonsAccountsShareAPageWhereTheyFitAndContinuationPagesNameThePerson)
{
    // One counter runs across all the persons, so the account ids stay unique; it starts above the
    // ids 1 to 5 used by the set-up.
    int account = 100;
    for (int person = 10; person <= 20; ++person) {
        // The first arg() fills both places marked %1, the key and the end of the name. The number
        // is ten times the key, so the new persons have 100 to 200 and stay apart from the seeded
        // 10 to 40.
        instanceSql(QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, szerv, kifh) VALUES "
                                   "(%1, %2, 'Szentgyörgyi-Kovácsné Dőry Mária %1', 1, 1)")
                        .arg(person)
                        .arg(person * 10));
        // Ten persons get 7 accounts each and the last one 70, which makes 140 account lines in
        // all. The last person has to outgrow a page for the repeated line to appear.
        for (int i = 0; i < (person == 20 ? 70 : 7); ++i)
            instanceSql(
                QStringLiteral("INSERT INTO zrk_utalas (id, szem_id, kod, nev, acimi, acimv, acimu, "
                               "bszam, szoveg, bank) VALUES (%1, %2, %3, 'Őrszentmiklósi Ágnes', '7632', "
                               "'Pécs', 'Őszibarack utca 128/B.', '120100221234567800000000', "
                               "'Munkabér és egyéb járandóságok', %3)")
                    .arg(account++)
                    .arg(person)
                    .arg(i + 1));
    }
    // Numbers 100 to 200 leave out the staff of the set-up, and the names from "A" to "Zs" take in
    // all the new ones. Unit and pay place keep no bounds and so do not narrow the list.
    closing::BankCheckList::Range r;
    r.numberFrom = 100;
    r.numberTo = 200;
    r.nameFrom = QStringLiteral("A");
    r.nameTo = QStringLiteral("Zs");
    // Keeps the range directly under a chosen id, without a window, so the layout is tested from
    // the stored range onwards.
    closing::BankCheckList(dm().adoPeldany).keep(503, r);
    const std::optional<platform::ReportDocument> document =
        closing::BankCheckReport::build(dm().adoPeldany, 503);
    ASSERT_TRUE(document);
    ASSERT_GE(document->pageCount(), 3);
    // Set from the first data row of page 1, which has to be a person line because no account can
    // come before its person. The later pages are compared with it, so the test needs no knowledge
    // of band numbers.
    int personBand = -1;
    int repeated = 0;
    for (int p = 0; p < document->pageCount(); ++p) {
        const platform::ReportPage& page = document->pages[static_cast<size_t>(p)];
        // Searches for the first data row, so headings and other kinds of band at the top of the
        // page are passed over.
        const auto first =
            std::find_if(page.bands.begin(), page.bands.end(),
                         [](const platform::ReportBand& b) { return b.kind == platform::BandKind::DataRow; });
        // Must hold before the iterator is used below: a page without a data row would leave it at
        // the end.
        ASSERT_NE(first, page.bands.end());
        if (p == 0)
            personBand = first->source;
        EXPECT_EQ(first->source, personBand) << "page " << p + 1 << " starts with an account";
        // The flag counts as 0 or 1, so the sum is the number of pages that open with a person
        // line printed again.
        repeated += first->repeated;
    }
    EXPECT_GE(repeated, 1);
    // The last person's line must be on the last page too, although that person started on an
    // earlier one.
    EXPECT_TRUE(
        document->pages.back().texts().contains(QStringLiteral("Szentgyörgyi-Kovácsné Dőry Mária 20")));
    saveSample(*document, QStringLiteral("TfBankszamos_rep_hosszu.pdf"));
}

TEST_F(BankCheckListTest, ANameWithAQuoteIsABoundValueAndAnUnknownListIdPrintsNothing)
{
    // The doubled quote is SQL's way of writing one quote inside a literal; the stored name is
    // O'Brien Sára.
    instanceSql(QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, szerv, kifh) VALUES "
                               "(6, 60, 'O''Brien Sára', 1, 1)"));
    // The numbers 1 to 99 take in the whole staff, so the name bounds alone pick out this person.
    // A quote that broke the comparison would lose the person or let others in.
    closing::BankCheckList::Range r;
    r.numberFrom = 1;
    r.numberTo = 99;
    r.nameFrom = QStringLiteral("O'Brien Sára");
    r.nameTo = QStringLiteral("O'Brien Sára");
    closing::BankCheckList(dm().adoPeldany).keep(501, r);
    // Reads the range back by id. The name must return with its single quote, and the unit bounds
    // that were never set must return unset, not as 0 or an empty code.
    const std::optional<closing::BankCheckList::Range> kept =
        closing::BankCheckList(dm().adoPeldany).kept(501);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->nameTo, QStringLiteral("O'Brien Sára"));
    EXPECT_FALSE(kept->unit.from.has_value()) << "no code bounds: the pair does not narrow";
    const QString texts = allTexts(*closing::BankCheckReport::build(dm().adoPeldany, 501));
    EXPECT_TRUE(texts.contains(QStringLiteral("60|O'Brien Sára")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Ábel Éva")));
    // Nothing was kept under 502, so there is no document at all, as opposed to one with no rows.
    EXPECT_FALSE(closing::BankCheckReport::build(dm().adoPeldany, 502).has_value());
}

} // namespace
