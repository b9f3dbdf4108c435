// The address, contribution and qualification pages of the person record saving through their hooks,
// the postcode lookups and the address dialog, driven through the named controls.
#include "../personnel_record/PersonRows.h"

#include "core/ui/OpenForms.h"
#include "personnel/procedures/PersonnelProcedures.h"
#include "personnel/record/NamedFields.h"
#include "personnel/record/TfSzt1.h"
#include "personnel/saves/AddressSave.h"
#include "personnel/saves/ContributionSave.h"
#include "personnel/saves/PersonContacts.h"
#include "personnel/saves/RecordSaveHooks.h"
#include "personnel/saves/TaxSave.h"
#include "platform/data/NumberText.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class PersonPagesTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        database::registerPersonnelProcedures(procedures); // the record's checks
        ResetOpenForms();
        personrows::insertStaff(dm().adoPeldany);
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (900, 'S1', 1, 'Munkaviszony'), "
            "(901, 'S2', 0, 'Aktív állományú'), (902, 'S3', 1, 'Havibér'), (903, 'S4', 1, 'Férfi'), "
            "(904, 'S5', 1, 'Összevont'), (905, 'S6', 1, 'Igen'), (906, 'BA', 1, 'OTP Bank Nyrt.')"));
        // The month row and the two settings below belong together: the settings put the window on
        // March 2024, and the contribution page saves into the row of that month. They have to be
        // stored before the window is created and initialised.
        instanceSql(QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, dio, dej_s) VALUES "
                                   "(1, 2024, 3, 'NNNNNNNN', 7)"));
        dm().StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("N"), QStringLiteral("2024"), 4);
        dm().StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("N"), QStringLiteral("3"), 2);
        window = std::make_unique<TfSzt1>(windowContext());
        // The hooks connect the pages to their save code, so this comes before the window is
        // initialised and before any OK button is pressed.
        ConnectRecordSaves(*window, windowContext());
        ASSERT_TRUE(window->Init());
        driver = std::make_unique<testsupport::WindowDriver>(*window);
        driver->show();
        ASSERT_EQ(window->personId(), 1);
    }
    void TearDown() override
    {
        // The driver works on the window and goes first. The window works on the session's data
        // and has to be gone before the session is closed.
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    void showPage(int page) { driver->get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(page); }
    // The OK buttons are named by the number of their page, as are the btnMegsem buttons used
    // below. A change to the values of SavePage has to be matched by the names of the controls.
    static QString ok(TfSzt1::SavePage page)
    {
        return QStringLiteral("btnOk") + QString::number(static_cast<int>(page));
    }
    QString text(const QString& sql) { return instanceValue(sql).toString().trimmed(); }

    platform::ScriptedDialogs dialogs;
    // The override refers to dialogs and is declared after it. Members are destroyed in reverse
    // order, so it ends before the object it points to.
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TfSzt1> window;
    std::unique_ptr<testsupport::WindowDriver> driver;
};

TEST_F(PersonPagesTest, AddressPageWritesAShortGivenNameTheContactsAndWarnsOfANameChange)
{
    showPage(EditState::AddressPage);
    // Three characters are enough for a name part. The full name is left alone, so the save runs
    // without the warning.
    driver->type(QStringLiteral("e2Nev_Ker1"), QStringLiteral("Ida"));
    driver->type(QStringLiteral("eTel1"), QStringLiteral("+36 30 111 2222"));
    driver->press(ok(TfSzt1::SavePage::Address));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(window->editState().isEditing());
    EXPECT_EQ(text(QStringLiteral("SELECT nev_ker1 FROM zrk_kszt WHERE szem_id = 1")), QStringLiteral("Ida"));
    // The page shows the number again after the save has ended the editing.
    EXPECT_EQ(driver->text(QStringLiteral("eTel1")), QStringLiteral("+36 30 111 2222"));

    driver->type(QStringLiteral("e2Nev"), QStringLiteral("Zöld-Kiss Ida"));
    driver->press(ok(TfSzt1::SavePage::Address));
    // The warning informs and does not block: the new name is in the table after the same press of
    // OK.
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Figyelem név változás: >>Zöld Ágnes<<   -->   >>Zöld-Kiss Ida<<")});
    EXPECT_EQ(text(QStringLiteral("SELECT nev FROM zrk_kszt WHERE szem_id = 1")),
              QStringLiteral("Zöld-Kiss Ida"));
}

TEST_F(PersonPagesTest, APostcodeFillsItsCityAndTheDialogWritesTheFullAddress)
{
    driver->type(QStringLiteral("eSzulhirsz"), QStringLiteral("4024"));
    EXPECT_EQ(driver->text(QStringLiteral("eSzulh")), QStringLiteral("Debrecen"));
    // Cancel drops the typed postcode and ends the editing on this page before the test moves on
    // to another.
    driver->press(QStringLiteral("btnMegsem") +
                  QString::number(static_cast<int>(TfSzt1::SavePage::Employment)));

    showPage(EditState::AddressPage);
    driver->type(QStringLiteral("eAcimi"), QStringLiteral("1051"));
    EXPECT_EQ(driver->text(QStringLiteral("eAcimv")), QStringLiteral("Budapest"));
    driver->type(QStringLiteral("eAcimi"), QStringLiteral("6720"));
    EXPECT_EQ(driver->text(QStringLiteral("eAcimv")), QStringLiteral("Szeged"));
    // No city is known for this postcode, and the field is emptied. Szeged from the lookup before
    // must not stay beside a postcode it does not belong to.
    driver->type(QStringLiteral("eAcimi"), QStringLiteral("6799"));
    EXPECT_EQ(driver->text(QStringLiteral("eAcimv")), QString());
    driver->press(QStringLiteral("btnMegsem") + QString::number(static_cast<int>(TfSzt1::SavePage::Address)));

    QString title;
    // The handler is set before the button is pressed, because the press does not return until the
    // modal dialog has closed. The title is copied out for the same reason: the dialog is gone
    // when it is checked.
    testsupport::whenModalOpens([&title](QWidget& modal) {
        testsupport::WindowDriver dialog(modal);
        title = dialog.text(QStringLiteral("lCim"));
        dialog.type(QStringLiteral("eIrsz"), QStringLiteral("9021"));
        EXPECT_EQ(dialog.text(QStringLiteral("eVaros")), QStringLiteral("Győr"));
        dialog.type(QStringLiteral("eUtca"), QStringLiteral("Árpád"));
        dialog.type(QStringLiteral("eJelleg"), QStringLiteral("út"));
        dialog.type(QStringLiteral("eHazszam"), QStringLiteral("12."));
        dialog.press(QStringLiteral("btnOk"));
    });
    driver->press(QStringLiteral("bLcim"));
    EXPECT_EQ(title, QStringLiteral("Levelezési cím"));
    EXPECT_EQ(text(QStringLiteral("SELECT varos FROM zrk_cim WHERE szem_id = 1 AND tipus = 'LE'")),
              QStringLiteral("Győr"));
    // The person is read again: the page shows the new summary.
    EXPECT_EQ(driver->text(QStringLiteral("eLcimi")), QStringLiteral("9021"));
    // The summary is put together from the three fields typed in the dialog: street name, kind of
    // street and house number, with blanks between them.
    EXPECT_EQ(driver->text(QStringLiteral("eLcimu")), QStringLiteral("Árpád út 12."));
}

TEST_F(PersonPagesTest, AQualificationNeedsEveryFieldAndIsThenStored)
{
    showPage(EditState::LabourPage);
    driver->press(QStringLiteral("bFelvitelszakk"));
    driver->type(QStringLiteral("eSzakkepesites"), QStringLiteral("Mérlegképes könyvelő"));
    driver->type(QStringLiteral("eOkiratSzam"), QStringLiteral("MK-2019/334"));
    // The institution is still empty, so the save is refused with the message. The page stays in
    // editing with what was typed, and filling in the one missing field is enough for the second
    // try.
    driver->press(ok(TfSzt1::SavePage::Qualifications));
    EXPECT_EQ(dialogs.messages(), QStringList{PersonContacts::requiredMessage});
    EXPECT_TRUE(window->editState().isEditing());

    driver->type(QStringLiteral("eIntezmeny"), QStringLiteral("Számviteli Főiskola"));
    driver->press(ok(TfSzt1::SavePage::Qualifications));
    EXPECT_FALSE(window->editState().isEditing());
    // The expected text shows which column holds what: kodch2 the qualification, kodhc2 the
    // institution and kodch the document number.
    EXPECT_EQ(text(QStringLiteral("SELECT kodch2 || '|' || kodhc2 || '|' || kodch FROM zrk_kszt3 "
                                  "WHERE tipus = 'VK'")),
              QStringLiteral("Mérlegképes könyvelő|Számviteli Főiskola|MK-2019/334"));
    EXPECT_EQ(driver->get<QTableWidget>(QStringLiteral("dbgSzakkepzettseg")).rowCount(), 1);

    // Modifying the selected row updates it; the address page's slot shows it.
    driver->press(QStringLiteral("bModositszakk"));
    driver->type(QStringLiteral("eOkiratSzam"), QStringLiteral("MK-2020/1"));
    driver->press(ok(TfSzt1::SavePage::Qualifications));
    // The count is still 1, which proves that the change went to the selected row and did not add
    // another.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt3 WHERE tipus = 'VK'")), 1);
    EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("eOkiratSzam1"))->text(),
              QStringLiteral("MK-2020/1"));
}

TEST_F(PersonPagesTest, ContributionPageWritesTheMonthRow)
{
    showPage(EditState::ContributionPage);
    // Typed with a decimal comma, the rate is stored as 13.5, and after the save the field shows
    // it with a point.
    driver->type(QStringLiteral("eMnj_s"), QStringLiteral("13,5"));
    // Pressing the box ticks it, which is stored as 'I'.
    driver->press(QStringLiteral("cbJfizmin"));
    driver->press(ok(TfSzt1::SavePage::Contribution));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(platform::PlainNumberText(instanceValue(QStringLiteral("SELECT mnj_s FROM zrk_kszt2"))),
              QStringLiteral("13.5"));
    EXPECT_EQ(text(QStringLiteral("SELECT jfizmin FROM zrk_kszt2")), QStringLiteral("I"));
    EXPECT_EQ(driver->text(QStringLiteral("eMnj_s")), QStringLiteral("13.5"));
}

// The window fills a page's values from the loaded person; a save takes them with the record's person
// id, and the reload shows what it stored.
TEST_F(PersonPagesTest, ASaveTakesThePagesValuesFromTheWindow)
{
    TaxPage page = window->taxValues();
    EXPECT_EQ(page.taxId, QStringLiteral("8111111111"));
    EXPECT_EQ(window->contributionValues().taj, QStringLiteral("111111111"));
    EXPECT_EQ(window->addressValues().headerName, QStringLiteral("Zöld Ágnes"));

    // The page was read from the window as a copy, so these changes stay in the struct and do not
    // show in the controls.
    page.familyAllowance = QStringLiteral("20000");
    page.lastRegularIncome = QStringLiteral("250000");
    page.taxId = QStringLiteral("8111111112");
    // The save is called directly, with ids from the session's own source, and takes person, year
    // and month from the window so that it meets the same month row as the page.
    const QStringList failures = TaxSave(
                                     dm().adoPeldany, [this] { return dm().NextId(); }, QStringLiteral("7"))
                                     .save(window->personId(), window->year(), window->month(), page);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT k_gyerek FROM zrk_kszt2 WHERE szem_id = 1")).toDouble(),
              20000.0);
    EXPECT_EQ(text(QStringLiteral("SELECT adosz FROM zrk_kszt WHERE szem_id = 1")),
              QStringLiteral("8111111112"));

    // The save went past the window, which still holds the old values. The person has to be loaded
    // again before the stored ones can appear.
    window->ReloadPerson();
    const TaxPage shown = window->taxValues();
    // Compared as a number because the text may be formatted differently from what was saved.
    EXPECT_EQ(shown.familyAllowance.toDouble(), 20000.0);
    EXPECT_EQ(shown.lastRegularIncome.toDouble(), 250000.0);
    EXPECT_EQ(shown.taxId, QStringLiteral("8111111112"));
    EXPECT_EQ(driver->text(QStringLiteral("eAdosz")), QStringLiteral("8111111112"));
}

// A control asked for by a name that the window does not have is a fault, not an empty value.
TEST_F(PersonPagesTest, AnUnknownControlNameFailsLoudly)
{
    // The driver and the namedfields helpers throw different types: WindowDriverError from the
    // driver, std::logic_error from the helpers. A misspelt control name therefore stops a test at
    // once and cannot pass as an empty field.
    EXPECT_THROW(driver->type(QStringLiteral("eJogcimElokeszites"), QStringLiteral("1")),
                 testsupport::WindowDriverError);
    EXPECT_THROW(driver->text(QStringLiteral("eJogcimElokeszites")), testsupport::WindowDriverError);
    EXPECT_THROW(namedfields::child<QLineEdit>(*window, QStringLiteral("eJogcimElokeszites")),
                 std::logic_error);
    EXPECT_THROW(namedfields::lineText(*window, QStringLiteral("eNev_Nincs")), std::logic_error);
}

} // namespace
