// The person record's membership, preset, entry-sheet and other-data pages and its field rules, driven
// through the named controls of the window with the pages connected as the program connects them.
#include "../personnel_record/PersonRows.h"

#include "core/ui/OpenForms.h"
#include "personnel/fields/FieldRules.h"
#include "personnel/fields/ValueSet.h"
#include "personnel/presets/PresetPageHooks.h"
#include "personnel/procedures/PersonnelProcedures.h"
#include "personnel/record/TfSzt1.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Operates the person window by its control names and compares the screen with the database
// afterwards. SetUp fills the lookup tables and settings first, then builds the window, connects
// the field rules and preset pages, and calls Init before a driver takes over. Tests select a
// page, press, type or pick through the driver, and save with the OK button whose number belongs
// to that page. Some controls write at once without OK, and the tests tell the two kinds apart by
// reading the row right after the click. Messages are collected by scripted dialogs, so a refusal
// can be checked as text.
class RecordPagesTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        ResetOpenForms();
        database::registerPersonnelProcedures(procedures);
        personrows::insertStaff(dm().adoPeldany);
        // Nine positions, counted from 1, that several tests change singly. Position 4 is the ad
        // hoc family choice, 7 the frame button and 9 the fixed-term box; an expected string such
        // as "1NN2NKINI" differs from this one in the position under test.
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET dio = '1NN0NKINI' WHERE szem_id = 1"));
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (900, 'S1', 1, 'Munkaviszony'), "
            "(901, 'S2', 0, 'Aktív állományú'), (902, 'S3', 1, 'Havibér'), (903, 'S4', 1, 'Férfi'), "
            "(904, 'S5', 1, 'Összevont'), (905, 'S6', 1, 'Igen'), (906, 'BA', 1, 'OTP Bank Nyrt.')"));
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kod (id, tipus, kodch, nev) VALUES (910, 'OR', 'HU', 'Magyarország')"));
        // Twelve staff categories: the first and the twelfth open fields of the other-data page.
        for (int kod = 1; kod < 12; ++kod)
            instanceSql(
                QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (%1, 'S2', %2, '%3')")
                    .arg(920 + kod)
                    .arg(kod)
                    .arg(kod == 11 ? QStringLiteral("Egyszerűsített foglalkoztatott")
                                   : QStringLiteral("Állomány %1").arg(kod)));
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_ptar (penztar, nev) VALUES ('12', 'Hajnal Önkéntes Nyugdíjpénztár')"));
        instanceSql(
            QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, kezeles) VALUES (1200, 'Műszakpótlék', 30)"));
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kszt2 (szem_id, ev, honap, dio) VALUES (1, 2024, 3, 'INNNNNNN')"));
        // Year 2024 and month 3 are stored before the window exists. The hand-over test relies on
        // them when it expects its item in March.
        dm().StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("N"), QStringLiteral("2024"), 4);
        dm().StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("N"), QStringLiteral("3"), 2);
        window = std::make_unique<TfSzt1>(windowContext());
        // Rules and page handlers are connected before Init, so they are in place for whatever
        // Init loads and shows.
        ConnectFieldRules(*window, windowContext());
        ConnectPresetPages(*window, windowContext());
        // A fatal assertion, so no driver is made for a window that did not initialise.
        ASSERT_TRUE(window->Init());
        driver = std::make_unique<testsupport::WindowDriver>(*window);
        driver->show();
    }
    void TearDown() override
    {
        // The driver was built on the window and the window on the fixture's context, so they go
        // in that order, before the base class takes its own parts down.
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    void page(int index) { driver->get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(index); }
    QString ok(TfSzt1::SavePage p) const
    {
        // The OK buttons are named by the numeric value of the page, and the cancel buttons use
        // the same number after "btnMegsem". Changing the SavePage values without renaming the
        // buttons would break these lookups.
        return QStringLiteral("btnOk") + QString::number(static_cast<int>(p));
    }
    // Clicks a control with the mouse; pickAction runs on the pick list the click opens.
    void clickAndPick(const QString& name, const std::function<void(testsupport::WindowDriver&)>& pickAction)
    {
        // Registered before the click, because the click does not return until the modal list has
        // closed. The action therefore has to close the list itself, with bOK or bMegsem.
        // Capturing pickAction by reference works since it runs while this call is still active.
        testsupport::whenModalOpens([&](QWidget& list) {
            EXPECT_EQ(list.objectName(), QStringLiteral("TfAltszur"));
            testsupport::WindowDriver pick(list);
            pickAction(pick);
        });
        QTest::mouseClick(&driver->get<QWidget>(name), Qt::LeftButton);
    }
    QString dio()
    {
        // Reads the stored row, not the window, so a test sees whether a click has already been
        // written.
        return instanceValue(QStringLiteral("SELECT dio FROM zrk_kszt WHERE szem_id = 1")).toString();
    }

    // Declared ahead of the override that refers to it and ahead of the window. Members are
    // destroyed in reverse order, so the window and the override are gone before the dialogs are.
    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TfSzt1> window;
    std::unique_ptr<testsupport::WindowDriver> driver;
};

TEST_F(RecordPagesTest, MembershipsAreAddedOnlyWithAKindAndDeletedOneByOne)
{
    page(EditState::MembershipPage);
    driver->press(QStringLiteral("bFelviteltag"));
    driver->pick(QStringLiteral("cbTagTipus"), QStringLiteral("Nincs"));
    // Saving with "Nincs" ends the editing like a normal save, but leaves the table empty.
    driver->press(ok(TfSzt1::SavePage::Membership));
    EXPECT_FALSE(window->editState().isEditing());
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_ptag")), 0);

    // Two memberships that differ in their start date alone. The fund is not picked, as the setup
    // offers a single one, and the grid shows its name below.
    for (const QString& from : {QStringLiteral("2019.01.01"), QStringLiteral("2023.01.01")}) {
        driver->press(QStringLiteral("bFelviteltag"));
        driver->pick(QStringLiteral("cbTagTipus"), QStringLiteral("Önkéntes"));
        driver->type(QStringLiteral("eTagBelep"), from);
        driver->type(QStringLiteral("eTagKod"), QStringLiteral("HA-991"));
        driver->press(ok(TfSzt1::SavePage::Membership));
    }
    auto& grid = driver->get<QTableWidget>(QStringLiteral("dbgTagsag"));
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.item(0, 0)->text(), QStringLiteral("Hajnal Önkéntes Nyugdíjpénztár"));
    EXPECT_EQ(driver->text(QStringLiteral("eTagKod")), QStringLiteral("HA-991"));
    testsupport::saveWindowSample(*window, QStringLiteral("TfSzt1_Tagsag"));

    // Deleting takes two steps: the delete button for the selected row, then the page's OK. One of
    // the two look-alike rows must survive.
    grid.setCurrentCell(1, 0);
    driver->press(QStringLiteral("bTorlestag"));
    driver->press(ok(TfSzt1::SavePage::Membership));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_ptag")), 1);
    EXPECT_EQ(grid.rowCount(), 1);
}

// A membership's dates and numbers are stored as typed or refused naming the field; nothing is stored
// empty or as 0 in their place.
TEST_F(RecordPagesTest, AMembershipDateOrNumberThatCannotBeReadIsRefusedNamingTheField)
{
    struct Case {
        const char* field;
        const char* typed;
        const char* refusal; // empty: stored
    };
    // Covers a zero date, a day February does not have, letters, a comma used twice, and an
    // exponent. The last two are accepted: a decimal comma in "4,5", and a blank between thousands
    // in "1 500".
    const Case cases[] = {
        {"eTagBelep", "0000.00.00", "A(z) „Kezdete” mezőben nem dátum áll: „0000.00.00”."},
        {"eTagKilep", "2024.02.30", "A(z) „Vége” mezőben nem dátum áll: „2024.02.30”."},
        {"eTagOsszeg", "abc", "A(z) „Összeg” mezőbe csak szám írható, de ez áll benne: „abc”."},
        {"eTagOsszeg", "1,500,000", "A(z) „Összeg” mezőbe csak szám írható, de ez áll benne: „1,500,000”."},
        {"eTagOsszeg", "1e18", "A(z) „Összeg” mezőbe csak szám írható, de ez áll benne: „1e18”."},
        {"eTagSzazalek", "4,5", ""},
        {"eTagOsszeg", "1 500", ""},
    };
    page(EditState::MembershipPage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Clears what an accepted case stored, so the count of 1 further down always speaks of the
        // current case. The messages are cleared for the same reason.
        instanceSql(QStringLiteral("DELETE FROM zrk_ptag"));
        dialogs.clear();
        driver->press(QStringLiteral("bFelviteltag"));
        driver->pick(QStringLiteral("cbTagTipus"), QStringLiteral("Önkéntes"));
        // A valid start goes in first, so the field of the case is the one thing that can be
        // refused. For the first case the next line overwrites this date.
        driver->type(QStringLiteral("eTagBelep"), QStringLiteral("2023.01.01"));
        driver->type(QString::fromLatin1(c.field), QString::fromUtf8(c.typed));
        // The field must keep the text as typed; otherwise the refusal could not quote it.
        EXPECT_EQ(driver->text(QString::fromLatin1(c.field)), QString::fromUtf8(c.typed));
        driver->press(ok(TfSzt1::SavePage::Membership));
        if (*c.refusal) {
            // Fatal on purpose, since the next check takes the first message of the list. That
            // check compares the beginning, so the dialog may add more text after the refusal.
            ASSERT_EQ(dialogs.messages().size(), 1);
            EXPECT_TRUE(dialogs.messages().first().startsWith(QString::fromUtf8(c.refusal)))
                << dialogs.messages().first().toStdString();
            EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_ptag")), 0);
            // A refused save does not finish the edit, so it is cancelled before the next case
            // starts a new row.
            driver->press(QStringLiteral("btnMegsem") +
                          QString::number(static_cast<int>(TfSzt1::SavePage::Membership)));
        } else {
            EXPECT_TRUE(dialogs.messages().isEmpty())
                << dialogs.messages().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_ptag")), 1);
        }
    }
    // The row of the last case is still there: "1 500" has become 1500.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT osszeg FROM zrk_ptag")).toDouble(), 1500);
}

TEST_F(RecordPagesTest, PresetElementWithMonthFlagsIsStoredAndHandedOver)
{
    page(EditState::PresetPage);
    driver->press(QStringLiteral("bFelvitelelo"));
    EXPECT_EQ(driver->text(QStringLiteral("lJogcimnevElokeszites")), QStringLiteral("Új jogcím"));
    // An unknown code empties the name and locks the OK button, so an element missing from zrk_jt
    // cannot be saved. Typing 1200 next brings the name and lets the save go through.
    driver->type(QStringLiteral("eElJogcim"), QStringLiteral("9999"));
    EXPECT_EQ(driver->text(QStringLiteral("lJogcimnevElokeszites")), QString());
    EXPECT_FALSE(driver->get<QWidget>(ok(TfSzt1::SavePage::Preset)).isEnabled());
    driver->type(QStringLiteral("eElJogcim"), QStringLiteral("1200"));
    EXPECT_EQ(driver->text(QStringLiteral("lJogcimnevElokeszites")), QStringLiteral("Műszakpótlék"));
    driver->type(QStringLiteral("eElOsszeg"), QStringLiteral("15000"));
    // A letter in March sets it and moves on to April; a blank clears it again.
    driver->type(QStringLiteral("eMar"), QStringLiteral("q"));
    EXPECT_EQ(driver->text(QStringLiteral("eMar")), QStringLiteral("X"));
    EXPECT_TRUE(driver->get<QLineEdit>(QStringLiteral("eApr")).hasFocus());
    driver->type(QStringLiteral("eJun"), QStringLiteral("j"));
    driver->type(QStringLiteral("eJun"), QStringLiteral(" "));
    EXPECT_EQ(driver->text(QStringLiteral("eJun")), QStringLiteral(" "));
    testsupport::saveWindowSample(*window, QStringLiteral("TfSzt1_Elokeszites"));
    driver->press(ok(TfSzt1::SavePage::Preset));
    EXPECT_FALSE(window->editState().isEditing());
    // The columns a1 to a12 stand for the months, so March is a3 and June is a6. June was set and
    // cleared again and must be stored as a blank.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT a3 FROM zrk_kjt WHERE szem_id = 1")).toString(),
              QStringLiteral("X"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT a6 FROM zrk_kjt WHERE szem_id = 1")).toString(),
              QStringLiteral(" "));

    // "Minden hónap" then "Rendben" flags all twelve months; the limit stays as it was.
    instanceSql(QStringLiteral("UPDATE zrk_kjt SET keret = 70000"));
    // The limit was changed behind the window's back. Without the reload the page would still hold
    // the old one, and the check for 70000 after the save would prove nothing.
    window->ReloadPerson();
    driver->press(QStringLiteral("bModositelo"));
    driver->press(QStringLiteral("bMindenHonap"));
    driver->press(ok(TfSzt1::SavePage::Preset));
    EXPECT_EQ(instanceCount(
                  QStringLiteral("SELECT COUNT(*) FROM zrk_kjt WHERE a1 = 'X' AND a12 = 'X' AND a6 = 'X'")),
              1);
    // The count helper serves here to read one number: the table has a single row, so the query
    // yields its limit.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT CAST(keret AS INTEGER) FROM zrk_kjt")), 70000);

    // The hand-over to March: one open item, the caption counts the element.
    driver->press(QStringLiteral("bSzamfejtesbe"));
    EXPECT_EQ(driver->text(QStringLiteral("bSzamfejtesbe")), QStringLiteral("1 jogcím"));
    EXPECT_EQ(instanceCount(QStringLiteral(
                  "SELECT COUNT(*) FROM zrk_jogc WHERE szem_id = 1 AND honap = 3 AND jogcim = 1200")),
              1);
    // The next person brings the caption back.
    window->selectListRow(1);
    EXPECT_EQ(driver->text(QStringLiteral("bSzamfejtesbe")), QStringLiteral("Számfejtésbe"));
    // A person without preset elements: nothing happens.
    driver->press(QStringLiteral("bSzamfejtesbe"));
    EXPECT_EQ(driver->text(QStringLiteral("bSzamfejtesbe")), QStringLiteral("Számfejtésbe"));
}

// The fund can be chosen for a new membership and is locked during a modify, while the percent
// stays open. The test goes through new, modify and new again, to show that the lock is lifted and
// not left over from the earlier edit.
TEST_F(RecordPagesTest, FundOfAMembershipIsClosedWhileItIsModified)
{
    page(EditState::MembershipPage);
    auto& fund = driver->get<QComboBox>(QStringLiteral("cbPenztar"));
    driver->press(QStringLiteral("bFelviteltag"));
    EXPECT_TRUE(fund.isEnabled());
    driver->pick(QStringLiteral("cbTagTipus"), QStringLiteral("Önkéntes"));
    driver->press(ok(TfSzt1::SavePage::Membership));

    driver->press(QStringLiteral("bModosittag"));
    EXPECT_FALSE(fund.isEnabled());
    EXPECT_TRUE(driver->get<QWidget>(QStringLiteral("eTagSzazalek")).isEnabled());
    driver->type(QStringLiteral("eTagSzazalek"), QStringLiteral("4"));
    driver->press(ok(TfSzt1::SavePage::Membership));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT CAST(szaz AS INTEGER) FROM zrk_ptag")), 4);
    // A new membership opens the fund again.
    driver->press(QStringLiteral("bFelviteltag"));
    EXPECT_TRUE(fund.isEnabled());
}

TEST_F(RecordPagesTest, PayElementCodeIsPickedFromTheListByFieldOrLabel)
{
    instanceSql(QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, kezeles) VALUES (1300, 'Jutalom', 40)"));
    page(EditState::PresetPage);
    EXPECT_EQ(driver->get<QWidget>(QStringLiteral("eElJogcim")).toolTip(),
              QStringLiteral("A mezőre kattintva listából választhat"));
    driver->press(QStringLiteral("bFelvitelelo"));
    // Builds the action for the pick list. The code is copied into the returned function, so it
    // does not depend on the argument still existing when the list opens.
    const auto choose = [](const QString& code) {
        return [code](testsupport::WindowDriver& pick) {
            auto& grid = pick.get<QAbstractItemView>(QStringLiteral("gAltszur"));
            for (int r = 0; r < grid.model()->rowCount(); ++r) {
                // Trimmed because the list may show the code with padding. If no row matched, the
                // current row would stay selected and OK would take that one, which the checks on
                // the field would then reveal.
                if (grid.model()->index(r, 0).data().toString().trimmed() == code)
                    grid.setCurrentIndex(grid.model()->index(r, 0));
            }
            pick.press(QStringLiteral("bOK"));
        };
    };
    clickAndPick(QStringLiteral("eElJogcim"), choose(QStringLiteral("1300")));
    EXPECT_EQ(driver->text(QStringLiteral("eElJogcim")), QStringLiteral("1300"));
    EXPECT_EQ(driver->text(QStringLiteral("lJogcimnevElokeszites")), QStringLiteral("Jutalom"));
    // A code picked from the list must pass the same check as a typed one and leave OK enabled.
    EXPECT_TRUE(driver->get<QWidget>(ok(TfSzt1::SavePage::Preset)).isEnabled());

    // The label opens the same list; nothing chosen keeps the field's value.
    clickAndPick(QStringLiteral("lElJogcim"),
                 [](testsupport::WindowDriver& pick) { pick.press(QStringLiteral("bMegsem")); });
    EXPECT_EQ(driver->text(QStringLiteral("eElJogcim")), QStringLiteral("1300"));
    clickAndPick(QStringLiteral("lElJogcim"), choose(QStringLiteral("1200")));
    EXPECT_EQ(driver->text(QStringLiteral("lJogcimnevElokeszites")), QStringLiteral("Műszakpótlék"));
    driver->press(ok(TfSzt1::SavePage::Preset));
    // Reads the stored code through the count helper. The two earlier choices were never saved, so
    // the person's one row holds 1200.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT jogcim FROM zrk_kjt WHERE szem_id = 1")), 1200);
}

TEST_F(RecordPagesTest, StaffCategoryOpensTheReturnSheetAndSimplifiedFields)
{
    page(EditState::EmploymentPage);
    auto& category = driver->get<QComboBox>(QStringLiteral("cballom"));
    // Stops the test if the list is short, because the picks below use positions 0, 5 and 11.
    // Those positions equal the codes from the setup.
    ASSERT_EQ(category.count(), 12);
    const auto open = [this](const char* name) {
        return driver->get<QWidget>(QString::fromLatin1(name)).isEnabled();
    };
    // The twelfth category opens both simplified-employment fields and closes eA08_10. Position 5
    // closes all of them, and position 0 opens eA08_10 alone. Passing through 5 shows that neither
    // group stays open from the choice before.
    driver->pick(QStringLiteral("cballom"), category.itemText(11));
    EXPECT_TRUE(window->editState().isEditing());
    EXPECT_FALSE(open("eA08_10"));
    EXPECT_TRUE(open("eEgyszFogl"));
    EXPECT_TRUE(open("eEgyszFogl_G"));
    driver->pick(QStringLiteral("cballom"), category.itemText(5));
    EXPECT_FALSE(open("eA08_10"));
    EXPECT_FALSE(open("eEgyszFogl"));
    driver->pick(QStringLiteral("cballom"), category.itemText(0));
    EXPECT_TRUE(open("eA08_10"));
    EXPECT_FALSE(open("eEgyszFogl_G"));
}

TEST_F(RecordPagesTest, AdHocFamilyChoiceStoresItsPositionUnderItsCaption)
{
    page(EditState::FormsPage);
    // The forms page has tabs of its own: index 2 is the other-data tab, index 1 the entry sheet.
    driver->get<QTabWidget>(QStringLiteral("PageControl2")).setCurrentIndex(2);
    const QString group = QStringLiteral("rgCsk_Esetibe");
    EXPECT_EQ(driver->text(group + QStringLiteral("0")), QStringLiteral("Nem"));
    EXPECT_EQ(driver->text(group + QStringLiteral("1")), QStringLiteral("Csak az adó esetén"));
    EXPECT_EQ(driver->text(group + QStringLiteral("2")), QStringLiteral("Igen"));
    driver->press(group + QStringLiteral("2"));
    // The fourth character goes from 0 to 2 by the click alone, without OK, and to 1 with the next
    // click. The number is the button's position in the group, and the other eight characters must
    // not move.
    EXPECT_EQ(dio(), QStringLiteral("1NN2NKINI"));
    driver->press(group + QStringLiteral("1"));
    EXPECT_EQ(dio(), QStringLiteral("1NN1NKINI"));
    testsupport::saveWindowSample(*window, QStringLiteral("TfSzt1_Egyeb"));
    // A stored 1 loads as "Csak az adó esetén".
    window->ReloadPerson();
    EXPECT_TRUE(driver->get<QRadioButton>(group + QStringLiteral("1")).isChecked());
}

TEST_F(RecordPagesTest, FieldRulesCheckValueSetsAndWriteFlagsAtOnce)
{
    // The allowed values are separated by semicolons and written with decimal commas. Typing 9.50
    // with a point must match 9,50, while 9.40 is not in the set.
    dm().StoreSetting(QStringLiteral("PWDTB_S"), QStringLiteral("C"), QStringLiteral("0,00;9,50"), 100);
    page(EditState::ContributionPage);
    driver->type(QStringLiteral("eDtb_s"), QStringLiteral("9.50"));
    // Moving the focus away is what triggers the check; typing by itself shows no message.
    driver->focus(QStringLiteral("eDep_s"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    driver->type(QStringLiteral("eDtb_s"), QStringLiteral("9.40"));
    driver->focus(QStringLiteral("eDep_s"));
    EXPECT_EQ(dialogs.messages(), QStringList{valueset::refusalMessage(QStringLiteral("0,00;9,50"))});
    // The page is still being edited after the refusal, so it is cancelled before the test moves
    // to another one.
    driver->press(QStringLiteral("btnMegsem") +
                  QString::number(static_cast<int>(TfSzt1::SavePage::Contribution)));

    page(EditState::EmploymentPage);
    auto& fixed = driver->get<QCheckBox>(QStringLiteral("cbHatarozott"));
    fixed.click();
    EXPECT_EQ(fixed.text(), QStringLiteral("Határozatlan időre szóló szerződés"));
    EXPECT_EQ(dio(), QStringLiteral("1NN0NKINN"));
    // The name beside the field follows the typed code. HU is in the setup's list and XX is not,
    // so XX shows the text for an unknown citizenship.
    driver->type(QStringLiteral("eAllamp"), QStringLiteral("XX"));
    EXPECT_EQ(driver->text(QStringLiteral("lAllampNev")), FieldRules::unknownCitizenship);
    driver->type(QStringLiteral("eAllamp"), QStringLiteral("HU"));
    EXPECT_EQ(driver->text(QStringLiteral("lAllampNev")), QStringLiteral("Magyarország"));
}

TEST_F(RecordPagesTest, LeavingTheEkhoFieldTestsTheEmployeesContributionAgainstItsSet)
{
    // The contribution field is hidden since 2013, but its value is still what the set guards.
    dm().StoreSetting(QStringLiteral("PWDEJ_S"), QStringLiteral("C"), QStringLiteral("18,50"), 100);
    page(EditState::FormsPage);
    driver->get<QTabWidget>(QStringLiteral("PageControl2")).setCurrentIndex(2);
    for (const auto& [contribution, refused] :
         {std::pair{QStringLiteral("7"), true}, std::pair{QStringLiteral("18.50"), false}}) {
        // Set directly, because a hidden field cannot receive the focus or typed keys.
        driver->get<QLineEdit>(QStringLiteral("eDej_s")).setText(contribution);
        driver->focus(QStringLiteral("eEkho"));
        // Messages are cleared once the focus is in eEkho, so what is compared afterwards comes
        // from leaving that field and from nothing earlier.
        dialogs.clear();
        driver->focus(QStringLiteral("eJkorkedv_kod"));
        EXPECT_EQ(dialogs.messages(),
                  refused ? QStringList{valueset::refusalMessage(QStringLiteral("18,50"))} : QStringList{})
            << contribution.toStdString();
    }
}

TEST_F(RecordPagesTest, OtherDataSaveKeepsTheFrameMark)
{
    page(EditState::FormsPage);
    driver->get<QTabWidget>(QStringLiteral("PageControl2")).setCurrentIndex(2);
    driver->type(QStringLiteral("eAlkmin2"), QString());
    driver->press(QStringLiteral("bIdoKeret")); // the stored 'I' of position 7 turns to "nem használ"
    EXPECT_EQ(driver->text(QStringLiteral("bIdoKeret")), QStringLiteral("Időkeretet nem használ"));
    driver->press(QStringLiteral("bIdoKeret")); // follows the stored position, not the caption before
    EXPECT_EQ(driver->text(QStringLiteral("bIdoKeret")), QStringLiteral("Időkeretet nem használ"));
    // The button's change reaches the database with this save. Until then position 7 still reads
    // I, which is why both presses above lead to the same caption.
    driver->press(ok(TfSzt1::SavePage::Other));
    EXPECT_FALSE(window->editState().isEditing());
    // Position 6 (the frame's own mark) and position 9 stay; position 7 follows the button.
    EXPECT_EQ(dio(), QStringLiteral("1NN0NKNNI"));
    // eAlkmin2 was emptied before the save, and the column still has to read 1101 afterwards.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT alkmin2 FROM zrk_kszt WHERE szem_id = 1")).toString(),
              QStringLiteral("1101"));
}

TEST_F(RecordPagesTest, EntrySheetRowIsStoredOnceAndItsClosedColumnsAreDisabled)
{
    page(EditState::FormsPage);
    driver->get<QTabWidget>(QStringLiteral("PageControl2")).setCurrentIndex(1);
    auto& grid = driver->get<QTableWidget>(QStringLiteral("dbgBelepo"));
    // Makes sure the third row exists before it is selected. The test inserts no template rows
    // itself, so they must come from the page reading the year.
    ASSERT_GT(grid.rowCount(), 5);
    grid.setCurrentCell(2, 0); // "03.": only column A
    EXPECT_FALSE(driver->get<QLineEdit>(QStringLiteral("eBBelep")).isEnabled());
    EXPECT_EQ(driver->text(QStringLiteral("lAllapotBBelep")), QStringLiteral("Nem választható"));
    EXPECT_EQ(driver->text(QStringLiteral("lAllapotABelep")), QStringLiteral("*"));
    driver->type(QStringLiteral("eABelep"), QStringLiteral("45000"));
    // Typing an amount is enough to start editing; the entry sheet has no separate button for it
    // in this test.
    EXPECT_TRUE(window->editState().isEditing());
    testsupport::saveWindowSample(*window, QStringLiteral("TfSzt1_Belepo"));
    driver->press(ok(TfSzt1::SavePage::EntrySheet));
    EXPECT_EQ(instanceCount(QStringLiteral(
                  "SELECT CAST(osszeg_a AS INTEGER) FROM zrk_belap WHERE szem_id = 1 AND sor = '03.'")),
              45000);
    // The grid is filled again after the save and has to return to the same row. The new amount
    // then shows in its third column, which holds column A.
    EXPECT_EQ(grid.currentRow(), 2);
    EXPECT_EQ(grid.item(2, 2)->text(), QStringLiteral("45000"));
}

TEST_F(RecordPagesTest, OtherPageFieldsFollowTheirValues)
{
    page(EditState::FormsPage);
    driver->get<QTabWidget>(QStringLiteral("PageControl2")).setCurrentIndex(2);
    // The value 98 opens the person field and 5 closes it. The "x" comes while the field is closed
    // and leaves it so.
    driver->type(QStringLiteral("eA08ba"), QStringLiteral("98"));
    EXPECT_TRUE(driver->get<QWidget>(QStringLiteral("eSzemely08_apa")).isEnabled());
    driver->type(QStringLiteral("eSzemely08_apa"), QStringLiteral("20"));
    // The number is set to the right in ten places, eight blanks before "20", followed by the name
    // of that person.
    EXPECT_EQ(driver->text(QStringLiteral("lSzemely08_apaNev")), QStringLiteral("        20 Csonka Béla"));
    driver->type(QStringLiteral("eA08ba"), QStringLiteral("5"));
    EXPECT_FALSE(driver->get<QWidget>(QStringLiteral("eSzemely08_apa")).isEnabled());
    driver->type(QStringLiteral("eA08ba"), QStringLiteral("x")); // no number: nothing changes
    EXPECT_FALSE(driver->get<QWidget>(QStringLiteral("eSzemely08_apa")).isEnabled());

    // The limit lies between 30 and 31: the box is visible at the first value and gone at the
    // second.
    driver->type(QStringLiteral("eAlkmin1"), QStringLiteral("30"));
    EXPECT_TRUE(driver->isShown(QStringLiteral("cbGarBere")));
    driver->type(QStringLiteral("eAlkmin1"), QStringLiteral("31"));
    EXPECT_FALSE(driver->isShown(QStringLiteral("cbGarBere")));
    // A letter field takes I or N; any other key writes N.
    driver->type(QStringLiteral("eRehab"), QStringLiteral("i"));
    EXPECT_EQ(driver->text(QStringLiteral("eRehab")), QStringLiteral("I"));
    driver->type(QStringLiteral("eRehab"), QStringLiteral("q"));
    EXPECT_EQ(driver->text(QStringLiteral("eRehab")), QStringLiteral("N"));
    driver->press(QStringLiteral("btnMegsem") + QString::number(static_cast<int>(TfSzt1::SavePage::Other)));

    page(EditState::EmploymentPage);
    // The full name is put together from its three parts with single blanks as they are typed, so
    // eAnev is never typed into here.
    driver->type(QStringLiteral("eAnev_vez"), QStringLiteral("Kiss"));
    driver->type(QStringLiteral("eAnev_Ker1"), QStringLiteral("Éva"));
    driver->type(QStringLiteral("eAnev_Ker2"), QStringLiteral("Rózsa"));
    EXPECT_EQ(driver->text(QStringLiteral("eAnev")), QStringLiteral("Kiss Éva Rózsa"));
}

} // namespace
