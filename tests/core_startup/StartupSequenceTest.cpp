/*
 * Checks how login codes turn into a message, an exit code or a main window, first on the mapping
 * functions alone, then through whole starts. In a start the code from init decides first; if it
 * asks for the login window, the result of showModal decides next, and a Continue at either step
 * leads to the windows being created. Scripted logins cover the codes one by one, and the last
 * tests drive the real login window. Session state outlives a start, so the tests that may fill it
 * reset it.
 */
#include "core/startup/StartupSequence.h"
#include "core/login/LoginFlow.h"
#include "core/mainwindow/TfZolvatrix.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/startup/StartupActions.h"
#include "core/startup/StartupWindows.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/core_login/LoginTestBed.h"
#include "tests/support_ui/WindowDriver.h"

#include <QCoreApplication>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::LoginTestBed;

namespace {

using Kind = StartupAction::Kind;

// afterInit picks the mapping, because the same number can mean different things in the two steps.
// Code 2 after init is a common database failure with a message; after the login window it is a
// cancel that ends without a word.
struct ActionCase {
    const char* name;
    bool afterInit;
    int code;
    Kind kind;
    const char* message;
};

class StartupActionTable : public ::testing::TestWithParam<ActionCase> {};

TEST_P(StartupActionTable, KindAndExactMessage)
{
    const ActionCase& c = GetParam();
    // No reason is passed after init, so the fixed texts are compared. They must match to the
    // character, including the spaces around the exclamation mark.
    const StartupAction action = c.afterInit ? ActionAfterInit(c.code) : ActionAfterLogin(c.code);
    EXPECT_EQ(action.kind, c.kind);
    EXPECT_EQ(action.message, QString::fromUtf8(c.message));
}

// Codes without a meaning of their own fall to a default: 99 after init still shows the login,
// while 0 after the window ends silently. The codes that let the start go on are 77 after init and
// 100 after the window.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupActionTable,
    ::testing::Values(
        ActionCase{"InitNoIni", true, 1, Kind::End, "Nincs .ini file!"},
        ActionCase{"InitCommonDbFails", true, 2, Kind::End, "Hibás a master, vagy a dba jelszó !"},
        ActionCase{"InitAutoSignedIn", true, 77, Kind::Continue, ""},
        ActionCase{"InitAutoNoInstance", true, 3, Kind::End, "A felhasználóhoz nincs példány rendelve ! "},
        ActionCase{"InitAutoInstanceFails", true, 5, Kind::End,
                   "A kiválasztott példányba nem lehet belépni ! "},
        ActionCase{"InitReady", true, 0, Kind::ShowLogin, ""},
        ActionCase{"InitOther", true, 99, Kind::ShowLogin, ""},
        ActionCase{"LoginCancelled", false, 2, Kind::End, ""},
        ActionCase{"LoginClosedWhileChoosing", false, 99, Kind::End, ""},
        ActionCase{"LoginNoInstance", false, 3, Kind::End, "A felhasználóhoz nincs példány rendelve ! "},
        ActionCase{"LoginInstanceFails", false, 5, Kind::End,
                   "A kiválasztott példányba nem lehet belépni ! "},
        ActionCase{"LoginBarred", false, 6, Kind::End, "Tiltott felhasználó ! "},
        ActionCase{"LoginWrongPassword", false, 55, Kind::End, "Hibás felhasználónév vagy jelszó !"},
        ActionCase{"LoginSignedIn", false, 100, Kind::Continue, ""},
        ActionCase{"LoginUnknownCode", false, 0, Kind::End, ""}),
    testsupport::CaseName());

// A login that answers from the script: Init's code, then the window's result.
class ScriptedLogin : public LoginGate {
public:
    // The sequence takes ownership of the login, so the flag is a reference to a variable of the
    // test, which can still be read after the run.
    ScriptedLogin(int initCode, int windowResult, bool& shown)
        : initCode_(initCode), windowResult_(windowResult), shown_(shown)
    {
    }
    int init(const QStringList&) override { return initCode_; }
    int showModal() override
    {
        shown_ = true;
        return windowResult_;
    }

private:
    int initCode_;
    int windowResult_;
    bool& shown_;
};

// When initCode settles the start by itself, windowResult isn't used and the rows hold 0 there.
// windowShown proves that the window was really skipped.
struct StartCase {
    const char* name;
    int initCode;
    int windowResult;
    bool windowShown;
    const char* message; // nullptr: no message
    bool mainWindow;
    int exitCode;
};

class StartupEnds : public ::testing::TestWithParam<StartCase> {
protected:
    // Cleared beforehand too, so that the start mode checked later comes from this start and not
    // from an earlier test.
    void SetUp() override { ResetSession(); }
    void TearDown() override { ResetSession(); }

    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride useDialogs{dialogs};
};

TEST_P(StartupEnds, MessageAndOutcome)
{
    const StartCase& c = GetParam();
    bool shown = false;
    // The factory captures locals by reference; they are declared before startup and so outlive
    // it.
    StartupSequence startup({QStringLiteral("/nonexistent"), {}, false, false}, [&](const QString&) {
        return std::make_unique<ScriptedLogin>(c.initCode, c.windowResult, shown);
    });
    EXPECT_EQ(startup.run(), c.exitCode);
    EXPECT_EQ(shown, c.windowShown);
    if (c.message) {
        // Exactly one dialog is allowed, and the assertion also protects the first() calls below
        // from an empty list.
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().first().kind, platform::DialogKind::Error);
        EXPECT_EQ(dialogs.shown().first().text, QString::fromUtf8(c.message));
    } else {
        EXPECT_TRUE(dialogs.shown().isEmpty());
    }
    EXPECT_EQ(startup.mainWindow() != nullptr, c.mainWindow);
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Kalinor Quvex program 2005"));
    if (c.mainWindow) {
        // The data module exists although it could not connect; the start went on without a word.
        EXPECT_EQ(StartMode(), QStringLiteral("MESTER"));
        EXPECT_NE(startup.dataModule(), nullptr);
        EXPECT_TRUE(startup.mainWindow()->isVisible());
        // Every window of the pre-login and the start-up list that the program has, in the lists' order.
        QStringList expected;
        // Pre-login windows come before start-up windows, as the sequence creates them. Names the
        // registry has no factory for give no entry, so they are not expected either.
        for (const QStringList* order : {&PreLoginWindowOrder(), &StartupWindowOrder()})
            for (const StartupWindowEntry& entry : StartupWindowEntries(*order, startup.registry()))
                expected << entry.className;
        EXPECT_EQ(startup.windows().createdNames(), expected);
        // Two empty lists would also compare equal; one known window rules that out.
        EXPECT_TRUE(expected.contains(QStringLiteral("TfrmDialogus")));
    }
}

// Exit code 1 goes with a message and 0 with silence. Barred, for example: init gives 0, the
// window is shown and returns 6, one error dialog appears and run() returns 1. Cancelled takes the
// same path with 2, shows nothing and returns 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupEnds,
    ::testing::Values(
        StartCase{"NoIni", 1, 0, false, "Nincs .ini file!", false, 1},
        StartCase{"CommonDbFails", 2, 0, false, "Hibás a master, vagy a dba jelszó !", false, 1},
        StartCase{"AutoLoginGoesOn", 77, 0, false, nullptr, true, 0},
        StartCase{"AutoLoginNoInstance", 3, 0, false, "A felhasználóhoz nincs példány rendelve ! ", false, 1},
        StartCase{"AutoLoginInstanceFails", 5, 0, false, "A kiválasztott példányba nem lehet belépni ! ",
                  false, 1},
        StartCase{"Cancelled", 0, 2, true, nullptr, false, 0},
        StartCase{"ClosedWhileChoosing", 0, 99, true, nullptr, false, 0},
        StartCase{"NoInstance", 0, 3, true, "A felhasználóhoz nincs példány rendelve ! ", false, 1},
        StartCase{"InstanceFails", 0, 5, true, "A kiválasztott példányba nem lehet belépni ! ", false, 1},
        StartCase{"Barred", 0, 6, true, "Tiltott felhasználó ! ", false, 1},
        StartCase{"WrongPassword", 0, 55, true, "Hibás felhasználónév vagy jelszó !", false, 1},
        StartCase{"SignedIn", 0, 100, true, nullptr, true, 0}),
    testsupport::CaseName());

// Throws a plain standard exception, not a database error or a login code, so it reaches the
// sequence's general error handling.
class ThrowingLogin : public LoginGate {
public:
    int init(const QStringList&) override { throw std::runtime_error("a lemez megtelt"); }
    int showModal() override { return 0; }
};

// The exception must not leave run(): its text becomes the message, the exit code is 1 and no main
// window is made.
TEST(StartupErrors, AnyOtherErrorEndsWithItsOwnText)
{
    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride useDialogs(dialogs);
    StartupSequence startup({QString(), {}, false, false},
                            [](const QString&) { return std::make_unique<ThrowingLogin>(); });
    EXPECT_EQ(startup.run(), 1);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("a lemez megtelt")});
    EXPECT_EQ(startup.mainWindow(), nullptr);
}

TEST(StartupErrors, SplashStaysUntilTheWindowsExist)
{
    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride useDialogs(dialogs);
    bool shown = false;
    // The third setting asks for the splash. Code 77 skips the login window, so nothing waits for
    // input.
    StartupSequence startup({QString(), {}, true, false},
                            [&](const QString&) { return std::make_unique<ScriptedLogin>(77, 0, shown); });
    EXPECT_EQ(startup.run(), 0);
    // Without the message loop the splash is still up; the loop's first pass closes it.
    EXPECT_TRUE(startup.splashShown());
    // A plain TEST has no TearDown, so the session filled by the successful start is cleared by
    // hand.
    ResetSession();
}

// --- With the real login window ---------------------------------------------------------------------

class RealLoginStart : public ::testing::Test {
protected:
    void TearDown() override { ResetSession(); }

    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride useDialogs{dialogs};
};

// The real login, except that showing the window is only recorded.
class NotShownLogin : public LoginGate {
public:
    // loginWindow() is the factory a start uses when none is passed, so init and reason come from
    // the real login. Just showModal is replaced: a real modal window would block the test if the
    // sequence reached it by mistake.
    NotShownLogin(const QString& iniFolder, bool& shown)
        : real_(StartupSequence::loginWindow()(iniFolder)), shown_(shown)
    {
    }
    int init(const QStringList& arguments) override { return real_->init(arguments); }
    QString reason() const override { return real_->reason(); }
    int showModal() override
    {
        shown_ = true;
        return LoginCode::Cancelled;
    }

private:
    std::unique_ptr<LoginGate> real_;
    bool& shown_;
};

// The folder is empty, so the real init finds no ini file. That gives no reason of its own, and
// the fixed message stands alone.
TEST_F(RealLoginStart, MissingIniEndsBeforeTheWindowShows)
{
    QTemporaryDir empty;
    bool shown = false;
    StartupSequence startup({empty.path(), {}, false, false}, [&](const QString& folder) {
        return std::make_unique<NotShownLogin>(folder, shown);
    });
    EXPECT_EQ(startup.run(), 1);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Nincs .ini file!")});
    EXPECT_FALSE(shown);
}

TEST_F(RealLoginStart, ThreeWrongPasswordsEndWithTheMessage)
{
    LoginTestBed bed;
    // Without this line init would end the start before the window opens.
    bed.writeConnectionIni(bed.iniLine());
    // Registered before run(), because run() doesn't return while the modal window is open.
    testsupport::whenModalOpens([](QWidget& modal) {
        testsupport::WindowDriver login(modal);
        // All three attempts go to the same window. The third failure closes it, and the start
        // then shows a single message; the first two add none to the dialogs.
        for (int i = 0; i < 3; ++i) {
            login.type(QStringLiteral("userNameEdit"), QStringLiteral("SENKI"));
            login.type(QStringLiteral("passwordEdit"), QStringLiteral("rossz"));
            login.press(QStringLiteral("signInButton"));
        }
    });
    StartupSequence startup({bed.folder(), {}, false, false});
    EXPECT_EQ(startup.run(), 1);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Hibás felhasználónév vagy jelszó !")});
}

// Leaving by the exit button counts as a cancel, not an error: code 0, no dialog and no main
// window.
TEST_F(RealLoginStart, KilepesEndsSilently)
{
    LoginTestBed bed;
    bed.writeConnectionIni(bed.iniLine());
    testsupport::whenModalOpens(
        [](QWidget& modal) { testsupport::WindowDriver(modal).press(QStringLiteral("signInExitButton")); });
    StartupSequence startup({bed.folder(), {}, false, false});
    EXPECT_EQ(startup.run(), 0);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(startup.mainWindow(), nullptr);
}

} // namespace
