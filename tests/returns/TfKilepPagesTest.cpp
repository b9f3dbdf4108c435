// The leaving-employee window's certificate, debt and income sub-pages and its lists page, driven
// through their named controls on both engines.
#include "platform/ui/ScriptedDialogs.h"
#include "returns/leaver/TfKilep.h"
#include "returns/procedures/ReturnsProcedures.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

using platform::DialogKind;

// SetUp seeds two leavers and opens the window in mode K, so each test starts with the window on
// screen and only chooses a page. No test selects a person: the window has to open on person 1,
// although Ábel Ödön comes first in the alphabet.
class TfKilepPagesTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // Registered before the window is created, so that the procedures are already there for
        // whatever its pages call.
        database::registerReturnsProcedures(procedures);
        dm().StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("C"), QStringLiteral("2024"), 4);
        // The exit date of person 1 matters below: May 2024 is the month the average pay is stored
        // in, and 2024 the year of the leave row.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, belep, kilep, feor) VALUES "
                           "(1, 101, 'Lakatos-Szentgyörgyi Zsófia', '2020-03-01', '2024-05-15', '4121'), "
                           "(2, 102, 'Ábel Ödön', '2010-01-04', '2024-03-31', NULL)"));
        // The ids differ from the codes on purpose of the check: the person's row must receive 3
        // for the third reason, not 63.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (61, 'KI', 1, 'Felmondás'), (62, 'KI', 2, "
            "'Közös megegyezés'), (63, 'KI', 3, 'Határozott idő lejárta')"));
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_utalas (id, szem_id, kod, nev) VALUES (11, 1, 3, 'Gyámhivatal')"));
        // Both debts point to utalas_id 11. The first has 100000 - 25000 = 75000 left to deduct;
        // the second is the one named when the recollection is refused.
        instanceSql(QStringLiteral("INSERT INTO zrk_bvmtk (id, szem_id, hat_szam, hat_kiado, osszeg, "
                                   "utalas_id, ab, torlesztve) VALUES "
                                   "(21, 1, 'B-2', 'Pécsi Járásbíróság', 100000, 11, 2, 25000), (22, 1, "
                                   "'C-3', 'Győri Járásbíróság', "
                                   "40000, 11, 2, 0)"));
        window = std::make_unique<TfKilep>(WindowContext{module.get(), &dialogs, nullptr, {}});
        window->Init(QStringLiteral("K"));
        driver().show();
    }
    // Returns a new driver for each call. References taken from it stay valid because the widgets
    // belong to the window, not to the driver.
    testsupport::WindowDriver driver() { return testsupport::WindowDriver(*window); }
    // The sub-pages lie on the first page of PageControl1, so that page is opened first. The index
    // is the position in PageControl2: 2 and 3 are the two certificates, 4 the debts and 5 the
    // income.
    void openSubPage(int index)
    {
        driver().get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(0);
        driver().get<QTabWidget>(QStringLiteral("PageControl2")).setCurrentIndex(index);
    }

    platform::ScriptedDialogs dialogs;
    // Declared between dialogs and window: it needs dialogs to exist, and the window is destroyed
    // before the override ends.
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TfKilep> window;
};

TEST_F(TfKilepPagesTest, TheEmploymentCertificateStoresTheReasonAndTheAverageOnlyOnRendben)
{
    openSubPage(2);
    EXPECT_EQ(driver().get<QComboBox>(QStringLiteral("cbKilepKod")).currentText(),
              QStringLiteral("Felmondás"));
    // The list already shows the first reason while the column is still NULL, so showing the page
    // must not store a choice.
    EXPECT_TRUE(instanceValue(QStringLiteral("SELECT kilepkod FROM zrk_kszt WHERE szem_id = 1")).isNull());
    EXPECT_EQ(driver().text(QStringLiteral("eAtlkereset")), QString()); // no month row of the exit month
    driver().pick(QStringLiteral("cbKilepKod"), QStringLiteral("Határozott idő lejárta"));
    // Typed with a decimal comma. It is stored as 412345.5 and shown again with a point and two
    // decimals.
    driver().type(QStringLiteral("eAtlkereset"), QStringLiteral("412345,50"));
    driver().type(QStringLiteral("eSor20"), QStringLiteral("Őstermelő"));
    EXPECT_TRUE(driver().isShown(QStringLiteral("btnOkIg")));
    EXPECT_FALSE(driver().get<QWidget>(QStringLiteral("DBGrid1")).isEnabled());
    testsupport::saveWindowSample(*window, QStringLiteral("TfKilep_Igazololap"));
    driver().press(QStringLiteral("btnOkIg"));
    EXPECT_EQ(dialogs.messages(), QStringList{});
    // instanceCount serves to read a whole number here: the value is the reason code 3, not a
    // number of rows.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT kilepkod FROM zrk_kszt WHERE szem_id = 1")), 3);
    // The month had no row before, so storing the average has to create one.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT atlkero FROM zrk_havi WHERE szem_id = 1 AND ev = 2024 AND "
                                           "honap = 5"))
                  .toDouble(),
              412345.5);
    // The list row holds the average rounded to whole forints, so 412345.5 becomes 412346, while
    // zrk_havi keeps the fraction.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT ch1 FROM zrk_wlist WHERE szem_id = 1 AND nev = 'Átlagkereset'"))
            .toString(),
        QStringLiteral("412346"));
    EXPECT_EQ(driver().text(QStringLiteral("eAtlkereset")), QStringLiteral("412345.50"));
    EXPECT_FALSE(driver().isShown(QStringLiteral("btnOkIg")));

    // A number that is none is refused with the field's name, and the edit stays.
    driver().type(QStringLiteral("eAtlkereset"), QStringLiteral("sok"));
    driver().press(QStringLiteral("btnOkIg"));
    EXPECT_EQ(dialogs.texts(DialogKind::Error),
              QStringList{QStringLiteral("Átlagkeresete : a(z) \"sok\" nem összeg.")});
    // A refused save must leave the edit open, so that the clerk can correct the text instead of
    // typing everything again.
    EXPECT_TRUE(window->hasPendingEdits());
}

TEST_F(TfKilepPagesTest, TheEmployersCertificateSaysWhenTheSickLeaveDaysHaveNoRow)
{
    openSubPage(3);
    // The job field is filled from the person's feor.
    EXPECT_EQ(driver().text(QStringLiteral("eMunkakor")), QStringLiteral("4121"));
    driver().pick(QStringLiteral("cbTartozik"), QStringLiteral("Igen"));
    driver().type(QStringLiteral("eTartozasLeiras"), QStringLiteral("Letiltás a munkabérből"));
    driver().type(QStringLiteral("eBetegszab"), QStringLiteral("4"));
    driver().press(QStringLiteral("btnOkMig"));
    // Only the sick leave days depend on the leave row. The debt answer and its description are
    // stored by the same press, as the next two checks show.
    EXPECT_EQ(
        dialogs.texts(DialogKind::Information),
        QStringList{QStringLiteral("A dolgozónak nincs 2024. évi szabadság sora: a betegszabadság napjai nem "
                                   "tárolódtak.")});
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT tartozik FROM zrk_kszt WHERE szem_id = 1")).toString(),
              QStringLiteral("I"));
    // The description goes into zrk_kszt3 under its own tipus, apart from the yes or no kept as
    // 'I' in zrk_kszt.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT kodch3 FROM zrk_kszt3 WHERE szem_id = 1 AND tipus = 'Ki41'"))
            .toString(),
        QStringLiteral("Letiltás a munkabérből"));
    // With a leave row the days are editable and stored.
    instanceSql(QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev, edkbetn) VALUES (1, 2024, 2)"));
    // The row was added behind the window's back, so the pages must be loaded again before the
    // field can show its 2 days.
    window->LoadCertificatePages();
    EXPECT_EQ(driver().text(QStringLiteral("eBetegszab")), QStringLiteral("2"));
    driver().type(QStringLiteral("eBetegszab"), QStringLiteral("7"));
    driver().press(QStringLiteral("btnOkMig"));
    // The typed 7 replaces the stored 2 and is not added to it.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT edkbetn FROM zrk_pszab WHERE szem_id = 1")), 7);
}

TEST_F(TfKilepPagesTest, TheDebtPageCorrectsTheDeductedAmountAndRefusesAmbiguousRecollection)
{
    openSubPage(4);
    auto& grid = driver().get<QTableWidget>(QStringLiteral("dbgTartozas"));
    ASSERT_EQ(grid.rowCount(), 2);
    // 100000 - 25000, with a space between the thousands.
    EXPECT_EQ(driver().text(QStringLiteral("lMegLevonando")), QStringLiteral("75 000"));
    driver().type(QStringLiteral("eLevont"), QStringLiteral("30000"));
    driver().press(QStringLiteral("btnOkTart"));
    // The cast lets the amount be read as a whole number, whatever decimals the column carries.
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT CAST(torlesztve AS INTEGER) FROM zrk_bvmtk WHERE id = 21")),
        30000);
    // The typed amount is the new total deducted and not an addition: 100000 - 30000 = 70000.
    EXPECT_EQ(driver().text(QStringLiteral("lMegLevonando")), QStringLiteral("70 000"));
    driver().press(QStringLiteral("bUjragyujtes"));
    ASSERT_EQ(dialogs.texts(DialogKind::Error).size(), 1);
    EXPECT_TRUE(dialogs.texts(DialogKind::Error).at(0).contains(QStringLiteral("C-3")));
    // The refused recollection must leave the corrected amount as it was.
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT CAST(torlesztve AS INTEGER) FROM zrk_bvmtk WHERE id = 21")),
        30000);
    openSubPage(5);
    // No month rows were seeded. Opening the income page is enough to create all twelve for 2023,
    // the year before the exit.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havi WHERE szem_id = 1 AND ev = 2023")),
              12);
    testsupport::saveWindowSample(*window, QStringLiteral("TfKilep_Jovedelemig"));
}

TEST_F(TfKilepPagesTest, TheListButtonsAskForTheDateAndChooseTheContributionLetterByItsYear)
{
    testsupport::saveWindowSample(*window, QStringLiteral("TfKilep_Listak"));
    auto& date = driver().get<QLineEdit>(QStringLiteral("eListaDatum"));
    date.setText(QString());
    driver().press(QStringLiteral("btnKilepoAdatlap"));
    EXPECT_EQ(dialogs.texts(DialogKind::Error), QStringList{QStringLiteral("Kötelző kitölteni !")});
    // The missing date is refused before any list row is written.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist")), 0);
    // One date for each letter; the two letters differ only in case.
    const struct {
        const char* date;
        const char* letter;
    } cases[] = {{"2011.05.10", "B"}, {"2024.05.10", "b"}};
    for (const auto& c : cases) {
        date.setText(QString::fromLatin1(c.date));
        driver().press(QStringLiteral("btnIgazolas"));
        // Rows of earlier presses stay in the table, so the newest one is taken by descending id.
        EXPECT_EQ(instanceValue(
                      QStringLiteral("SELECT ch2 FROM zrk_wlist WHERE ssz = 0 AND ch2 IS NOT NULL ORDER BY "
                                     "id DESC"))
                      .toString(),
                  QString::fromLatin1(c.letter));
        // "Összes lista" takes the same letter.
        driver().press(QStringLiteral("btnOsszesLista"));
        // One row comes from each of the two buttons. The comparison is case-sensitive, so the
        // rows with 'B' do not count towards 'b' in the second pass.
        EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE ssz = 0 AND ch2 = '%1'")
                                    .arg(QString::fromLatin1(c.letter))),
                  2);
    }
    // Printing also stores the list date with the person; the date of the last pass remains.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT kilapdate FROM zrk_kszt WHERE szem_id = 1")).toDate(),
              QDate(2024, 5, 10));
}

} // namespace
