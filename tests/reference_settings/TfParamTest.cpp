/*
 * Drives the parameters window through its widgets and reads the settings back from the instance
 * database, so a test covers what the keys do to a field, when saving is possible and what a save
 * writes. Stored values go in before open() or Init(), because that is when the fields are filled.
 * A save leaves the window open, which lets one test save several times in a row. One test needs
 * no window and compares the parameter table with the keys that each page saves.
 */
#include "reference/settings/TfParam.h"

#include "core/ui/OpenForms.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reference/settings/ProgramParameters.h"
#include "tests/reference_settings/SettingsWindowFixture.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::SchemaDatabase;
using testsupport::WindowDriver;

namespace {

class TfParamTest : public testsupport::SettingsWindowFixture<TfParam> {
protected:
    // Input fields are named "e" followed by the settings key, so a test can address a field by
    // its key.
    QLineEdit& edit(const QString& key) const { return driver->get<QLineEdit>(QStringLiteral("e") + key); }
    QTabWidget& pages() const { return driver->get<QTabWidget>(QStringLiteral("PageControl1")); }
    bool okEnabled() const { return driver->get<QPushButton>(QStringLiteral("bRendben")).isEnabled(); }
    // Sends real key events, so the window's filtering and capitalising take part; setText() would
    // go past the key handling. The keys are added to the text already there, so a filled field
    // has to be cleared first.
    void typeKeys(const QString& key, const QString& keys)
    {
        QLineEdit& field = edit(key);
        field.setFocus();
        QTest::keyClicks(&field, keys);
    }
};

// Every key that a page stores is a parameter of that page, and every parameter is stored by its page.
TEST(ProgramParameterTable, SavedKeysAndFieldsMatchPageByPage)
{
    // Collected over all pages, so a key that a second page saves as well is caught when that page
    // is reached.
    QSet<QString> saved;
    for (int page = 0; page < programparameters::pageNames().size(); ++page) {
        for (const QString& key : programparameters::savedKeys(page)) {
            EXPECT_EQ(programparameters::parameter(key).page, page) << key.toStdString();
            EXPECT_FALSE(saved.contains(key)) << key.toStdString();
            saved.insert(key);
        }
    }
    for (const programparameters::Parameter& p : programparameters::parameters()) {
        EXPECT_TRUE(saved.contains(p.key)) << p.key.toStdString();
        // A parameter may sit directly on its page with an empty tab name; otherwise the tab has
        // to exist on that same page.
        EXPECT_TRUE(p.tab.isEmpty() || programparameters::tabNames(p.page).contains(p.tab))
            << p.key.toStdString();
    }
    // The set holds each key once while the parameter list would count a repeated key twice, so
    // equal sizes rule out duplicates in the list.
    EXPECT_EQ(saved.size(), programparameters::parameters().size());
    // A stored 7 falls back to the first format, and a blank before the digit does no harm.
    EXPECT_EQ(programparameters::formatIndex(QStringLiteral("7")), 0);
    EXPECT_EQ(programparameters::formatIndex(QStringLiteral(" 3")), 3);
}

TEST_F(TfParamTest, AutomaticNumberingStartsFromOneAndKeepsTheStartWhenOff)
{
    // A lower-case i in the store does not count as I: the window shows N and does not treat this
    // as a change to be saved.
    store(QStringLiteral("PWAUTOT"), QStringLiteral("i"));
    store(QStringLiteral("PWAUTOTTOL"), QStringLiteral("250"));
    open();
    EXPECT_EQ(OpenFormCount(), 1);
    EXPECT_EQ(edit(QStringLiteral("PWAUTOT")).text(), QStringLiteral("N"));
    EXPECT_FALSE(okEnabled());

    // Typed letters become capitals.
    edit(QStringLiteral("PWAUTOT")).clear();
    typeKeys(QStringLiteral("PWAUTOT"), QStringLiteral("i"));
    EXPECT_EQ(edit(QStringLiteral("PWAUTOT")).text(), QStringLiteral("I"));
    EXPECT_TRUE(okEnabled());
    // With numbering on, a blank start is replaced by 1, both in the store and in the field.
    edit(QStringLiteral("PWAUTOTTOL")).setText(QStringLiteral("  "));
    driver->press(QStringLiteral("bRendben"));
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWAUTOTTOL")), QStringLiteral("1"));
    EXPECT_EQ(edit(QStringLiteral("PWAUTOTTOL")).text(), QStringLiteral("1"));
    EXPECT_FALSE(okEnabled());
    EXPECT_TRUE(window->isVisible());

    edit(QStringLiteral("PWAUTOT")).clear();
    typeKeys(QStringLiteral("PWAUTOT"), QStringLiteral("N"));
    // With numbering off, the typed 77 is not written, so the 1 of the previous save has to
    // remain.
    edit(QStringLiteral("PWAUTOTTOL")).setText(QStringLiteral("77"));
    driver->press(QStringLiteral("bRendben"));
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWAUTOT")), QStringLiteral("N"));
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWAUTOTTOL")), QStringLiteral("1"));
}

TEST_F(TfParamTest, AChangeKeepsTheTopPageUntilSaved)
{
    open();
    // A page without changes can be left freely. The rest of the test works on page 1, hence the
    // assertion that stops it here.
    pages().setCurrentIndex(1);
    ASSERT_EQ(pages().currentIndex(), 1);
    driver->press(QStringLiteral("cbPWLI_IDO_42"));
    EXPECT_TRUE(okEnabled());
    // The page has an unsaved change, so the switch to page 2 is undone and page 1 stays on top.
    pages().setCurrentIndex(2);
    EXPECT_EQ(pages().currentIndex(), 1);
    // A refused key still marks the page changed.
    driver->press(QStringLiteral("bRendben"));
    typeKeys(QStringLiteral("PWLI_ELSZCA"), QStringLiteral("x"));
    EXPECT_EQ(edit(QStringLiteral("PWLI_ELSZCA")).text(), QString());
    EXPECT_TRUE(okEnabled());
    // The refused key enabled saving again, so one more save is needed before the page can be
    // left.
    driver->press(QStringLiteral("bRendben"));
    pages().setCurrentIndex(2);
    EXPECT_EQ(pages().currentIndex(), 2);
}

TEST_F(TfParamTest, ListsPageStoresChoicesWithTheirTypesAndLengths)
{
    store(QStringLiteral("PWLI_BANK_KODLAP"), QStringLiteral("852"));
    // A format number outside the list; the combo box shows its first entry instead of none.
    store(QStringLiteral("PWLI_BANK_FAJLFORMA"), QStringLiteral("9"));
    store(QStringLiteral("PWLI_IDO_11"), QStringLiteral("I"));
    open();
    EXPECT_TRUE(driver->get<QRadioButton>(QStringLiteral("rb852")).isChecked());
    EXPECT_FALSE(driver->get<QGroupBox>(QStringLiteral("RadioGroup1")).isVisibleTo(window.get()));
    EXPECT_EQ(driver->get<QComboBox>(QStringLiteral("cbFormatum")).currentIndex(), 0);
    EXPECT_TRUE(driver->get<QCheckBox>(QStringLiteral("cbPWLI_IDO_11")).isChecked());

    pages().setCurrentIndex(1);
    typeKeys(QStringLiteral("PWLI_SZULINAP_SZOVEG"), QStringLiteral("B"));
    edit(QStringLiteral("PWLI_SZULINAP_SZOVEG")).setText(QStringLiteral("Boldog születésnapot, Őrsi Ödön!"));
    typeKeys(QStringLiteral("PWLI_BANK_JOGCIM"), QStringLiteral("mun"));
    driver->get<QComboBox>(QStringLiteral("cbFormatum")).setCurrentIndex(3);
    // The letter is dropped on typing, so 12a00 is stored as 1200.
    typeKeys(QStringLiteral("PWSZOCHO_TURES"), QStringLiteral("12a00"));
    driver->press(QStringLiteral("bRendben"));

    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWLI_SZULINAP_SZOVEG")),
              QStringLiteral("Boldog születésnapot, Őrsi Ödön!"));
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWLI_BANK_JOGCIM")), QStringLiteral("MUN"));
    // The position in the combo box is itself the stored value.
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWLI_BANK_FAJLFORMA")), QStringLiteral("3"));
    // The hidden code-page choice is stored all the same.
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWLI_BANK_KODLAP")), QStringLiteral("852"));
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWLI_BANK_KODKONVERZ")), QStringLiteral("N"));
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWLI_IDO_11")), QStringLiteral("I"));
    // The test never touches this check box; saving the page writes an N for it all the same.
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWLI_IDO_71")), QStringLiteral("N"));
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWSZOCHO_TURES")), QStringLiteral("1200"));
    // Type and length are read from the table because GetSetting() gives back just the value.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT tipus FROM zrk_puy WHERE nev = 'PWSZOCHO_TURES'")).toString(),
        QStringLiteral("N"));
    // No text was typed here, so 45 is the length laid down for the parameter and not that of a
    // value.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT hossz FROM zrk_puy WHERE nev = 'PWLI_UZENET_SZOVEG'")).toInt(),
        45);
    // Nothing of the other pages.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_puy WHERE nev = 'PWHOZARIDOT'")), 0);

    // Brings the tab with the code-page controls to the front; the group appears once conversion
    // is switched on.
    driver->get<QTabWidget>(QStringLiteral("PageControl3")).setCurrentIndex(2);
    driver->press(QStringLiteral("cbKodkonverzio"));
    EXPECT_TRUE(driver->isShown(QStringLiteral("RadioGroup1")));
    driver->press(QStringLiteral("rb1250"));
    driver->press(QStringLiteral("bRendben"));
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWLI_BANK_KODLAP")), QStringLiteral("1250"));
}

TEST_F(TfParamTest, CopyNeedsStoredNamesAndSaysWhenNothingWasCopied)
{
    // Without stored database names the copy cannot be started.
    open();
    EXPECT_FALSE(driver->get<QPushButton>(QStringLiteral("bMasolastIndit")).isEnabled());
    window->close();

    // Has to live until the end of the test, since the copy connects to this database by its name.
    SchemaDatabase test(SchemaDatabase::Kind::Instance, QStringLiteral("zt"));
    commonSql(QStringLiteral(
                  "INSERT INTO zrk_peldany (id, pld, fiznev) VALUES (1, 'Éles', '%1'), (2, 'Teszt', '%2')")
                  .arg(instance->name(), test.name()));
    store(QStringLiteral("PWNAPEV"), QStringLiteral("2024"));
    store(QStringLiteral("PWTESZTBEMASOL_MIBOL"), instance->name());
    store(QStringLiteral("PWTESZTBEMASOL_MIBE"), test.name());
    // The same window object is filled afresh, now with the names stored above.
    window->Init();
    driver->show();
    pages().setCurrentIndex(5);
    driver->get<QTabWidget>(QStringLiteral("PageControl7")).setCurrentIndex(3);
    EXPECT_TRUE(driver->get<QPushButton>(QStringLiteral("bMasolastIndit")).isEnabled());

    // "Nem" stops before anything runs.
    driver->press(QStringLiteral("bMasolastIndit"));
    EXPECT_EQ(driver->text(QStringLiteral("lMasolas")), QString());

    // The press before had no prepared answer and so counted as a No.
    dialogs.answerYes();
    driver->press(QStringLiteral("bMasolastIndit"));
    EXPECT_EQ(driver->text(QStringLiteral("lMasolas")), TfParam::copyDone);
    // last() must not be called on an empty list, so the test stops here if no message came.
    ASSERT_FALSE(dialogs.shown().isEmpty());
    // The test puts no rows of 2024 into either database, so the copy runs through and still
    // reports that nothing was copied.
    EXPECT_EQ(dialogs.shown().last().text, TfParam::nothingCopied);

    // The same name twice is refused with a message; the label keeps its text.
    edit(QStringLiteral("PWTESZTBEMASOL_MIBE")).setText(instance->name());
    dialogs.answerYes();
    driver->press(QStringLiteral("bMasolastIndit"));
    // No save was pressed after the name was changed, so the copy goes by the text in the field
    // and not by the stored name.
    EXPECT_EQ(dialogs.shown().last().text,
              QStringLiteral("Az éles és a fogadó adatbázis nem lehet ugyanaz!"));
}

} // namespace
