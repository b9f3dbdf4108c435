/*
 * Checks the session state that the rest of the program reads: connection strings compared
 * character by character, the accessors after their setters, the window caption, and the
 * connection tests. The setters change values shared by the whole process, so the Session fixture
 * resets them around each test. The connection tests at the end need the test server; the others
 * work on text alone.
 */
#include "core/session/SessionState.h"
#include "core/session/SessionCaption.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseServer.h"
#include "tests/support/TestServer.h"

#include <QCoreApplication>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The part after the catalog is the same in each case, so the table holds just what comes before
// it.
const QString kTail = QStringLiteral(
    "Use Procedure for Prepare=1;Auto Translate=True;Packet Size=4096;Use Encryption for Data=False;");

struct ConnectionStringCase {
    const char* name;
    const char* server;
    const char* expected;
};

class ConnectionString : public ::testing::TestWithParam<ConnectionStringCase> {};

TEST_P(ConnectionString, IsBuiltToTheLetter)
{
    const QString s = BuildConnectionString(QString::fromUtf8(GetParam().server), QStringLiteral("ZRK_Quvex"),
                                            QStringLiteral("sa"), QStringLiteral("pw"));
    EXPECT_EQ(s, QString::fromUtf8(GetParam().expected) + kTail);
}

// An empty server and local in small letters give a string without a Server part. The comparison
// is case-sensitive: LOCAL is taken as a server name and written out.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionString,
    ::testing::Values(
        ConnectionStringCase{"empty", "",
                             "Provider=SQLOLEDB.1;Password=pw;Persist Security Info=True;User ID=sa;"
                             "Initial Catalog=ZRK_Quvex;"},
        ConnectionStringCase{"local", "local",
                             "Provider=SQLOLEDB.1;Password=pw;Persist Security Info=True;User ID=sa;"
                             "Initial Catalog=ZRK_Quvex;"},
        ConnectionStringCase{
            "localOtherCase", "LOCAL",
            "Provider=SQLOLEDB.1;Server=LOCAL;Password=pw;Persist Security Info=True;User ID=sa;"
            "Initial Catalog=ZRK_Quvex;"},
        ConnectionStringCase{
            "named", "srv1",
            "Provider=SQLOLEDB.1;Server=srv1;Password=pw;Persist Security Info=True;User ID=sa;"
            "Initial Catalog=ZRK_Quvex;"}),
    CaseName());

class Session : public ::testing::Test {
protected:
    // Reset before as well as after, so a test neither sees values left by another one nor leaves
    // its own behind.
    void SetUp() override { ResetSession(); }
    void TearDown() override { ResetSession(); }
};

TEST_F(Session, AccessorsAndConnectionStringsFollowTheSetters)
{
    SetSessionConnection(QStringLiteral("srv"), QStringLiteral("ZRK_Quvex"), QStringLiteral("ZRK_Demo"),
                         QStringLiteral("sa"), QStringLiteral("pw"));
    SetSessionUser(QStringLiteral("Demo Kft."), QStringLiteral("KISS"));
    SetUserId(-1);
    SetAdminFlag(true);
    SetStartMode(QStringLiteral("MESTER"));
    EXPECT_EQ(UserIdText(), QStringLiteral("-1"));
    EXPECT_EQ(UserName(), QStringLiteral("KISS"));
    EXPECT_EQ(SessionUser(), QStringLiteral("KISS"));
    EXPECT_EQ(InstanceName(), QStringLiteral("Demo Kft."));
    EXPECT_TRUE(IsAdmin());
    EXPECT_EQ(StartMode(), QStringLiteral("MESTER"));
    // The instance database ZRK_Demo differs from the master ZRK_Quvex, so the instance must not
    // pass for the master.
    EXPECT_FALSE(InstanceIsMaster());
    EXPECT_FALSE(IsSboCommonMaster());
    // The three strings come from one call of SetSessionConnection and differ in the catalog: the
    // instance, the master, and the server's own master database.
    EXPECT_TRUE(InstanceConnectionString().contains(QStringLiteral("Initial Catalog=ZRK_Demo;")));
    EXPECT_TRUE(MasterConnectionString().contains(QStringLiteral("Initial Catalog=ZRK_Quvex;")));
    EXPECT_TRUE(ServerMasterConnectionString().contains(QStringLiteral("Initial Catalog=master;")));
    EXPECT_EQ(ProgramVersion(), QStringLiteral("20.08"));
    EXPECT_EQ(ProgramVersionDate(), QStringLiteral("2024. Április 09. "));
    // The text changes with the clock, so just its length is checked.
    EXPECT_EQ(NowText().size(), 19);
}

TEST_F(Session, CaptionWithoutNamesIsTheSeparatorAndThePeriod)
{
    // No data module: the period parts are blank and the month pads to two zeros.
    EXPECT_EQ(SessionCaption(nullptr), QStringLiteral(" * .00"));
    // A user name of spaces counts as missing: it adds neither text nor another separator.
    SetSessionUser(QStringLiteral("Demo Kft."), QStringLiteral("  "));
    EXPECT_EQ(SessionCaption(nullptr), QStringLiteral(" * Demo Kft. * .00"));
}

TEST_F(Session, ConnectionTestsFailWithoutCreatingAndLeaveNothingOpen)
{
    // The process id in the name keeps test runs at the same time from meeting the same database.
    const QString missing = QStringLiteral("zt_nincs_%1").arg(QCoreApplication::applicationPid());
    EXPECT_FALSE(TestConnection(testsupport::TestServer::server(), missing, testsupport::TestServer::login(),
                                testsupport::TestServer::password()));
    // Asks the server after the failed attempt, to prove that testing a connection did not create
    // the database.
    EXPECT_FALSE(
        platform::DatabaseServer(testsupport::TestServer::connectionString(missing)).exists(missing));

    testsupport::ScratchDatabase db;
    platform::Connection c;
    // Works on the caller's connection and closes it again after a success, so the caller has to
    // open it before use.
    EXPECT_TRUE(TestConnectionOn(c, testsupport::TestServer::server(), db.name(),
                                 testsupport::TestServer::login(), testsupport::TestServer::password()));
    EXPECT_FALSE(c.isOpen());
    EXPECT_TRUE(c.connectionString().contains(db.name())); // the connection keeps its string
}

} // namespace
