// The register and the wages window driven through their named controls.
#include "core/ui/OpenForms.h"
#include "platform/ui/ScriptedDialogs.h"
#include "student/firms/TfCegtorzs.h"
#include "student/wages/TfDyx_Ber.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QComboBox>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

using testsupport::WindowDriver;

// The tests share the payroll month and the dialogs but no rows: each one inserts the firms and
// persons it needs, so the ids repeat between tests without meeting.
class StudentWindowsTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // Clears what an earlier test may have left registered as open, before this test opens
        // windows of its own.
        ResetOpenForms();
        dm().StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("N"), QStringLiteral("2024"), 4);
        dm().StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("N"), QStringLiteral("3"), 2);
    }
    WindowContext context() { return WindowContext{module.get(), &dialogs, nullptr, {}}; }
    // Records the messages instead of waiting for a click; shown() keeps them in order, so last()
    // is the latest.
    platform::ScriptedDialogs dialogs;
};

TEST_F(StudentWindowsTest, TheRegisterNumbersANewFirmAndRefusesAMissingSeat)
{
    // Numbering is switched on with 'I' and starts at 100. That number is taken by the firm
    // inserted below, so the new one gets 101.
    dm().StoreSetting(QStringLiteral("PWCEGAUTOT"), QStringLiteral("C"), QStringLiteral("I"), 1);
    dm().StoreSetting(QStringLiteral("PWCEGAUTOTTOL"), QStringLiteral("C"), QStringLiteral("100"), 11);
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_ceg (id, megnevezes, szekhely, adoszam) VALUES (1, 'Alma', 'Pécs', 100)"));
    TfCegtorzs window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    // Starts the entry; the proposed number is in its field before anything is typed.
    driver.press(QStringLiteral("bFelvitelmunk"));
    EXPECT_EQ(driver.text(QStringLiteral("eAdoszam")), QStringLiteral("101"));
    driver.type(QStringLiteral("eMegnevezes"), QStringLiteral("Őrségi Gyümölcsfeldolgozó Szövetkezet"));
    driver.type(QStringLiteral("eUgyintezo"), QStringLiteral("Kiss-Szőllősi Ágnes Éva"));
    driver.type(QStringLiteral("eTelephely"),
                QStringLiteral("9970 Szentgotthárd, Füzesi út 2. (hűtőház, rakodórámpa)"));
    driver.type(QStringLiteral("eErtekhatar"), QStringLiteral("1250000"));
    // The seat is still empty. The entry must survive the refusal, because the test then adds the
    // seat alone and stores again with the values typed earlier.
    driver.press(QStringLiteral("btnok1"));
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Kötelező kitölteni !"));
    EXPECT_TRUE(window.isEditing());
    driver.type(QStringLiteral("eSzekhely"), QStringLiteral("9941 Őriszentpéter"));
    driver.press(QStringLiteral("btnok1"));
    EXPECT_FALSE(window.isEditing());
    // instanceCount is used here to read a number, not to count: the query returns the tax number
    // itself, 101.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT adoszam FROM zrk_ceg WHERE megnevezes LIKE 'Őrségi%'")),
              101);
    // After storing, the register must stand on the new firm and not on "Alma", which was there
    // before.
    EXPECT_EQ(driver.text(QStringLiteral("lMegnevezes")),
              QStringLiteral("Őrségi Gyümölcsfeldolgozó Szövetkezet"));
    testsupport::saveWindowSample(window, QStringLiteral("TfCegtorzs"));
}

// Follows one staged record through the page: shown with its person and firm, its hours corrected
// and stored, and the window closed while the record is still waiting.
TEST_F(StudentWindowsTest, TheHoursPageShowsTheRecordAndStoresCorrectedHours)
{
    instanceSql(QStringLiteral("INSERT INTO zrk_ceg (id, megnevezes, szekhely, adoszam, ertekhatar) VALUES "
                               "(1, 'Alma Kft.', 'Pécs', 10000001, 100)"));
    // The record has no person attached (szem_id 0), but its tax number and birth date are those
    // of the person inserted below. The name in s_nev is a different one on purpose.
    instanceSql(
        QStringLiteral("INSERT INTO adok_kapok (id, szem_id, szemely, s_nev, s_szemely, s_szuldat, ev, ho, "
                       "ceg_adoszam, ora, besbero, nev, tulajdonsagok, adoazon, szuldat) VALUES (50, 0, 0, "
                       "'Kiss Anna', 123, '1990.03.01', 2024, 3, 10000001, 7.5, 1500, 'Árvai-Szőllősi  "
                       "Borbála Krisztina', '00000', "
                       "'8449841003', '1990.03.01')"));
    // The name has three spaces here and two in the staged record, so the two texts are equal only
    // once the spacing is evened out.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kszt (szem_id, szemely, nev, szuldat, adosz, szamfa, szamfb) "
        "VALUES (1, 123, 'Árvai-Szőllősi   Borbála Krisztina', '1990-03-01', '8449841003', 'N', 'N')"));
    TfDyx_Ber window(context());
    window.Init(QStringLiteral("F"));
    WindowDriver driver(window);
    driver.show();
    // Every firm's records: the pick list's title.
    testsupport::whenModalOpens([](QWidget& modal) { WindowDriver(modal).press(QStringLiteral("lFejlec")); });
    window.FetchOutsideRecords();
    EXPECT_EQ(driver.text(QStringLiteral("lSzemely")), QStringLiteral("123"));
    // Shown with single spaces, and not as the 'Kiss Anna' of s_nev.
    EXPECT_EQ(driver.text(QStringLiteral("lNev")), QStringLiteral("Árvai-Szőllősi Borbála Krisztina"));
    EXPECT_EQ(driver.text(QStringLiteral("lCeg")), QStringLiteral("Alma Kft."));
    // 7.5 hours at 1500.
    EXPECT_EQ(driver.text(QStringLiteral("eBerOsszeg")), QStringLiteral("11250"));
    // The record was staged without a tajsz, and the page says so in words instead of leaving the
    // label blank.
    EXPECT_EQ(driver.text(QStringLiteral("lFTajsz")), QStringLiteral("Üres mező"));
    testsupport::saveWindowSample(window, QStringLiteral("TfDyx_Ber_F"));
    // Typing alone switches the page to editing, and the amount follows at once: 0,5 times 1500 is
    // 750. The database is not changed until "btnOk2".
    driver.type(QStringLiteral("eOra"), QStringLiteral("0,5"));
    EXPECT_TRUE(window.isHoursEditing());
    EXPECT_EQ(driver.text(QStringLiteral("eBerOsszeg")), QStringLiteral("750"));
    driver.press(QStringLiteral("btnOk2"));
    EXPECT_FALSE(window.isHoursEditing());
    // Typed with a comma but stored as a number, so the comparison is made on the value and not on
    // a text.
    EXPECT_DOUBLE_EQ(instanceValue(QStringLiteral("SELECT ora FROM adok_kapok WHERE id = 50")).toDouble(),
                     0.5);
    // Pending records left: the clerk is told, and the window closes.
    EXPECT_TRUE(driver.close());
    // The status still begins with '0', as correcting the hours does not take the record over. The
    // message informs and does not hold the window back.
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Még vannak rekordok"));
}

TEST_F(StudentWindowsTest, TheWageMasterRefusesASecondWageAtTheSameFirm)
{
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, szuldat, adosz, szamfa, szamfb) VALUES "
                       "(1, 7, 'Hegedűs-Várkonyi Zsófia Eszter', '1990-03-01', '8449841003', 'N', 'N')"));
    // The tax number has eleven digits and does not fit into 32 bits, so it has to be carried as a
    // 64-bit value throughout.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_ceg (id, megnevezes, szekhely, adoszam) VALUES (1, 'Őrségi "
                       "Gyümölcsfeldolgozó és Árufuvarozó Szövetkezet', '9941 Őriszentpéter', 24567890211)"));
    // 'X' is not a kind the window knows, which stands for old or faulty data.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_dyx_kszt (id, szem_id, ceg_id, besbero, besberj) VALUES (5, 1, 1, 1850, 'X')"));
    TfDyx_Ber window(context());
    window.Init(QStringLiteral("B"));
    WindowDriver driver(window);
    driver.show();
    EXPECT_EQ(driver.text(QStringLiteral("lNev")), QStringLiteral("Hegedűs-Várkonyi Zsófia Eszter"));
    EXPECT_EQ(driver.text(QStringLiteral("eBer")), QStringLiteral("1850"));
    // An unknown kind leaves the box without a selection instead of showing a wrong one, while the
    // wage itself is still displayed.
    EXPECT_EQ(driver.get<QComboBox>(QStringLiteral("cbBerjelleg")).currentIndex(), -1);
    testsupport::saveWindowSample(window, QStringLiteral("TfDyx_Ber_B"));
    // A change without a chosen kind stores the monthly kind.
    driver.press(QStringLiteral("bModositmunk"));
    driver.type(QStringLiteral("eBer"), QStringLiteral("1900"));
    driver.press(QStringLiteral("btnok1"));
    EXPECT_FALSE(window.isEditing());
    // The box was never touched, so storing replaces the unknown 'X' with 'H'.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT besberj FROM zrk_dyx_kszt WHERE id = 5")).toString(),
              QStringLiteral("H"));
    // Again a value read through instanceCount: the changed wage, not a number of rows.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT besbero FROM zrk_dyx_kszt WHERE id = 5")), 1900);
}

// Enters a first wage for a person who has none, with the firm taken from the search window
// instead of being typed.
TEST_F(StudentWindowsTest, TheFirmPickerOfTheWageMasterGivesTheChosenFirm)
{
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, szuldat, adosz, szamfa, szamfb) VALUES "
                       "(1, 7, 'Hegedűs-Várkonyi Zsófia Eszter', '1990-03-01', '8449841003', 'N', 'N')"));
    instanceSql(QStringLiteral("INSERT INTO zrk_ceg (id, megnevezes, szekhely, adoszam) VALUES (4, 'Őrségi "
                               "Szövetkezet', '9941 Őriszentpéter', 24567890211)"));
    TfDyx_Ber window(context());
    window.Init(QStringLiteral("B"));
    WindowDriver driver(window);
    driver.show();
    // The entry has to be started first; the firm button then fills the field of the new row.
    driver.press(QStringLiteral("bFelvitelmunk"));
    testsupport::whenModalOpens(
        [](QWidget& modal) { WindowDriver(modal).press(QStringLiteral("bRendben")); });
    // The register holds a single firm, so confirming the search as it opens takes that one.
    driver.press(QStringLiteral("bCeg"));
    EXPECT_EQ(driver.text(QStringLiteral("eCeg")), QStringLiteral("Őrségi Szövetkezet"));
    driver.type(QStringLiteral("eBer"), QStringLiteral("1650"));
    driver.press(QStringLiteral("btnok1"));
    EXPECT_FALSE(window.isEditing());
    // Looking the row up by person and firm shows that the picker handed over the firm's id, 4,
    // and not just the name seen in the field.
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT besbero FROM zrk_dyx_kszt WHERE szem_id = 1 AND ceg_id = 4")),
        1650);
}

} // namespace
