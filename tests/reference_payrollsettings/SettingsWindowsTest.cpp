#include "core/settings/InstanceSettings.h"
#include "core/ui/OpenForms.h"
#include "platform/ui/FieldColours.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reference/payrollsettings/AllowanceCategories.h"
#include "reference/payrollsettings/RoleSettings.h"
#include "reference/payrollsettings/TfTelepitSzAlapok.h"
#include "reference/payrollsettings/TfTelepitTulora.h"
#include "reference/payrollsettings/TfTelepmnyp.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

class SettingsWindowsTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // The open form count is kept outside the fixture, so it is reset here; the first test
        // expects exactly 1 and then 0.
        ResetOpenForms();
        instanceSql(
            QStringLiteral("INSERT INTO zrk_jt (jogcim, nev) VALUES (301, 'Egészségbiztosítási járulék')"));
    }
    QString stored(const QString& key) { return InstanceSettings(dm().adoPeldany).read(key); }
    // Types into the field with the keyboard, so the field's key filter applies.
    void keys(WindowDriver& driver, const QString& field, const QString& text)
    {
        auto& edit = driver.get<QLineEdit>(field);
        // The keys act on the text already in the field and do not replace it, unlike driver.type;
        // the "12.5" check further down relies on that.
        edit.setFocus();
        QTest::keyClicks(&edit, text);
    }

    platform::ScriptedDialogs dialogs;
    // The windows are locals of the tests, so they are gone before this override ends.
    platform::DialogsOverride scope{dialogs};
};

TEST_F(SettingsWindowsTest, RequiredRoleFieldsTurnZeroAndNamesFollowTheCode)
{
    TfTelepitSzAlapok window(windowContext());
    // Init comes before the first look at the fields, as it loads the values and sets the marks
    // checked below.
    window.Init();
    WindowDriver driver(window);
    driver.show();
    EXPECT_EQ(OpenFormCount(), 1);
    auto& tabs = driver.get<QTabWidget>(QStringLiteral("PageControl1"));
    EXPECT_EQ(tabs.currentIndex(), 0);
    tabs.setCurrentIndex(1);
    // A required field without a value shows "0", marked, with the no-element name.
    EXPECT_EQ(driver.text(QStringLiteral("ePWEULE")), QStringLiteral("0"));
    EXPECT_TRUE(window.isMarkedInvalid(&driver.get<QLineEdit>(QStringLiteral("ePWEULE"))));
    EXPECT_EQ(driver.text(QStringLiteral("lPWEULE")), RoleSettings::noElement);

    driver.type(QStringLiteral("ePWEULE"), QStringLiteral("301"));
    EXPECT_EQ(driver.text(QStringLiteral("lPWEULE")), QStringLiteral("Egészségbiztosítási járulék"));
    EXPECT_FALSE(window.isMarkedInvalid(&driver.get<QLineEdit>(QStringLiteral("ePWEULE"))));
    // Clearing a required field does not leave it blank: it returns to "0" and is marked again.
    // That is why "0" is what gets stored for PWEULE at the end.
    driver.type(QStringLiteral("ePWEULE"), QString());
    EXPECT_EQ(driver.text(QStringLiteral("ePWEULE")), QStringLiteral("0"));
    EXPECT_TRUE(window.isMarkedInvalid(&driver.get<QLineEdit>(QStringLiteral("ePWEULE"))));

    // A code that names no element: an empty name and a mark.
    tabs.setCurrentIndex(0);
    // Unlike "0", an unknown code gets no fixed text beside it. The mark is only a warning, as 999
    // is still stored when OK is pressed.
    driver.type(QStringLiteral("ePWKTUL1"), QStringLiteral("999"));
    EXPECT_EQ(driver.text(QStringLiteral("lPWKTUL1")), QString());
    EXPECT_TRUE(window.isMarkedInvalid(&driver.get<QLineEdit>(QStringLiteral("ePWKTUL1"))));

    // Digit fields drop letters and Backspace; the supplements take anything.
    keys(driver, QStringLiteral("ePWKTUL2"), QStringLiteral("1a2"));
    // If Backspace got through, the field would read "1" and not "12".
    QTest::keyClick(&driver.get<QLineEdit>(QStringLiteral("ePWKTUL2")), Qt::Key_Backspace);
    EXPECT_EQ(driver.text(QStringLiteral("ePWKTUL2")), QStringLiteral("12"));
    tabs.setCurrentIndex(1);
    driver.type(QStringLiteral("ePWNYTFKI"), QStringLiteral("A1"));
    driver.type(QStringLiteral("ePWNYTVI"), QStringLiteral("55"));
    tabs.setCurrentIndex(4);
    driver.type(QStringLiteral("ePWBETEGSZABADSAGOK"), QStringLiteral("210,211"));

    tabs.setCurrentIndex(1);
    testsupport::saveWindowSample(window, QStringLiteral("TfTelepitSzAlapok"));
    // Values were typed on pages 0, 1 and 4, but OK is pressed on page 2: one button has to save
    // the fields of all these pages.
    tabs.setCurrentIndex(2);
    driver.press(QStringLiteral("btnOk3"));
    EXPECT_FALSE(window.isVisible());
    // Closing through OK must also take the window off the count of open forms.
    EXPECT_EQ(OpenFormCount(), 0);
    EXPECT_EQ(stored(QStringLiteral("PWEULE")), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("PWKTUL1")), QStringLiteral("999"));
    EXPECT_EQ(stored(QStringLiteral("PWKTUL2")), QStringLiteral("12"));
    EXPECT_EQ(stored(QStringLiteral("PWNYTFKI")), QStringLiteral("A1"));
    EXPECT_EQ(stored(QStringLiteral("PWNYTVI")), QStringLiteral("55"));
    EXPECT_EQ(stored(QStringLiteral("PWBETEGSZABADSAGOK")), QStringLiteral("210,211"));
    EXPECT_EQ(stored(QStringLiteral("PWKVDALAPBER")), QString()); // read empty from the missing key
    // Two fields were still marked at the time of saving, and no message box came up for them.
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SettingsWindowsTest, CancellingTheRoleSettingsStoresNothing)
{
    TfTelepitSzAlapok window(windowContext());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    // 301 is a valid code, so nothing but the cancel button can explain the missing row. The count
    // of 0 also shows that neither Init nor typing creates the key.
    driver.type(QStringLiteral("ePWKTUL1"), QStringLiteral("301"));
    driver.press(QStringLiteral("btnNem1"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_puy WHERE nev = 'PWKTUL1'")), 0);
}

TEST_F(SettingsWindowsTest, AllowanceCategoriesComeBackAsTyped)
{
    TfTelepitTulora window(windowContext());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    // Each field is named "e" plus its key, so the key list alone is enough to reach all the
    // fields.
    for (const QString& key : AllowanceCategories::allKeys())
        driver.type(QStringLiteral("e") + key, key.endsWith(QLatin1Char('N'))
                                                   ? QStringLiteral("Éjszakai pótlék")
                                                   : QStringLiteral("12.5"));
    // These two differ from the text the loop typed, so a mix-up between name fields would show in
    // the second window. Their accented letters also have to survive the round trip.
    driver.type(QStringLiteral("ePWTULO7N"), QStringLiteral("Hétvégi túlóra VII."));
    driver.type(QStringLiteral("ePWMUPO10N"), QStringLiteral("Távolléti díj műszakpótlék ÁÉŐ"));
    testsupport::saveWindowSample(window, QStringLiteral("TfTelepitTulora"));
    // A letter in a percentage field is dropped.
    keys(driver, QStringLiteral("ePWTULO8"), QStringLiteral("x"));
    EXPECT_EQ(driver.text(QStringLiteral("ePWTULO8")), QStringLiteral("12.5"));
    driver.press(QStringLiteral("btnOk1"));
    EXPECT_FALSE(window.isVisible());

    // A second window starts from the stored rows, so it shows what was saved and not what the
    // first one still holds. It is read without being shown.
    TfTelepitTulora again(windowContext());
    again.Init();
    WindowDriver second(again);
    for (const QString& key : AllowanceCategories::allKeys()) {
        // Both special keys also end in N, so they have to be compared before the general test for
        // that ending.
        const QString expected = key == QLatin1String("PWTULO7N") ? QStringLiteral("Hétvégi túlóra VII.")
                                 : key == QLatin1String("PWMUPO10N")
                                     ? QStringLiteral("Távolléti díj műszakpótlék ÁÉŐ")
                                 : key.endsWith(QLatin1Char('N')) ? QStringLiteral("Éjszakai pótlék")
                                                                  : QStringLiteral("12.5");
        EXPECT_EQ(second.text(QStringLiteral("e") + key), expected) << key.toStdString();
    }
}

TEST_F(SettingsWindowsTest, DeclarationsWindowSavesTheSeededKeysOnly)
{
    // With this row gone, the place typed below has nothing to update.
    instanceSql(QStringLiteral("DELETE FROM zrk_puy WHERE nev = 'PWLCIMV'"));
    // The company data must be stored before Init, which fills the labels and the town field from
    // it.
    dm().StoreSetting(QStringLiteral("PWHN"), QStringLiteral("C"),
                      QStringLiteral("Árvíztűrő Tükörfúrógép Kft."), 80);
    dm().StoreSetting(QStringLiteral("PWCIMI"), QStringLiteral("C"), QStringLiteral("6720"), 4);
    dm().StoreSetting(QStringLiteral("PWCIMV"), QStringLiteral("C"), QStringLiteral("Szeged"), 20);
    TfTelepmnyp window(windowContext());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    EXPECT_EQ(driver.text(QStringLiteral("lNev")), QStringLiteral("Árvíztűrő Tükörfúrógép Kft."));
    // The street is missing, so the line ends with the blank that would precede it.
    EXPECT_EQ(driver.text(QStringLiteral("lCim")), QStringLiteral("6720 Szeged "));
    EXPECT_EQ(driver.text(QStringLiteral("eCimv")), QStringLiteral("Szeged"));

    // The telephone takes digits only.
    keys(driver, QStringLiteral("ePWK_TEL"), QStringLiteral("+36 1-234"));
    EXPECT_EQ(driver.text(QStringLiteral("ePWK_TEL")), QStringLiteral("361234"));
    driver.type(QStringLiteral("ePWK_SZEM"), QStringLiteral("Kovács Éva"));
    driver.type(QStringLiteral("ePWLCIMV"), QStringLiteral("Debrecen"));
    driver.type(QStringLiteral("ePWTEAOR"), QStringLiteral("6920"));
    driver.type(QStringLiteral("ePWCIMAJTO"), QStringLiteral("3/a"));
    driver.type(QStringLiteral("ePWLCIMUTCA"), QStringLiteral("Árpád fejedelem útja mellékutcája"));
    driver.type(QStringLiteral("ePWK_EMAIL"),
                QStringLiteral("berszamfejtes.kapcsolattarto@arvizturo-kft.hu"));
    testsupport::saveWindowSample(window, QStringLiteral("TfTelepmnyp"));
    driver.press(QStringLiteral("btnOk1"));

    EXPECT_EQ(stored(QStringLiteral("PWK_SZEM")), QStringLiteral("Kovács Éva"));
    EXPECT_EQ(stored(QStringLiteral("PWK_TEL")), QStringLiteral("361234"));
    EXPECT_EQ(stored(QStringLiteral("PWCIMAJTO")), QStringLiteral("3/a"));
    EXPECT_EQ(stored(QStringLiteral("PWTEAOR")), QStringLiteral("6920"));
    // The row count is checked because stored() would give an empty string for an empty row as
    // well.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_puy WHERE nev = 'PWLCIMV'")), 0);

    TfTelepmnyp again(windowContext());
    again.Init();
    // The place typed in the first window is lost, while the contact name, whose row exists, comes
    // back.
    EXPECT_EQ(WindowDriver(again).text(QStringLiteral("ePWLCIMV")), QString());
    EXPECT_EQ(WindowDriver(again).text(QStringLiteral("ePWK_SZEM")), QStringLiteral("Kovács Éva"));
}

} // namespace
