/*
 * Runs the main window on test databases and checks how it starts, titles itself, applies menu
 * rights, closes and switches instance. The window is built when a case calls createMain, so the
 * rows and settings that its creation or first show reads are written before that call. Cases then
 * start menu entries by handler name through RunHandler, while scripted dialogs answer the
 * questions and fake task windows record how they were set up. A modal window blocks the handler
 * that opens it, so the code that closes it is put in place beforehand.
 */
#include "MainWindowTestBed.h"

#include "core/menu/MainMenu.h"
#include "core/session/SessionState.h"
#include "core/ui/OpenForms.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "tests/support_ui/WindowDriver.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using testsupport::whenModalOpens;
using testsupport::WindowDriver;

namespace {

// Adds nothing to the bed; it gives the plain cases a suite name of their own.
class MainWindow : public testsupport::MainWindowTestBed {};

// The arguments go to createMain; mode, argument1 and argument2 are what RunArg(0), RunArg(1) and
// RunArg(2) must then return.
struct RunModeCase {
    const char* name;
    QStringList arguments;
    const char* mode;
    const char* argument1;
    const char* argument2;
};

// Takes the test name from the name field of the case, for RunModeCase and KeyCase alike. gtest
// accepts letters, digits and underscores here, and a name may occur once per suite.
struct CaseName {
    template <class T> std::string operator()(const ::testing::TestParamInfo<T>& info) const
    {
        return info.param.name;
    }
};

class RunModes : public testsupport::MainWindowTestBed, public ::testing::WithParamInterface<RunModeCase> {};

TEST_P(RunModes, CreationStoresTheRunModeFromTheCommandLine)
{
    const RunModeCase& c = GetParam();
    createMain(c.arguments);
    EXPECT_EQ(dm().RunArg(0), QString::fromLatin1(c.mode));
    EXPECT_EQ(dm().RunArg(1), QString::fromLatin1(c.argument1));
    EXPECT_EQ(dm().RunArg(2), QString::fromLatin1(c.argument2));
}

// The arguments after the first are kept only behind "$$", and the mode becomes LEKERDEZO only
// when a capital "A" follows. So "$$ x y" keeps x and y but stays NORMAL, and "$ A y" leaves both
// arguments empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunModes,
    ::testing::Values(RunModeCase{"NoArguments", {}, "NORMAL", "", ""},
                      RunModeCase{"QueryStart", {"$$", "A", "szemely > 5"}, "LEKERDEZO", "A", "szemely > 5"},
                      RunModeCase{"OtherSecond", {"$$", "x", "y"}, "NORMAL", "x", "y"},
                      RunModeCase{"LowerCaseA", {"$$", "a"}, "NORMAL", "a", ""},
                      RunModeCase{"NoDollars", {"$", "A", "y"}, "NORMAL", "", ""}),
    CaseName());

TEST_F(MainWindow, CreationRaisesTheIdSequenceAndRecordsTheProgramVersion)
{
    // This row takes id 50000 without asking NextId. Creation has to lift the sequence above it,
    // or a later id could meet one already in use.
    payItem(50000, 2024, 3, 0);
    createMain();
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT exever FROM zrk_obj_ver")).toString(), ProgramVersion());
    EXPECT_GT(dm().NextId(), 50000);
}

TEST_F(MainWindow, TitleAtTheFirstShowAndJogokForAdministratorsOnly)
{
    period(2024, 3);
    createMain();
    // Creation decides the visibility of the group, but the title stays empty until the window is
    // first shown.
    EXPECT_FALSE(main().menu().group(QStringLiteral("Menu"))->menuAction()->isVisible());
    EXPECT_TRUE(main().windowTitle().isEmpty());
    WindowDriver(main()).show();
    EXPECT_EQ(main().windowTitle(), QStringLiteral("Kalinor Quvex  * Demo Kft. * TESZT * 2024.03"));

    // The flag is set before a second window is built. That window is not shown, so its creation
    // alone must make the group visible.
    SetAdminFlag(true);
    TfZolvatrix administrators;
    EXPECT_TRUE(administrators.menu().group(QStringLiteral("Menu"))->menuAction()->isVisible());
    EXPECT_TRUE(administrators.menu().isReachable(QStringLiteral("mPld")));
}

TEST_F(MainWindow, PositionedMessagesStandRightOfTheLeftEdgeAndBelowTheTop)
{
    createMain().move(100, 50);
    // The point lies 300 to the right of the window position and 140 below it: (100, 50) gives
    // (400, 190).
    EXPECT_EQ(main().PositionedMessagePoint(), QPoint(400, 190));
    // There is no person in the database, so the payroll is refused with a positioned message,
    // which must stand at the same point.
    main().RunHandler(QStringLiteral("aBerszamfejtExecute"));
    ASSERT_EQ(dialogs.placed.size(), 1);
    EXPECT_EQ(dialogs.placed.first().second, QPoint(400, 190));
}

// The rights tables: user TESZT (id 7) holds "MENU_ZARAS" and "AKIFLIS" in "Demo Kft." only.
class MainWindowRights : public testsupport::MainWindowTestBed {
protected:
    // A user gets a right through a group: rights 10 and 11 belong to group 20, and user 7 is in
    // group 20. Right 12 exists but is in no group, so a test can see it refused and grant it
    // later.
    void SetUp() override
    {
        MainWindowTestBed::SetUp();
        commonSql(QStringLiteral("INSERT INTO zrk_user (id, nev, u_nev, u_pwd, tilt, rg) VALUES (7, 'Teszt "
                                 "Elek', 'TESZT', 'x', 'N', 'N')"));
        commonSql(QStringLiteral(
            "INSERT INTO zrk_peldany (id, pld, fiznev, tilt) VALUES (1, 'Demo Kft.', 'demo', 'N')"));
        commonSql(
            QStringLiteral("INSERT INTO zrk_ejog (id, nev, leiras) VALUES (10, 'MENU_ZARAS', 'Zárás'), (11, "
                           "'AKIFLIS', 'Lap'), (12, 'MENU_KIFIZETES', 'Kifizetés')"));
        commonSql(QStringLiteral("INSERT INTO zrk_csoport (id, nev, leiras) VALUES (20, 'Zárók', 'Zárás')"));
        commonSql(
            QStringLiteral("INSERT INTO zrk_ejog_csoport (ejog_id, csoport_id) VALUES (10, 20), (11, 20)"));
        // Membership names the instance too, so the same user can hold other rights elsewhere.
        commonSql(
            QStringLiteral("INSERT INTO zrk_csoport_user (csoport_id, user_id, pld_id) VALUES (20, 7, 1)"));
    }

    // Both helpers use the looked-up object at once, so they take only names that the menu knows.
    bool groupEnabled(const QString& group) { return main().menu().group(group)->menuAction()->isEnabled(); }
    bool actionEnabled(const QString& action) { return main().menu().action(action)->isEnabled(); }
};

TEST_F(MainWindowRights, SettingOffEnablesEveryGroupAndAction)
{
    // With "N" the tables do not count: Kifizets1 is open here although MENU_KIFIZETES is not
    // granted.
    setting(QStringLiteral("PW_JOGOSULTSAG"), QStringLiteral("N"));
    WindowDriver(createMain()).show();
    // (The student group stays hidden, and a hidden menu reads as disabled.)
    for (const char* group : {"Trzs1", "Trzslistk2", "Szmfejts1", "Zrs1", "Kifizets1", "Knyvels1", "Listk1",
                              "Ad1", "Feladsok1", "Szervz1", "Tppnzszmfejts1"})
        EXPECT_TRUE(groupEnabled(QString::fromLatin1(group))) << group;
    for (const QString& action :
         {QStringLiteral("aKifiz"), QStringLiteral("aSzemelytorzs"), QStringLiteral("aIdokeret")})
        EXPECT_TRUE(actionEnabled(action)) << action.toStdString();
    EXPECT_FALSE(main().menu().group(QStringLiteral("DYXOR1"))->menuAction()->isVisible());
}

TEST_F(MainWindowRights, SettingOnFollowsTheUsersGroups)
{
    setting(QStringLiteral("PW_JOGOSULTSAG"), QStringLiteral("I"));
    WindowDriver(createMain()).show();
    // Zrs1 opens through MENU_ZARAS, while Kifizets1 needs the right that no group holds yet.
    EXPECT_TRUE(groupEnabled(QStringLiteral("Zrs1")));
    EXPECT_FALSE(groupEnabled(QStringLiteral("Kifizets1")));
    EXPECT_FALSE(groupEnabled(QStringLiteral("Trzs1")));
    // An action is judged by a right of its own, here AKIFLIS.
    EXPECT_TRUE(actionEnabled(QStringLiteral("aKiflis")));
    EXPECT_FALSE(actionEnabled(QStringLiteral("aKifiz")));
    // Entries without a right stay open.
    EXPECT_TRUE(actionEnabled(QStringLiteral("aBerszamfejt")));
    EXPECT_TRUE(main().menu().isReachable(QStringLiteral("kilps2")));
    EXPECT_TRUE(main().menu().isReachable(QStringLiteral("Hnapzrsa1")));
    EXPECT_FALSE(main().menu().isReachable(QStringLiteral("Egynielszmollap1")));

    // Every show reads the rights again.
    commonSql(QStringLiteral("INSERT INTO zrk_ejog_csoport (ejog_id, csoport_id) VALUES (12, 20)"));
    // The window must be hidden first, because show() on a visible window sends no show event and
    // the new row would go unread.
    main().hide();
    main().show();
    EXPECT_TRUE(groupEnabled(QStringLiteral("Kifizets1")));
}

TEST_F(MainWindow, CloseBoxIsRefusedSilentlyWhileATaskWindowIsOpen)
{
    testsupport::FakeWindow& open = fake(QStringLiteral("TfKoBeallit"));
    WindowDriver(createMain()).show();
    // The spy is attached before the refused close, so a signal sent by mistake at that point
    // would be counted.
    QSignalSpy closed(&main(), &TfZolvatrix::closed);
    main().RunHandler(QStringLiteral("Belltsok1Click"));
    ASSERT_TRUE(open.isVisible());

    // close() returns false when the window does not accept the close event. The same call
    // succeeds below once the task window is gone.
    EXPECT_FALSE(main().close());
    EXPECT_TRUE(main().isVisible());
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(closed.count(), 0);

    open.close();
    EXPECT_TRUE(main().close());
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(MainWindow, ExitAsksTheWindowWithPendingEditsAndNoKeepsTheProgramRunning)
{
    testsupport::FakeWindow& editing = fake(QStringLiteral("TfKoBeallit"));
    testsupport::FakeWindow& idle = fake(QStringLiteral("TfSzlatuk"));
    WindowDriver(createMain()).show();
    QSignalSpy closed(&main(), &TfZolvatrix::closed);
    main().RunHandler(QStringLiteral("Belltsok1Click"));
    main().RunHandler(QStringLiteral("Szmlaszmokkarbantartsa1Click"));
    // Of the two open windows one has pending edits, so an exit attempt asks one question, not
    // two.
    editing.makePending();
    ASSERT_EQ(OpenFormCount(), 2);

    dialogs.answerNo();
    main().RunHandler(QStringLiteral("aKilepesExecute"));
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Confirm),
              QStringList{QStringLiteral("Valóban ki akar lépni ?")});
    EXPECT_TRUE(editing.isVisible());
    EXPECT_TRUE(editing.hasPendingEdits());
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(closed.count(), 0);
    // The idle window may already be closed when the answer is No, so just a lower bound holds
    // here; the edited window must be among those left.
    EXPECT_GE(OpenFormCount(), 1);

    // The refused exit has kept the edits, so the second attempt asks again. That makes two
    // questions in all, and after Yes both task windows close along with the main window.
    dialogs.answerYes();
    main().RunHandler(QStringLiteral("aKilepesExecute"));
    EXPECT_FALSE(editing.isVisible());
    EXPECT_FALSE(idle.isVisible());
    EXPECT_FALSE(main().isVisible());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(OpenFormCount(), 0);
    EXPECT_EQ(dialogs.count(platform::DialogKind::Confirm), 2);
}

TEST_F(MainWindow, ExitClosesAtOnceWhenNothingIsOpen)
{
    WindowDriver(createMain()).show();
    QSignalSpy closed(&main(), &TfZolvatrix::closed);
    main().RunHandler(QStringLiteral("aKilepesExecute"));
    // With no task window open there is nothing to ask, and the close happens inside the handler,
    // so the signal is counted without waiting.
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// The query-only user started with "$$" "A": the workbench opens at the first activation and the
// program ends when it closes.
class QueryMode : public testsupport::MainWindowTestBed {
protected:
    // The person and the pay element are the rows without which the payroll entry refuses to open
    // the workbench. The session is the query user's and read-only;
    // OtherUsersAndRunsOpenNothingAtActivation puts both back.
    void SetUp() override
    {
        MainWindowTestBed::SetUp();
        SetSessionUser(QStringLiteral("Demo Kft."), QStringLiteral("LEKERDEZO"));
        SetReadOnlySession(true);
        period(2024, 3);
        person(1);
        payElement(100);
    }
};

TEST_F(QueryMode, WorkbenchOpensAtTheFirstActivationAndItsCloseEndsTheProgram)
{
    testsupport::FakeWindow& workbench = fake(QStringLiteral("TfSzamfejtes"));
    createMain({QStringLiteral("$$"), QStringLiteral("A")});
    QSignalSpy closed(&main(), &TfZolvatrix::closed);
    WindowDriver(main()).show();
    // The opening follows the activation, which may arrive through the event loop. qWaitFor keeps
    // that loop running until the window is visible and returns false if its time runs out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return workbench.isVisible(); }));
    ASSERT_EQ(workbench.calls.size(), 1);
    EXPECT_EQ(workbench.calls.first().year, 2024);
    EXPECT_EQ(workbench.calls.first().month, 3);
    EXPECT_EQ(workbench.calls.first().text, QStringLiteral("A"));
    EXPECT_EQ(workbench.shownModal, QList<bool>{false});

    // A later activation opens nothing more.
    main().activateWindow();
    // activateWindow is just a request to the window system, so the active window is set directly
    // as well. The short wait lets anything queued open before the calls are counted again.
    QApplication::setActiveWindow(&main());
    QTest::qWait(20);
    EXPECT_EQ(workbench.calls.size(), 1);

    // Minimising the workbench leaves the program running, and its close still ends it.
    workbench.showMinimized();
    // Gives a close that was wrongly queued on minimising the time to arrive before the signal is
    // counted.
    QTest::qWait(20);
    EXPECT_EQ(closed.count(), 0);
    workbench.showNormal();

    workbench.close();
    // The main window may close in a later turn of the event loop, so the signal is awaited.
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed.count() == 1; }));
    EXPECT_FALSE(main().isVisible());
}

TEST_F(QueryMode, PlaceholderStandsInForTheWorkbenchAndItsCloseEndsTheProgram)
{
    createMain({QStringLiteral("$$"), QStringLiteral("A")});
    QSignalSpy closed(&main(), &TfZolvatrix::closed);
    bool placeholderOpened = false;
    // No fake is registered, so the placeholder opens instead. The hook must be in place before
    // the window is shown, since the placeholder runs a modal loop that nothing in the test body
    // could end.
    whenModalOpens([&](QWidget& modal) {
        placeholderOpened = modal.objectName() == QStringLiteral("Tfplacebo");
        modal.close();
    });
    WindowDriver(main()).show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed.count() == 1; }));
    EXPECT_TRUE(placeholderOpened);
}

TEST_F(QueryMode, OtherUsersAndRunsOpenNothingAtActivation)
{
    testsupport::FakeWindow& workbench = fake(QStringLiteral("TfSzamfejtes"));
    // The command line is that of the query user and only the session differs, so the arguments
    // alone must not open the workbench.
    SetSessionUser(QStringLiteral("Demo Kft."), QStringLiteral("TESZT"));
    SetReadOnlySession(false);
    createMain({QStringLiteral("$$"), QStringLiteral("A")});
    WindowDriver(main()).show();
    // That nothing happens cannot be waited for; the fixed delay gives a late opening its chance.
    QTest::qWait(30);
    EXPECT_TRUE(workbench.calls.isEmpty());
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* opens; // object name of the modal window; nullptr: nothing opens
};

class MainWindowKeys : public testsupport::MainWindowTestBed,
                       public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MainWindowKeys, SpaceOpensTheStatusAndF1TheAboutBox)
{
    const KeyCase& c = GetParam();
    WindowDriver(createMain()).show();
    QString opened;
    // Closes whatever modal window the key opened (polled while its loop runs).
    QTimer poll;
    // keyClick does not return while a modal window is open, but the modal loop still serves
    // timers, so the window is closed from here. The first object name is kept and ends the
    // closing. The timer is declared after the string that its lambda refers to, so it is
    // destroyed before it.
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && opened.isEmpty()) {
            opened = modal->objectName();
            modal->close();
        }
    });
    poll.start();
    QTest::keyClick(&main(), c.key, c.modifiers);
    // Lets a window that should not open appear, for the cases that expect none.
    QTest::qWait(30);
    EXPECT_EQ(opened, c.opens ? QString::fromLatin1(c.opens) : QString());
    EXPECT_EQ(OpenFormCount(), 0);
}

// The keys work only without modifiers: Space opens the status window, but Shift+Space opens
// nothing, and F1 differs from Ctrl+F1 in the same way.
INSTANTIATE_TEST_SUITE_P(Cases, MainWindowKeys,
                         ::testing::Values(KeyCase{"Space", Qt::Key_Space, Qt::NoModifier, "TfAllapot"},
                                           KeyCase{"F1", Qt::Key_F1, Qt::NoModifier, "TfNevjegy"},
                                           KeyCase{"ShiftSpace", Qt::Key_Space, Qt::ShiftModifier, nullptr},
                                           KeyCase{"CtrlF1", Qt::Key_F1, Qt::ControlModifier, nullptr},
                                           KeyCase{"OtherKey", Qt::Key_A, Qt::NoModifier, nullptr}),
                         CaseName());

// A second instance whose rights setting is on and grants this user nothing.
class MainWindowInstanceSwitch : public testsupport::MainWindowTestBed {
protected:
    void SetUp() override
    {
        MainWindowTestBed::SetUp();
        // The helpers setting() and period() write to the instance of the session, so the settings
        // of this database go in over a connection of their own. Its period, 2023.11, differs from
        // the 2024.03 of the first, which lets the title show where it was read from.
        second = std::make_unique<testsupport::SchemaDatabase>(testsupport::SchemaDatabase::Kind::Instance);
        platform::Connection other(second->connectionString());
        other.open();
        other.execute(QStringLiteral(
            "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (1, 'PW_JOGOSULTSAG', 'C', 'I', 1), "
            "(2, 'PWNAPEV', 'C', '2023', 4), (3, 'PWNAPHO', 'C', '11', 2)"));
        period(2024, 3);
        platform::Query add(
            dm().adoKozos,
            QStringLiteral("INSERT INTO zrk_peldany (id, pld, fiznev, tilt) VALUES (:id, :pld, :db, 'N')"));
        add.bind(QStringLiteral("id"), 1)
            .bind(QStringLiteral("pld"), QStringLiteral("Demo Kft."))
            .bind(QStringLiteral("db"), instance->name())
            .execSql();
        // The same query runs twice: binding the names again replaces the values of the first row.
        add.bind(QStringLiteral("id"), 2)
            .bind(QStringLiteral("pld"), QStringLiteral("Második Bt."))
            .bind(QStringLiteral("db"), second->name())
            .execSql();
        // User 7 is linked to both instances, which puts the second one among those to switch to.
        commonSql(QStringLiteral("INSERT INTO zrk_pld_user (pld_id, user_id) VALUES (1, 7), (2, 7)"));
    }
    void TearDown() override
    {
        // After a switch the main window and the session may still use the second database, so the
        // base takes them down before it is released.
        MainWindowTestBed::TearDown();
        second.reset();
    }

    std::unique_ptr<testsupport::SchemaDatabase> second;
};

TEST_F(MainWindowInstanceSwitch, SwitchSetsTheTitleAndTheRightsOfTheNewInstance)
{
    WindowDriver(createMain()).show();
    // Reachable under the first instance, so its loss below comes from the switch.
    ASSERT_TRUE(main().menu().isReachable(QStringLiteral("Hnapzrsa1")));
    // Set before the handler runs, because the switch window is modal and RunHandler returns after
    // it has closed.
    whenModalOpens([](QWidget& modal) {
        WindowDriver driver(modal);
        driver.pick(QStringLiteral("cbUj"), QStringLiteral("Második Bt."));
        driver.press(QStringLiteral("bKivalasztas"));
    });
    main().RunHandler(QStringLiteral("aPeldanyValtasExecute"));
    EXPECT_EQ(main().windowTitle(), QStringLiteral("Kalinor Quvex  * Második Bt. * TESZT * 2023.11"));
    // The second instance has the rights on and grants nothing, so these entries are lost. An
    // entry without a right, such as kilps2, stays reachable.
    EXPECT_FALSE(main().menu().isReachable(QStringLiteral("Hnapzrsa1")));
    EXPECT_FALSE(main().menu().isReachable(QStringLiteral("Brszmfejts1")));
    EXPECT_TRUE(main().menu().isReachable(QStringLiteral("kilps2")));
}

TEST_F(MainWindowInstanceSwitch, RefusedWhileATaskWindowIsOpen)
{
    fake(QStringLiteral("TfKoBeallit"));
    WindowDriver(createMain()).show();
    main().RunHandler(QStringLiteral("Belltsok1Click"));
    // Read while the task window is open, just before the attempt, so the comparison at the end
    // covers the refused switch alone.
    const QString title = main().windowTitle();
    main().RunHandler(QStringLiteral("aPeldanyValtasExecute"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Átlépéshez zárja be az összes formot !")});
    EXPECT_FALSE(instanceSwitch.isVisible());
    EXPECT_EQ(main().windowTitle(), title);
}

} // namespace
