// The record window's "Munkajog" page saving through its hook, driven through the named controls.
#include "../personnel_record/PersonRows.h"

#include "core/ui/OpenForms.h"
#include "personnel/procedures/PersonnelProcedures.h"
#include "personnel/record/TfSzt1.h"
#include "personnel/saves/PersonSaveClaim.h"
#include "personnel/saves/RecordSaveHooks.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/DateField.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"

#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Drives a real record window by typing into named controls and pressing its buttons, then checks
// the database, the recorded messages and the window's edit state. SetUp fills the tables and
// settings first, builds the window, connects the save hooks and then initializes it, so each test
// begins with person 1 loaded. A save that succeeds shows no message and ends editing; one that is
// refused shows a single message, stays in editing and writes nothing. Messages pile up in the
// shared dialogs object until it is cleared.
class EmploymentPageTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        ResetOpenForms();
        database::registerPersonnelProcedures(procedures);
        personrows::insertStaff(dm().adoPeldany);
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (900, 'S1', 1, 'Munkaviszony'), "
            "(901, 'S2', 0, 'Aktív állományú'), (902, 'S3', 1, 'Havibér'), (903, 'S4', 1, 'Férfi'), "
            "(904, 'S5', 1, 'Összevont'), (905, 'S6', 1, 'Igen'), (906, 'BA', 1, 'OTP Bank Nyrt.')"));
        // These two settings give the year 2024 and the month 3, the same period under which the
        // wage test keeps its row in zrk_kszt2.
        dm().StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("N"), QStringLiteral("2024"), 4);
        dm().StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("N"), QStringLiteral("3"), 2);
        window = std::make_unique<TfSzt1>(windowContext());
        ConnectRecordSaves(*window, windowContext());
        // A fatal failure in SetUp makes gtest skip the test body, so no test uses a driver that
        // was not created. TearDown still runs, and resetting an empty pointer is harmless.
        ASSERT_TRUE(window->Init());
        driver = std::make_unique<testsupport::WindowDriver>(*window);
        driver->show();
    }
    void TearDown() override
    {
        // The driver works on the window, so it goes first, and the window must be gone before the
        // base fixture takes down the session it was built on.
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    platform::ScriptedDialogs dialogs;
    // Declared after dialogs and before window: members are destroyed in reverse order, so the
    // override ends while the object it refers to still exists.
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TfSzt1> window;
    std::unique_ptr<testsupport::WindowDriver> driver;
};

TEST_F(EmploymentPageTest, RendbenSavesTheExitWithHistoryAndLeave)
{
    // The queries below are fixed to szem_id 1, so the test stops at once if another person is
    // loaded.
    ASSERT_EQ(window->personId(), 1);
    driver->type(QStringLiteral("eSzulh"), QStringLiteral("Hódmezővásárhely"));
    driver->type(QStringLiteral("dtKilep"), QStringLiteral("2024.02.29"));
    driver->press(QStringLiteral("btnOk0"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(window->editState().isEditing());
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT kilep FROM zrk_kszt WHERE szem_id = 1")).toDate(),
              QDate(2024, 2, 29));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szulh FROM zrk_kszt WHERE szem_id = 1")).toString(),
              QStringLiteral("Hódmezővásárhely"));
    // One save adds exactly one history row for the person.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk__old_kszt WHERE szem_id = 1")), 1);
    // The monthly row is expected under month 2, the month of the exit date, and not under the
    // month 3 from the settings.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havi WHERE szem_id = 1 AND ev = 2024 "
                                           "AND honap = 2 AND ver = 3")),
              1);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pszab WHERE szem_id = 1 AND ev = 2024")),
              1);
}

// The dates as a clerk types them: every form of a day is stored as that day, a text that is no date is
// refused naming its field before anything is saved, and the entry date cannot be emptied.
TEST_F(EmploymentPageTest, TypedDatesAreStoredAsTheirDayOrRefusedNamingTheField)
{
    struct Case {
        const char* field;
        const char* typed;
        QDate stored;    // the entry or exit stored; invalid: refused
        QString message; // the refusal
    };
    // The message names the field by its label, "Belépés", not by the control name dtBelep, and
    // repeats the text as typed. September has 30 days, so the 31st is no date.
    const QString notADate =
        platform::DateField::notADateMessage(QStringLiteral("Belépés"), QStringLiteral("2020.9.31"));
    // The cases run in order on one window, each starting from what the previous ones saved. The
    // exit is set to 2024-04-30 and then emptied, which stores the open end 9999-12-31. An emptied
    // entry date is refused instead, with the message for required fields.
    const Case cases[] = {
        {"dtBelep", "2020.09.01", QDate(2020, 9, 1), {}},
        {"dtBelep", "2020.9.1", QDate(2020, 9, 1), {}},
        {"dtBelep", "20200901", QDate(2020, 9, 1), {}},
        {"dtKilep", "2024.4.30", QDate(2024, 4, 30), {}},
        {"dtKilep", "", QDate(9999, 12, 31), {}},
        {"dtBelep", "2020.9.31", QDate(), notADate},
        {"dtKilep", "2024.3.32", QDate(),
         platform::DateField::notADateMessage(QStringLiteral("Kilépés"), QStringLiteral("2024.3.32"))},
        {"dtBelep", "", QDate(), TfSzt1::requiredMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        // The whole message list is compared below, so messages of an earlier case must not
        // remain.
        dialogs.clear();
        // Successful saves in this loop can add history rows, so a refusal is measured against the
        // count just before it and not against zero.
        const int history = instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk__old_kszt"));
        const QString field = QString::fromLatin1(c.field);
        driver->type(field, QString::fromUtf8(c.typed));
        driver->press(QStringLiteral("btnOk0"));
        const QString column =
            field == QLatin1String("dtBelep") ? QStringLiteral("belep") : QStringLiteral("kilep");
        // An invalid date in the table marks a case that must be refused.
        if (c.stored.isValid()) {
            EXPECT_TRUE(dialogs.messages().isEmpty())
                << dialogs.messages().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(instanceValue(QStringLiteral("SELECT %1 FROM zrk_kszt WHERE szem_id = 1").arg(column))
                          .toDate(),
                      c.stored);
            EXPECT_FALSE(window->editState().isEditing());
            continue;
        }
        EXPECT_EQ(dialogs.messages(), QStringList{c.message});
        EXPECT_TRUE(window->editState().isEditing());
        // The refusal must lead the clerk to the field: the control is both marked and given the
        // focus.
        auto& shown = driver->get<QLineEdit>(field);
        EXPECT_TRUE(window->isMarkedInvalid(&shown));
        EXPECT_TRUE(shown.hasFocus());
        EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk__old_kszt")), history);
        // Cancelling drops the refused text, so the next case does not fail on a field it never
        // touched.
        driver->press(QStringLiteral("btnMegsem0"));
    }
    // Two entry dates were refused after the last good one, and the stored value is still
    // 2020-09-01.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT belep FROM zrk_kszt WHERE szem_id = 1")).toDate(),
              QDate(2020, 9, 1));
}

// Another clerk saved the person after this record loaded it: the save is refused with a message and
// the other clerk's change stays.
TEST_F(EmploymentPageTest, ASaveFromARecordLoadedBeforeAnotherClerksSaveIsRefused)
{
    {
        // The claim and the change share one transaction, as in a save from another workplace. The
        // window loaded the person earlier and still holds the state from before this commit.
        platform::TransactionGuard other(dm().adoPeldany);
        PersonSaveClaim(dm().adoPeldany).claim(1, 0);
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET szulh = 'Szeged', lmu = '8' WHERE szem_id = 1"));
        other.commit();
    }
    driver->type(QStringLiteral("eSzulh"), QStringLiteral("Pécs"));
    driver->press(QStringLiteral("btnOk0"));
    // An ASSERT, because at(0) below needs an element to exist.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).startsWith(
        QStringLiteral("A dolgozó adatait a betöltésük óta egy másik munkahelyen elmentették")));
    // The clerk's typed text is not thrown away: the record stays in editing, while the database
    // keeps "Szeged" and gets no history row.
    EXPECT_TRUE(window->editState().isEditing());
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szulh FROM zrk_kszt WHERE szem_id = 1")).toString(),
              QStringLiteral("Szeged"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk__old_kszt")), 0);

    // Loaded again, the change is saved.
    driver->press(QStringLiteral("btnMegsem0"));
    dialogs.clear();
    driver->type(QStringLiteral("eSzulh"), QStringLiteral("Pécs"));
    driver->press(QStringLiteral("btnOk0"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szulh FROM zrk_kszt WHERE szem_id = 1")).toString(),
              QStringLiteral("Pécs"));
    // The version goes from 0 to 1 with the other clerk's claim and to 2 with this save. The
    // refused attempt in between does not count.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT verzio FROM zrk_kszt WHERE szem_id = 1")), 2);
}

// "Alapbér" is shown on "Járulékok" and saved there. Every key reaches it as typed: a letter O typed for
// a nought ("7O5000") is refused naming the field, where a dropped key used to save 75000 instead of
// 705000.
TEST_F(EmploymentPageTest, TheBaseWageIsSavedByTheContributionPageAndTakesOnlyANumber)
{
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, besbero) VALUES (1, 2024, 3, 400000)"));
    // The wage row was inserted after the window had loaded the person, so the record must be
    // loaded again to see it.
    window->ReloadPerson();
    // The wage field belongs to another page with its own button, btnOk2, so that page is brought
    // to the front before typing.
    driver->get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(EditState::ContributionPage);
    driver->type(QStringLiteral("eBesbero"), QStringLiteral("7O5000"));
    // The field keeps the letter O, so the mistake reaches the check at saving instead of turning
    // silently into another number.
    EXPECT_EQ(driver->text(QStringLiteral("eBesbero")), QStringLiteral("7O5000"));
    driver->press(QStringLiteral("btnOk2"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral(
                                      "A(z) „Alapbér” mezőbe csak szám írható, de ez áll benne: „7O5000”.")});
    // The cast to an integer lets instanceCount read the amount, whatever numeric type the column
    // has.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT CAST(besbero AS INTEGER) FROM zrk_kszt2 WHERE szem_id = 1 "
                                           "AND ev = 2024 AND honap = 3")),
              400000);
    dialogs.clear();
    // Typing replaces the refused text without a cancel in between. The blank is accepted as a
    // thousands separator, so "75 000" is stored as 75000.
    driver->type(QStringLiteral("eBesbero"), QStringLiteral("75 000"));
    driver->press(QStringLiteral("btnOk2"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT CAST(besbero AS INTEGER) FROM zrk_kszt2 WHERE szem_id = 1 "
                                           "AND ev = 2024 AND honap = 3")),
              75000);

    // A text that reached the field otherwise (pasted past the field's rule) is refused.
    driver->type(QStringLiteral("eBesbero"), QStringLiteral("8"));
    // setText puts the text in without key presses and does not emit textEdited, so the 8 typed
    // before it supplies the real edit. The check at saving must therefore look at the field's
    // content and not rely on the keys.
    driver->get<QLineEdit>(QStringLiteral("eBesbero")).setText(QStringLiteral("8O0000"));
    driver->press(QStringLiteral("btnOk2"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral(
                                      "A(z) „Alapbér” mezőbe csak szám írható, de ez áll benne: „8O0000”.")});
    EXPECT_TRUE(window->editState().isEditing());
    // The amount is still the one from the last good save: neither the typed 8 nor the refused
    // text was written.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT CAST(besbero AS INTEGER) FROM zrk_kszt2 WHERE szem_id = 1 "
                                           "AND ev = 2024 AND honap = 3")),
              75000);
}

} // namespace
