/*
 * Drives a SampleWindow as a user would and checks the rules its base keeps: when edits become
 * pending, when they end, what closing asks, how open windows are counted and how fields are
 * coloured. WindowDriver types, presses and moves the focus; ScriptedDialogs answers the closing
 * question. The window counter and the read-only session check are shared by the whole process, so
 * tests reset them.
 */
#include "SampleWindow.h"

#include "platform/ui/FieldColours.h"
#include "platform/ui/OpenWindowCounter.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support_ui/WindowDriver.h"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::WindowDriver;

namespace {

// The order of the members matters. The dialogs and their override come before the window, and
// since destruction runs in reverse, they are still there when the window goes.
class TaskWindowTest : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    DialogsOverride scope{dialogs};
    SampleWindow window;
    WindowDriver driver{window};

    void SetUp() override
    {
        // Reset before Init, because Init counts the window; each test therefore starts with a
        // count of 1.
        OpenWindowCounter::reset();
        window.Init(QStringLiteral("Kiss Anna"));
        driver.show();
    }
};

} // namespace

TEST_F(TaskWindowTest, UserEditShowsThePanelAndTheStarButLoadingDoesNot)
{
    // The load really changes the text of a tracked field; only the Loading object inside it keeps
    // the edits from becoming pending.
    window.load(QStringLiteral("Nagy Béla"));
    EXPECT_FALSE(window.hasPendingEdits());
    EXPECT_FALSE(driver.isShown(QStringLiteral("csillag")));
    EXPECT_FALSE(driver.isShown(QStringLiteral("btnRendben")));

    driver.type(QStringLiteral("eMegjegyzes"), QStringLiteral("nem figyelt mező"));
    EXPECT_FALSE(window.hasPendingEdits());

    // "Havi", the first item added, is the current one, so picking "Órabéres" is a real change.
    driver.pick(QStringLiteral("cbTipus"), QStringLiteral("Órabéres"));
    EXPECT_TRUE(window.hasPendingEdits());
    EXPECT_TRUE(driver.isShown(QStringLiteral("csillag")));
    EXPECT_TRUE(driver.isShown(QStringLiteral("btnRendben")));
    EXPECT_TRUE(driver.isShown(QStringLiteral("btnMegsem")));
}

TEST_F(TaskWindowTest, RendbenSavesAndEndsThePendingStateOnlyWhenTheSaveSucceeds)
{
    driver.type(QStringLiteral("eNev"), QStringLiteral("Kovács Éva"));
    // The refused save must leave the panel open, otherwise the second press below would have no
    // button.
    window.saveSucceeds = false;
    driver.press(QStringLiteral("btnRendben"));
    EXPECT_EQ(window.saves, 1);
    EXPECT_TRUE(window.hasPendingEdits());

    window.saveSucceeds = true;
    driver.press(QStringLiteral("btnRendben"));
    EXPECT_EQ(window.savedName, QStringLiteral("Kovács Éva"));
    EXPECT_FALSE(window.hasPendingEdits());
    EXPECT_FALSE(driver.isShown(QStringLiteral("csillag")));
}

TEST_F(TaskWindowTest, MegsemReloadsTheFieldsWithoutMakingEditsPending)
{
    // Nothing has been saved yet, so without this line the reload would empty the field.
    window.savedName = QStringLiteral("Kiss Anna");
    driver.type(QStringLiteral("eNev"), QStringLiteral("elírás"));
    driver.press(QStringLiteral("btnMegsem"));
    EXPECT_EQ(window.reloads, 1);
    EXPECT_EQ(driver.text(QStringLiteral("eNev")), QStringLiteral("Kiss Anna"));
    EXPECT_FALSE(window.hasPendingEdits());
}

TEST_F(TaskWindowTest, ClosingWithPendingEditsAsksAndStaysOpenOnNo)
{
    // The press toggles a tracked check box, which makes the edits pending.
    driver.press(QStringLiteral("cbAktiv"));
    // Queued before closing, because the question is asked and answered inside close().
    dialogs.answerNo();
    EXPECT_FALSE(driver.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.hasPendingEdits());
    EXPECT_EQ(OpenWindowCounter::count(), 1);

    dialogs.answerYes();
    // The button takes the same closing path as driver.close(), so the edits that are still
    // pending raise the question a second time.
    driver.press(QStringLiteral("btnVissza"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(OpenWindowCounter::count(), 0);
    EXPECT_EQ(dialogs.texts(DialogKind::Confirm), (QStringList{QStringLiteral("Valóban ki akar lépni ?"),
                                                               QStringLiteral("Valóban ki akar lépni ?")}));
}

TEST_F(TaskWindowTest, ClosingWithoutPendingEditsAsksNothing)
{
    EXPECT_TRUE(driver.close());
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(OpenWindowCounter::count(), 0);
}

TEST_F(TaskWindowTest, ReadOnlyWindowTakesNoEditsAndClosesWithoutAsking)
{
    window.setReadOnly(true);
    // The driver refuses what a user could not do, so the exception shows that the field takes no
    // input.
    EXPECT_THROW(driver.type(QStringLiteral("eNev"), QStringLiteral("x")), testsupport::WindowDriverError);
    EXPECT_THROW(driver.press(QStringLiteral("cbAktiv")), testsupport::WindowDriverError);
    EXPECT_FALSE(window.hasPendingEdits());
    EXPECT_TRUE(driver.close());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Stands outside the fixture because the session check has to be in place before the window is
// built and set up.
TEST(TaskWindowSession, AReadOnlySessionKeepsEveryWindowReadOnlyAndSavesNothing)
{
    ScriptedDialogs dialogs;
    DialogsOverride scope{dialogs};
    // Set on the class, so it holds for every window until it is replaced.
    TaskWindow::setReadOnlySessionCheck([] { return true; });
    SampleWindow window;
    window.Init(QStringLiteral("Kiss Anna"));
    WindowDriver driver{window};
    driver.show();
    EXPECT_TRUE(window.isReadOnly());
    window.setReadOnly(false); // a window's own wish does not lift it
    EXPECT_TRUE(window.isReadOnly());
    EXPECT_THROW(driver.type(QStringLiteral("eNev"), QStringLiteral("x")), testsupport::WindowDriverError);
    // Called directly, since no edit can open the panel here; the save itself must be refused too.
    window.acceptEdits();
    EXPECT_EQ(window.saves, 0);
    // An empty function removes the check; without this, windows in later tests would be
    // read-only.
    TaskWindow::setReadOnlySessionCheck({});
    EXPECT_TRUE(driver.close());
}

TEST_F(TaskWindowTest, CountsOnceForEachSetUpAndLowersOnceForEachClose)
{
    window.Init(QStringLiteral("újra")); // a second set-up while open
    EXPECT_EQ(OpenWindowCounter::count(), 1);
    EXPECT_TRUE(driver.close());
    // This close meets a window that is already closed: it still succeeds, and the count stays at
    // 0 instead of falling to -1.
    EXPECT_TRUE(driver.close());
    EXPECT_EQ(OpenWindowCounter::count(), 0);

    // After a close the window counts as new, even though it is not shown again here.
    window.Init(QStringLiteral("harmadszor"));
    EXPECT_EQ(OpenWindowCounter::count(), 1);
}

TEST_F(TaskWindowTest, AWindowCountedBeforeAResetDoesNotLowerTheCountAfterIt)
{
    // The window is still open but the count is now 0, so lowering it on close would give -1.
    OpenWindowCounter::reset();
    EXPECT_TRUE(driver.close());
    EXPECT_EQ(OpenWindowCounter::count(), 0);
}

TEST_F(TaskWindowTest, DestroyingAnOpenWindowLowersTheCount)
{
    {
        // Neither shown nor closed: Init alone raises the count to 2, and the destructor alone
        // brings it back to 1.
        SampleWindow other;
        other.Init(QString());
        EXPECT_EQ(OpenWindowCounter::count(), 2);
    }
    EXPECT_EQ(OpenWindowCounter::count(), 1);
}

TEST_F(TaskWindowTest, TheWindowCannotBeResized)
{
    // Equal minimum and maximum sizes leave the user no room to resize.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(TaskWindowTest, InvalidMarkIsFuchsiaWithTheReasonAndClearingRestores)
{
    // The mark borrows the tool tip for its reason, so the field gets one of its own first to show
    // that clearing brings it back.
    window.name->setToolTip(QStringLiteral("Név"));
    const QColor normal = FieldColours::shownColour(window.name);
    window.markInvalid(window.name, QStringLiteral("A TAJ szám rövid"));
    EXPECT_TRUE(window.isMarkedInvalid(window.name));
    EXPECT_EQ(FieldColours::shownColour(window.name), FieldColours::invalidColour);
    EXPECT_EQ(window.name->toolTip(), QStringLiteral("A TAJ szám rövid"));

    window.clearInvalid(window.name);
    EXPECT_FALSE(window.isMarkedInvalid(window.name));
    EXPECT_EQ(FieldColours::shownColour(window.name), normal);
    EXPECT_EQ(window.name->toolTip(), QStringLiteral("Név"));
}

TEST_F(TaskWindowTest, FocusedFieldIsYellowACheckBoxCreamAndLeavingRestores)
{
    driver.focus(QStringLiteral("eMegjegyzes")); // the window gave eNev the focus when it opened
    const QColor normalEdit = FieldColours::shownColour(window.name);
    const QColor normalCheck = FieldColours::shownColour(window.active);

    driver.focus(QStringLiteral("eNev"));
    EXPECT_EQ(FieldColours::shownColour(window.name), FieldColours::focusColour);

    // One move of the focus does two things: the field left gets its colour back and the check box
    // takes its own focus colour.
    driver.focus(QStringLiteral("cbAktiv"));
    EXPECT_EQ(FieldColours::shownColour(window.name), normalEdit);
    EXPECT_EQ(FieldColours::shownColour(window.active), FieldColours::checkBoxFocusColour);

    driver.focus(QStringLiteral("eMegjegyzes"));
    EXPECT_EQ(FieldColours::shownColour(window.active), normalCheck);
}

TEST_F(TaskWindowTest, AMarkStaysWhenTheFieldIsLeftUnlessTheFieldDropsItOnLeave)
{
    // Read while eNev still has the focus, so this is the colour of the note at rest.
    const QColor normalNote = FieldColours::shownColour(window.note);
    driver.focus(QStringLiteral("eNev"));
    window.markInvalid(window.name, QStringLiteral("hibás"));
    window.markInvalid(window.note, QStringLiteral("hibás"));
    // Set for the note only; the name keeps the default, under which a mark outlives leaving the
    // field.
    window.fieldColours().setMarkClearedOnLeave(window.note);

    // This leaves the name, whose mark stays; the next move leaves the note, whose mark goes.
    driver.focus(QStringLiteral("eMegjegyzes"));
    EXPECT_EQ(FieldColours::shownColour(window.name), FieldColours::invalidColour);
    driver.focus(QStringLiteral("eNev"));
    EXPECT_TRUE(window.isMarkedInvalid(window.name));
    EXPECT_FALSE(window.isMarkedInvalid(window.note));
    EXPECT_EQ(FieldColours::shownColour(window.note), normalNote);
}
