/*
 * Runs the start-up against failing logins, spoiled databases and refused passwords, and checks
 * that the user is told the real cause and that nothing is left changed. Dialogs are scripted and
 * log lines are collected, so the tests can compare whole lists of texts. The database tests build
 * a demo folder, alter it with direct SQL, run a query-only start and read the tables back over a
 * separate connection. The password tests call the option handler and look at its exit code,
 * output and settings file. The log receiver is global, so an object that lives as long as the
 * test installs and removes it.
 */
#include "DemoFolder.h"

#include "core/login/LoginFlow.h"
#include "core/login/ReasonLog.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/startup/DemoData.h"
#include "core/startup/ProgramOptions.h"
#include "core/startup/StartupActions.h"
#include "core/startup/StartupSequence.h"
#include "database/SchemaBuilder.h"
#include "database/SchemaModel.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DatabaseServer.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <sys/stat.h>

using testsupport::TestServer;

namespace {

// Catches what the start-up writes to standard error.
class ReasonLines {
public:
    // The installed callback holds this object's address, so the object has to stay in place until
    // the destructor takes the callback out.
    ReasonLines()
    {
        SetReasonLog([this](const QString& line) { lines << line; });
    }
    // Without the empty callback the log would go on writing into a destroyed list during the next
    // test.
    ~ReasonLines() { SetReasonLog({}); }
    QStringList lines;
};

// --- Reasons before the messages -------------------------------------------------------------------------

class LoginWithReason : public LoginGate {
public:
    // The code and the reason are fixed up front, so a test picks the failure without an ini file
    // or a database.
    LoginWithReason(int code, QString reason) : code_(code), reason_(std::move(reason)) {}
    int init(const QStringList&) override { return code_; }
    QString reason() const override { return reason_; }
    // Cancelled ends a start without an error, so a start that wrongly went on to the window would
    // not return the 1 the test expects.
    int showModal() override { return LoginCode::Cancelled; }

private:
    int code_;
    QString reason_;
};

// In messages the entry "R" stands for the login's reason text; any other entry is compared as
// written.
struct ReasonCase {
    std::string name;
    int code;
    QStringList messages; // shown in this order, and written to standard error
};

class StartupReason : public ::testing::TestWithParam<ReasonCase> {
protected:
    // The start-up leaves session state behind that outlives the StartupSequence, so it is cleared
    // before the next case.
    void TearDown() override { ResetSession(); }
    platform::ScriptedDialogs dialogs;
    // Refers to dialogs, so it must be declared after it: members are built in this order and
    // destroyed in reverse.
    platform::DialogsOverride useDialogs{dialogs};
    ReasonLines log;
};

TEST_P(StartupReason, TheRealCauseComesFirstAndTheCommandLineStartShowsItAlone)
{
    const QString reason =
        QStringLiteral("A(z) „ZRK_Quvex” adatbázis nem nyitható meg a(z) „db:5432” kiszolgálón: refused");
    // The scripted login ignores the folder it is handed, so the missing path plays no part in its
    // answer.
    StartupSequence startup({QStringLiteral("/nonexistent"), {}, false, false}, [&](const QString&) {
        return std::make_unique<LoginWithReason>(GetParam().code, reason);
    });
    EXPECT_EQ(startup.run(), 1);
    QStringList expected;
    // For CommonDbFails the list becomes the reason followed by the master password message; for
    // InstanceFails it is the reason alone.
    for (const QString& m : GetParam().messages)
        expected << (m == QLatin1String("R") ? reason : m);
    EXPECT_EQ(dialogs.messages(), expected);
    // Comparing both lists in full also catches an extra message, a missing one or a swapped
    // order.
    EXPECT_EQ(log.lines, expected);
}

// The first two codes keep their fixed text after the reason. The last two, which come from a
// start signed in by the command line, drop the fixed text and show the reason by itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupReason,
    ::testing::Values(
        ReasonCase{"IniRefused",
                   LoginCode::NoConnectionIni,
                   {QStringLiteral("R"), QStringLiteral("Nincs .ini file!")}},
        ReasonCase{"CommonDbFails",
                   LoginCode::CommonDbFails,
                   {QStringLiteral("R"), QStringLiteral("Hibás a master, vagy a dba jelszó !")}},
        ReasonCase{"QueryOnlyStartInstanceFails", LoginCode::InstanceFails, {QStringLiteral("R")}},
        ReasonCase{"QueryOnlyStartNoInstance", LoginCode::NoInstance, {QStringLiteral("R")}}),
    CaseName());

// Counterpart of the cases above: with no reason the fixed text is the message itself and the
// third member stays empty. InstanceFails, which loses its fixed text when there is a reason,
// keeps it here.
TEST(StartupReasonTable, WithoutAReasonTheMessagesStayAsTheyWere)
{
    EXPECT_EQ(
        ActionAfterInit(LoginCode::CommonDbFails, QString()),
        (StartupAction{StartupAction::Kind::End, QStringLiteral("Hibás a master, vagy a dba jelszó !"), {}}));
    EXPECT_EQ(ActionAfterInit(LoginCode::InstanceFails, QString()),
              (StartupAction{StartupAction::Kind::End,
                             QStringLiteral("A kiválasztott példányba nem lehet belépni ! "),
                             {}}));
}

// --- A demo folder whose databases the tests spoil --------------------------------------------------------

class DemoStart : public ::testing::Test {
protected:
    // Each test gets a new folder with its own databases, so damage done by one case can't reach
    // the next.
    void SetUp() override
    {
        folder = std::make_unique<DemoFolder>(QStringLiteral("zs"));
        commonDb = folder->commonDb();
        instanceDb = folder->instanceDb();
    }

    void TearDown() override { folder.reset(); }

    // Runs statements on a database of the folder.
    void sql(const QString& database, const QStringList& statements)
    {
        platform::Connection c(serverConnection(database));
        c.open();
        for (const QString& s : statements)
            c.execute(s);
    }

    // The first value of the select; "(error)" when it fails (a table that is not there).
    QString value(const QString& database, const QString& select)
    {
        // The connection is opened outside the try block, so a database that can't be reached
        // fails the test instead of passing as "(error)".
        platform::Connection c(serverConnection(database));
        c.open();
        try {
            platform::Query q(c, select);
            q.open();
            // A select without rows gives a null string, which stays distinct from "(error)" for a
            // select that failed.
            return q.isEmpty() ? QString() : q.field(0).asString();
        } catch (const platform::DbError&) {
            return QStringLiteral("(error)");
        }
    }

    QString serverConnection(const QString& database) const
    {
        // On PostgreSQL the databases are on the test server; otherwise they are SQLite files in
        // the data directory of the demo folder.
        const QString server =
            TestServer::isPostgres()
                ? TestServer::server()
                : QStringLiteral("sqlite:") + QDir(folder->path()).filePath(QStringLiteral("data"));
        return platform::ConnectionParams::build(server, database, TestServer::login(),
                                                 TestServer::password());
    }

    int queryOnlyStart()
    {
        // No login factory is passed, so the real login runs and signs in from the two arguments
        // without anyone at the window.
        StartupSequence startup({folder->path(), {QStringLiteral("$$"), QStringLiteral("A")}, false, false});
        const int code = startup.run();
        // Noted here because startup, and the main window with it, is gone once the function
        // returns.
        mainWindowMade = startup.mainWindow() != nullptr;
        return code;
    }

    std::unique_ptr<DemoFolder> folder;
    QString commonDb;
    QString instanceDb;
    bool mainWindowMade = false;
    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride useDialogs{dialogs};
    ReasonLines log;
};

TEST_F(DemoStart, QueryOnlyStartOpensTheMainWindowAndWritesNothing)
{
    ASSERT_EQ(queryOnlyStart(), 0) << dialogs.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(mainWindowMade);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('\n')).toStdString();
    // A start that records the user would leave rows here. The counts are compared as text, so a
    // missing table, read as "(error)", fails as well.
    EXPECT_EQ(value(commonDb, QStringLiteral("SELECT COUNT(*) FROM zrk_param WHERE kod = 'USER_LOG'")),
              QStringLiteral("0"));
    EXPECT_EQ(value(commonDb, QStringLiteral("SELECT COUNT(*) FROM zrk_belepes")), QStringLiteral("0"));
    EXPECT_NE(value(instanceDb, QStringLiteral("SELECT MAX(exever) FROM zrk_obj_ver")), ProgramVersion());
}

struct SpoiledCase {
    std::string name;
    bool common;           // the common database, else the instance
    const char* statement; // run on it before the start
    const char* reason;    // part of the one message
};

// DemoStart already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SpoiledDatabase : public DemoStart, public ::testing::WithParamInterface<SpoiledCase> {};

// A database that is newer, not ours, or in need of an upgrade (the query-only start may not run
// it) stops the start with a message naming it; no main window, nothing changed.
TEST_P(SpoiledDatabase, StopsTheStartWithTheDatabaseAndTheReason)
{
    const QString database = GetParam().common ? commonDb : instanceDb;
    sql(database, {QString::fromUtf8(GetParam().statement)});
    // Read after the spoiling statement, so it is the state the start finds: "999" for the newer
    // cases, and "(error)" where the version table was dropped. An equal value afterwards shows
    // that the start neither changed the version nor created the table again.
    const QString versionBefore = value(database, QStringLiteral("SELECT MAX(verzio) FROM zrk_sema_verzio"));
    EXPECT_EQ(queryOnlyStart(), 1);
    EXPECT_FALSE(mainWindowMade);
    // Asserted, not just expected, because first() must not be called on an empty list.
    ASSERT_FALSE(dialogs.messages().isEmpty());
    const QString first = dialogs.messages().first();
    EXPECT_TRUE(first.contains(QStringLiteral("„") + database + QStringLiteral("”"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QString::fromUtf8(GetParam().reason))) << first.toStdString();
    EXPECT_EQ(log.lines.first(), first);
    EXPECT_EQ(value(database, QStringLiteral("SELECT MAX(verzio) FROM zrk_sema_verzio")), versionBefore);
}

// The two 999 rows differ in which database is spoiled, so the message has to name the right one.
// Version 1 is an older schema, and the start has to refuse it and leave the 1 in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpoiledDatabase,
    ::testing::Values(
        SpoiledCase{"InstanceNewer", false, "UPDATE zrk_sema_verzio SET verzio = 999",
                    "újabb változatú (999)"},
        SpoiledCase{"CommonNewer", true, "UPDATE zrk_sema_verzio SET verzio = 999", "újabb változatú (999)"},
        SpoiledCase{"InstanceNotOurs", false, "DROP TABLE zrk_sema_verzio",
                    "nem ennek a programnak az adatbázisa"},
        SpoiledCase{"InstanceTableDropped", false, "DROP TABLE zrk_kifzar_szam", "hiányoznak a(z)"},
        SpoiledCase{"InstanceOlderInTheQueryOnlyStart", false, "UPDATE zrk_sema_verzio SET verzio = 1",
                    "a(z) 1. változatról"}),
    CaseName());

// --- Command-line options ---------------------------------------------------------------------------------

struct PasswordOptionCase {
    std::string name;
    QString option;
    QString input;
    bool folderExists;
    int code;
    QString errorPart;
};

class PasswordOption : public ::testing::TestWithParam<PasswordOptionCase> {};

TEST_P(PasswordOption, SucceedsOnlyWhenStoredAndUsable)
{
    // The directory is new for each case, so a settings file found later was written by this run.
    QTemporaryDir dir;
    // The "nincs" folder is named but not created, which makes the write fail in the two folder
    // cases.
    const QString folder =
        GetParam().folderExists ? dir.path() : QDir(dir.path()).filePath(QStringLiteral("nincs"));
    const OptionRun run = runOption({GetParam().option}, folder, GetParam().input);
    EXPECT_EQ(run.code, GetParam().code) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(GetParam().errorPart)) << run.err.toStdString();
    const QString settingsFile = QDir(folder).filePath(QStringLiteral("quvex_install.ini"));
    if (GetParam().code == 0) {
        struct stat info {};
        // Has to succeed before the mode is checked; otherwise the next line would judge the
        // zeroed structure.
        ASSERT_EQ(::stat(QFile::encodeName(settingsFile).constData(), &info), 0);
        // The mask drops the file type bits. What remains must be 0600: read and write for the
        // owner, nothing for group and others.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_TRUE(run.out.contains(settingsFile));
    } else {
        // A refused password must leave no file behind, not even an empty one.
        EXPECT_FALSE(QFile::exists(settingsFile));
    }
}

// The limit is ten characters without the line end: "1234567890" is stored with code 0, while
// "12345678901" ends with 1. The default SQL password isn't typed in the login window, so its 21
// characters are accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordOption,
    ::testing::Values(
        PasswordOptionCase{"MakerTenCharacters", QStringLiteral("--set-maker-password"),
                           QStringLiteral("1234567890\n"), true, 0, QString()},
        PasswordOptionCase{"MakerTooLongForTheLoginWindow", QStringLiteral("--set-maker-password"),
                           QStringLiteral("12345678901\n"), true, 1,
                           QStringLiteral("longer than the 10 characters")},
        PasswordOptionCase{"QueryTooLongForTheLoginWindow", QStringLiteral("--set-query-password"),
                           QStringLiteral("nagyon-hosszu-jelszo\n"), true, 1,
                           QStringLiteral("longer than the 10")},
        PasswordOptionCase{"QueryBlank", QStringLiteral("--set-query-password"), QStringLiteral("   \n"),
                           true, 1, QStringLiteral("blank")},
        PasswordOptionCase{"MakerFolderCannotBeWritten", QStringLiteral("--set-maker-password"),
                           QStringLiteral("uj\n"), false, 1, QStringLiteral("cannot be created")},
        PasswordOptionCase{"QueryFolderCannotBeWritten", QStringLiteral("--set-query-password"),
                           QStringLiteral("uj\n"), false, 1, QStringLiteral("cannot be created")},
        PasswordOptionCase{"DefaultSqlPasswordMayBeLong", QStringLiteral("--set-default-sql-password"),
                           QStringLiteral("egy-hosszu-sql-jelszo\n"), true, 0, QString()}),
    CaseName());

} // namespace
