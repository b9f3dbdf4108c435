// The new employee dialog inside "Felvitel": the proposed number, a number already stored, the tax id
// of a stored person with the copy of that person's data, and an empty tax id that names nobody.
#include "RecordFixture.h"

#include "personnel/newperson/NewEmployeeForm.h"
#include "tests/support_ui/WindowSample.h"

#include <QLineEdit>

namespace {

using newpersontest::RecordFixture;
using testsupport::WindowDriver;

// Drives the new employee dialog through its widgets and then checks what it left in the record
// window. Each test prepares settings or rows, opens the window, and hands a callback to the
// fixture that works on the dialog while it is shown. Values needed later are captured inside that
// callback, and messages are read from the recorded dialogs afterwards.
class NewEmployeeDialogTest : public RecordFixture {};

TEST_F(NewEmployeeDialogTest, AutomaticNumberingProposesTheFirstFreeNumberDisabled)
{
    // Numbering is switched on and given its start before the window opens. The start, 10, is
    // already taken, so the proposal moves on to 11.
    setting(QStringLiteral("PWAUTOT"), QStringLiteral("I"));
    setting(QStringLiteral("PWAUTOTTOL"), QStringLiteral("10"));
    open();
    QString number;
    bool enabled = true;
    felvitel([&](WindowDriver& d) {
        number = d.text(QStringLiteral("eKod"));
        enabled = d.get<QLineEdit>(QStringLiteral("eKod")).isEnabled();
        d.press(QStringLiteral("btnNem1"));
    });
    EXPECT_EQ(number, QStringLiteral("11")); // 10 is stored
    EXPECT_FALSE(enabled);
}

TEST_F(NewEmployeeDialogTest, AStoredNumberKeepsTheDialogOpen)
{
    open();
    bool stillShown = false;
    felvitel([&](WindowDriver& d) {
        // The helper returns a callable, run here on the dialog's driver. Number 30 belongs to a
        // stored person, so the refusal must leave the dialog visible for the next steps.
        filled(QStringLiteral("30"), QStringLiteral("8449841003"))(d);
        stillShown = d.window().isVisible();
        // Letters do not enter the number.
        d.type(QStringLiteral("eKod"), QStringLiteral("3a1"));
        EXPECT_EQ(d.text(QStringLiteral("eKod")), QStringLiteral("31"));
        // The dialog is still open after the refusal, so the callback has to close it itself.
        d.press(QStringLiteral("btnNem1"));
    });
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(dialogs.messages(), QStringList{NewEmployeeForm::numberTakenMessage});
    EXPECT_FALSE(window->editState().isEditing());
}

TEST_F(NewEmployeeDialogTest, AStoredTaxIdOffersThatPersonsDataAndYesCopiesIt)
{
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET szulh = 'Győr', anev = 'Nagy Mária', neme = 2 "
                               "WHERE szem_id = 3"));
    open();
    // The answer is set before the dialog runs, because the copy question comes up while the
    // callback is still pressing buttons.
    dialogs.answerYes();
    felvitel([](WindowDriver& d) {
        // With false the entry is not confirmed yet, which leaves room to change the name fields
        // before btnOk1 is pressed below.
        filled(QStringLiteral("77"), QStringLiteral("8333333333"), false)(d);
        // Long accented names, for the look of the dialog.
        d.type(QStringLiteral("eEnev"), QStringLiteral("Dr.Ű"));
        d.type(QStringLiteral("eVez"), QStringLiteral("Hódmezővásárhelyiné"));
        d.type(QStringLiteral("eKer1"), QStringLiteral("Árvíztűrő"));
        d.type(QStringLiteral("eKer2"), QStringLiteral("Tükörfúrógépné"));
        testsupport::saveWindowSample(d.window(), QStringLiteral("TFSztfelveSZ"));
        d.press(QStringLiteral("btnOk1"));
    });
    EXPECT_EQ(dialogs.messages(),
              QStringList{NewEmployeeForm::taxIdTakenPrefix + QStringLiteral("30 Cukor Dénes")});
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Confirm), QStringList{NewEmployeeForm::copyQuestion});
    EXPECT_TRUE(window->editState().isNewPerson());
    // The copied name replaces the one typed in the dialog, and the fields below come from the
    // stored row too: neme 2 is shown as "Nő".
    EXPECT_EQ(text(QStringLiteral("lNev")), QStringLiteral("Cukor Dénes"));
    EXPECT_EQ(text(QStringLiteral("eSzulh")), QStringLiteral("Győr"));
    EXPECT_EQ(text(QStringLiteral("eAnev")), QStringLiteral("Nagy Mária"));
    EXPECT_EQ(text(QStringLiteral("eTajsz")), QStringLiteral("333333333"));
    EXPECT_EQ(text(QStringLiteral("cbNeme")), QStringLiteral("Nő"));
}

TEST_F(NewEmployeeDialogTest, AnEmptyTaxIdIsNoDuplicateAndLeavesTheBirthDateOpen)
{
    // Person 2 now has an empty tax id, which a plain comparison with the empty entry would match.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET adosz = '' WHERE szem_id = 2"));
    open();
    felvitel(filled(QStringLiteral("77"), QString()));
    EXPECT_EQ(dialogs.messages(), QStringList{NewEmployeeForm::taxIdAdvice});
    EXPECT_TRUE(dialogs.texts(platform::DialogKind::Confirm).isEmpty());
    EXPECT_TRUE(window->editState().isNewPerson());
    EXPECT_EQ(text(QStringLiteral("dtSzuldat")), QStringLiteral("1900.01.01"));
    // No tax id means no date derived from it, so the field keeps its starting value and stays
    // editable.
    EXPECT_TRUE(driver->get<QLineEdit>(QStringLiteral("dtSzuldat")).isEnabled());
}

} // namespace
