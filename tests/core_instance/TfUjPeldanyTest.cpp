/*
 * Tests the window for changing the instance from the call of OpenInstanceSwitch to its return
 * value, with the user's part played by handlers that run while the window is modal. The return
 * value is true when a switch took place and false when it was refused, left or failed. Around
 * each call the tests compare the session's instance and the count of open forms, which must
 * return to its earlier value. Dialog messages are collected instead of shown.
 */
#include "InstanceTestBed.h"

#include "core/instance/TfUjPeldany.h"
#include "core/session/SessionState.h"
#include "core/ui/OpenForms.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support_ui/WindowDriver.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

using platform::DialogsOverride;
using platform::ScriptedDialogs;
using testsupport::whenModalOpens;
using testsupport::WindowDriver;

namespace {

class InstanceSwitchWindow : public testsupport::InstanceTestBed {
protected:
    void SetUp() override
    {
        InstanceTestBed::SetUp();
        // Cleared because the count decides whether a switch is allowed at all: a leftover from
        // another test would make every opening refused.
        ResetOpenForms();
    }

    // Declared before the window so that its messages go to the scripted dialogs for as long as it
    // exists.
    ScriptedDialogs dialogs;
    DialogsOverride scope{dialogs};
    TfUjPeldany window{windowContext()};
};

bool enabled(WindowDriver& driver, const char* name)
{
    return driver.get<QPushButton>(QString::fromLatin1(name)).isEnabled();
}

TEST_F(InstanceSwitchWindow, RefusedWhileATaskWindowIsOpen)
{
    // Plays an open task window by raising the count alone.
    IncOpenForms();
    EXPECT_FALSE(OpenInstanceSwitch(window));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Átlépéshez zárja be az összes formot !")});
    EXPECT_FALSE(window.isVisible());
    // Still the one counted above: a refusal happens before the window counts itself.
    EXPECT_EQ(OpenFormCount(), 1);
    EXPECT_EQ(InstanceName(), QStringLiteral("Demo Kft."));
}

TEST_F(InstanceSwitchWindow, ChoosingAnotherInstanceSwitches)
{
    // Both start with the value that would fail the checks, so a handler that did not run is
    // noticed.
    bool choiceAtStart = true;
    int openWhileShown = 0;
    whenModalOpens([&](QWidget& modal) {
        WindowDriver driver(modal);
        EXPECT_EQ(driver.text(QStringLiteral("eJelenlegi")), QStringLiteral("Demo Kft."));
        EXPECT_EQ(driver.text(QStringLiteral("cbUj")), QStringLiteral("Demo Kft."));
        // Taken before another entry is picked, while the current instance is still selected.
        choiceAtStart = enabled(driver, "bKivalasztas");
        openWhileShown = OpenFormCount();
        driver.pick(QStringLiteral("cbUj"), QStringLiteral("Második Bt."));
        // A successful choice closes the window by itself; the handler presses nothing further.
        driver.press(QStringLiteral("bKivalasztas"));
    });

    EXPECT_TRUE(OpenInstanceSwitch(window));
    EXPECT_FALSE(choiceAtStart); // the current instance cannot be chosen
    EXPECT_EQ(openWhileShown, 1);
    EXPECT_EQ(OpenFormCount(), 0);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(InstanceName(), QStringLiteral("Második Bt."));
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWHN")), QStringLiteral("Második Bt."));
    // The switch made through the window is recorded once.
    EXPECT_EQ(historyRows(), 1);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(InstanceSwitchWindow, SingleInstanceUserCanOnlyLeave)
{
    // Leaves user 7 linked to the current instance alone.
    commonSql(QStringLiteral("DELETE FROM zrk_pld_user WHERE pld_id <> 1"));
    // A value no list can have, so that an unread count differs from an empty list.
    int entries = -1;
    bool choice = true;
    whenModalOpens([&](QWidget& modal) {
        WindowDriver driver(modal);
        entries = driver.get<QComboBox>(QStringLiteral("cbUj")).count();
        choice = enabled(driver, "bKivalasztas");
        // With the choice disabled this is the way out, and the call below would not return
        // without it.
        driver.press(QStringLiteral("bKilepes"));
    });

    EXPECT_FALSE(OpenInstanceSwitch(window));
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(choice);
    EXPECT_EQ(OpenFormCount(), 0);
    EXPECT_EQ(InstanceName(), QStringLiteral("Demo Kft."));
}

TEST_F(InstanceSwitchWindow, DatabaseThatDoesNotOpenIsReportedAndTheWindowCloses)
{
    // The handler does not press bKilepes: the window has to close on its own after the message,
    // otherwise the call below would not come back.
    whenModalOpens([&](QWidget& modal) {
        WindowDriver driver(modal);
        driver.pick(QStringLiteral("cbUj"), QStringLiteral("Hiányzó Kft."));
        driver.press(QStringLiteral("bKivalasztas"));
    });

    EXPECT_FALSE(OpenInstanceSwitch(window));
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Nem sikerült a zz_nincs_ilyen_adatbazis példányba csatlakozni !")});
    EXPECT_EQ(OpenFormCount(), 0);
    EXPECT_EQ(InstanceName(), QStringLiteral("Demo Kft."));
}

TEST_F(InstanceSwitchWindow, ReconnectionErrorIsShownAndTheWindowStaysOpen)
{
    // Makes the reconnection fail after the chosen database itself has opened, which is the case
    // that throws in InstanceSwitch.
    commonSql(QStringLiteral(
        "INSERT INTO zrk_param (kod, nev, ertek) VALUES ('JOGCIM', 'PELDANY', 'zz_nincs_ilyen_adatbazis')"));
    bool openAfterError = false;
    whenModalOpens([&](QWidget& modal) {
        WindowDriver driver(modal);
        driver.pick(QStringLiteral("cbUj"), QStringLiteral("Második Bt."));
        driver.press(QStringLiteral("bKivalasztas"));
        // Read between the two presses, because after the second one the window is closed in any
        // case.
        openAfterError = modal.isVisible();
        // Needed here, unlike with a database that does not open: the window stays for another try
        // and has to be left by hand.
        driver.press(QStringLiteral("bKilepes"));
    });

    EXPECT_FALSE(OpenInstanceSwitch(window));
    EXPECT_TRUE(openAfterError);
    // Counts the messages and leaves the text open, since it comes from the database error.
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(InstanceName(), QStringLiteral("Demo Kft."));
    // The session works on the old instance again, not just under its name.
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWHN")), QStringLiteral("Demo Kft."));
}

} // namespace
