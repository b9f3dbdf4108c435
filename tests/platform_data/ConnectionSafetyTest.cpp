/*
 * Tests the database layer where things go wrong: blocked calls, silent servers, engine error
 * texts, the application name, reserved database names and SQLite files that must stay unwritten.
 * The time-out tests build their silent peer from local sockets: a socket pair, a listener that
 * never replies, or SilentRelay, which stands between Connection and the test server and forwards
 * until told to stop. Tests that need one particular engine return early on the other. The
 * application user is set through a static call and outlives a connection, so the tests that set
 * it also clear it.
 */
#include "platform/data/CommandDeadline.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DatabaseServer.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

using namespace std::chrono_literals;
using platform::CommandDeadline;
using platform::Connection;
using platform::DatabaseServer;

namespace {

// A call blocked on a silent peer returns once the deadline shuts its socket down.
TEST(CommandDeadline, ShutsASilentCallDownAndLeavesAQuickOneAlone)
{
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    {
        // Ten seconds is far more than the one-byte read needs, so this deadline leaves its scope
        // unexpired. It must leave the socket usable, because the next block reads from the same
        // pair.
        const CommandDeadline quick(pair[0], 10s);
        ASSERT_EQ(::write(pair[1], "x", 1), 1);
        char byte = 0;
        EXPECT_EQ(::read(pair[0], &byte, 1), 1);
        EXPECT_FALSE(quick.expired());
    }
    QElapsedTimer timer;
    timer.start();
    {
        // Nothing is written this time and both ends stay open, so only the 300 ms deadline can
        // end the read.
        const CommandDeadline silent(pair[0], 300ms);
        char byte = 0;
        EXPECT_EQ(::read(pair[0], &byte, 1), 0); // blocks until the shutdown: end of stream
        EXPECT_TRUE(silent.expired());
    }
    // The lower bound leaves 50 ms of slack under the 300 ms deadline. It would catch a read that
    // came back at once because the first deadline had already shut the socket down.
    EXPECT_GE(timer.elapsed(), 250);
    EXPECT_LT(timer.elapsed(), 10000);
    ::close(pair[0]);
    ::close(pair[1]);
}

// A server that accepts the connection and never answers: the open fails after the connect
// time-out with an error, it does not wait for ever.
TEST(ConnectTimeout, ASilentServerFailsTheOpenInTime)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    // The port stays 0, so bind() picks a free one and getsockname() reads it back for the
    // connection string.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0); // the kernel accepts; nobody ever answers
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);

    Connection connection(platform::ConnectionParams::build(
        QStringLiteral("127.0.0.1:%1").arg(ntohs(address.sin_port)), QStringLiteral("zrk_silent"),
        QStringLiteral("quvex"), QStringLiteral("x")));
    EXPECT_EQ(connection.connectTimeout(), 10);
    // Has to come before open(), which is the call that waits.
    connection.setConnectTimeout(2);
    QElapsedTimer timer;
    timer.start();
    EXPECT_THROW(connection.open(), platform::DbError);
    // The bound is below the default of 10 seconds, so an open() that ignored the 2 seconds set
    // above would fail here.
    EXPECT_LT(timer.elapsed(), 9000);
    ::close(listener);
}

// The tab that indents a continuation line and a final empty pair of parentheses go, together with
// the line break before the pair. The break between two lines of real text stays, and so do the
// two spaces inside "FATAL:  database".
TEST(EngineText, IsTidiedOfEmptyParenthesesAndIndentation)
{
    EXPECT_EQ(
        platform::tidyEngineText(
            QStringLiteral("connection to server at \"db\" (10.0.0.1), port 5433 failed: Connection refused\n"
                           "\tIs the server running on that host and accepting TCP/IP connections?\n()")),
        QStringLiteral("connection to server at \"db\" (10.0.0.1), port 5433 failed: Connection refused\n"
                       "Is the server running on that host and accepting TCP/IP connections?"));
    EXPECT_EQ(platform::tidyEngineText(QStringLiteral("FATAL:  database \"x\" does not exist\n()")),
              QStringLiteral("FATAL:  database \"x\" does not exist"));
    // Parentheses that hold a code are part of the message, so this text comes back unchanged.
    EXPECT_EQ(platform::tidyEngineText(QStringLiteral("relation \"t\" does not exist(42P01)")),
              QStringLiteral("relation \"t\" does not exist(42P01)"));
}

TEST(EngineText, AValueTheServerCannotConvertIsNamedInHungarian)
{
    struct Case {
        const char* state;
        const char* text;
        const char* expected;
    };
    // A value quoted by the engine is carried over into the Hungarian sentence, as "abc" is in the
    // first row. The first 22003 row quotes no value and gets the general sentence, while the
    // second names its number. 42P01 is no conversion error, so its text passes through as it is.
    const Case cases[] = {
        {"22P02", "invalid input syntax for type numeric: \"abc\"\n(22P02)", "A(z) „abc” nem szám."},
        {"22P02", "invalid input syntax for type integer: \"1,5\"", "A(z) „1,5” nem szám."},
        {"22007", "invalid input syntax for type date: \"2024.02.30\"",
         "A(z) „2024.02.30” nem érvényes dátum."},
        {"22008", "date/time field value out of range: \"0000-00-00\"",
         "A(z) „0000-00-00” nem érvényes dátum."},
        {"22003", "numeric field overflow\nDETAIL:  A field with precision 15, scale 2 must round to ...",
         "Egy szám túl nagy az adatbázis mezőjéhez."},
        {"22003", "value \"99999999999\" is out of range for type integer",
         "A(z) „99999999999” túl nagy szám az adatbázis mezőjéhez."},
        {"42P01", "relation \"t\" does not exist", "relation \"t\" does not exist"},
    };
    for (const Case& c : cases) {
        // The engine's text goes in as the database text and the SQLSTATE as the native error
        // code; the driver text is left empty.
        const QSqlError error(QString(), QString::fromUtf8(c.text), QSqlError::StatementError,
                              QString::fromLatin1(c.state));
        EXPECT_EQ(platform::engineMessage(error), QString::fromUtf8(c.expected)) << c.text;
    }
}

// A TCP relay on the loopback to the test server that can be told to fall silent: it then holds both
// connections open and passes nothing on, as a frozen server or a dead link behind a proxy would.
class SilentRelay {
public:
    // Binds and listens before the thread starts, so port() is valid as soon as the constructor
    // returns. A client that connects before run() accepts it waits in the listener's queue.
    SilentRelay(const QString& host, int port) : target_(host), targetPort_(port)
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, because run() reads the listener and the target, which must be set by
        // then.
        thread_ = std::thread([this] { run(); });
    }
    // The order matters: stop_ ends the loops of run(), join() waits until the thread has left
    // them, and only then is the listener closed, which the thread may have been polling until
    // that moment.
    ~SilentRelay()
    {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    int port() const { return port_; }
    // Seen by the relay thread at its next pass, so a block being copied at this moment still goes
    // through. Nothing sets the flag back: a relay stays silent until it is destroyed.
    void fallSilent() { silent_ = true; }

private:
    // The thread's body. It serves a single client: accepts it, connects to the target and copies
    // bytes both ways until stop_ is set, by the destructor or by the loop itself when one side
    // closes or fails.
    void run()
    {
        // Polled in steps of 100 ms, because a blocking accept() would keep the destructor waiting
        // for ever if no client came.
        pollfd accept{listener_, POLLIN, 0};
        while (!stop_ && ::poll(&accept, 1, 100) == 0) {
        }
        if (stop_)
            return;
        const int client = ::accept(listener_, nullptr, nullptr);
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(targetPort_));
        ::inet_pton(AF_INET, target_.toLatin1().constData(), &address.sin_addr);
        if (::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            // Index 0 is the client and 1 the server, so ends[1 - i] is the side opposite to
            // ends[i].
            pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            char buffer[8192];
            while (!stop_) {
                // While silent, the sockets are neither read nor closed, so both peers see a
                // connection that is open but has no traffic. poll() is then skipped, and the
                // sleep keeps the loop from spinning.
                if (silent_ || ::poll(ends, 2, 100) <= 0) {
                    std::this_thread::sleep_for(10ms);
                    continue;
                }
                for (int i = 0; i < 2; ++i) {
                    // A hang-up or an error is handled like data: the read() below then returns 0
                    // or less, and that stops the relay.
                    if ((ends[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                        continue;
                    const ssize_t n = ::read(ends[i].fd, buffer, sizeof buffer);
                    // End of stream, a failed read or an incomplete write on either side ends the
                    // relay for both, since half a connection is of no use to the test.
                    if (n <= 0 || ::write(ends[1 - i].fd, buffer, static_cast<size_t>(n)) != n)
                        stop_ = true;
                }
            }
        }
        ::close(server);
        ::close(client);
    }

    QString target_;
    int targetPort_;
    int listener_ = -1;
    int port_ = 0;
    // Both flags are atomic because the test's thread sets them while the relay thread reads them;
    // stop_ is also set by the relay thread.
    std::atomic<bool> silent_{false};
    std::atomic<bool> stop_{false};
    // Must be joined before it is destroyed, as the destructor does: destroying a joinable
    // std::thread ends the program.
    std::thread thread_;
};

// A server that stops answering during a session: the call fails after the command time-out and
// its grace, with a message saying so, instead of freezing the window for as long as the silence.
TEST(CommandTimeout, AServerThatFallsSilentFailsTheCallInTime)
{
    if (!testsupport::TestServer::isPostgres())
        return; // the embedded engine has no server to fall silent
    testsupport::ScratchDatabase db;
    const platform::ConnectionParams params = platform::ConnectionParams::parse(db.connectionString());
    SilentRelay relay(params.postgresHost(), params.postgresPort());
    // The same database and login as the scratch database has, but reached through the relay's
    // port.
    Connection connection(platform::ConnectionParams::build(QStringLiteral("127.0.0.1:%1").arg(relay.port()),
                                                            db.name(), params.login, params.password));
    // One second of time-out and five of grace make the 6 seconds that the expected message names.
    connection.setTimeout(1);
    connection.open();
    // Goes through the relay while it still forwards. A success here shows that the set-up works
    // and that the later failure comes from the silence.
    connection.execute(QStringLiteral("SELECT 1"));
    relay.fallSilent();
    QElapsedTimer timer;
    timer.start();
    try {
        platform::Query q(connection, QStringLiteral("SELECT 2"));
        q.open();
        FAIL() << "the call came back from a silent server";
    } catch (const platform::DbError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("6 másodpercen belül nem válaszolt")))
            << error.message().toStdString();
    }
    // The failure is due after about 6 seconds. At least 5 shows that the call waited and did not
    // fail at once for some other reason; the upper bound leaves room for a slow machine.
    EXPECT_GE(timer.elapsed(), 5000);
    EXPECT_LT(timer.elapsed(), 20000);
}

// A server that falls silent while the connection keeps prepared statements: closing the connection
// gives up on them after a few seconds instead of waiting for the server for good.
TEST(CommandTimeout, ClosingAConnectionToASilentServerEndsInTime)
{
    if (!testsupport::TestServer::isPostgres())
        return; // the embedded engine has no server to fall silent
    testsupport::ScratchDatabase db;
    const platform::ConnectionParams params = platform::ConnectionParams::parse(db.connectionString());
    SilentRelay relay(params.postgresHost(), params.postgresPort());
    auto connection = std::make_unique<Connection>(platform::ConnectionParams::build(
        QStringLiteral("127.0.0.1:%1").arg(relay.port()), db.name(), params.login, params.password));
    connection->setTimeout(2);
    connection->open();
    {
        // The query object is gone before the silence begins, so close() has to deal only with
        // what the connection itself still keeps.
        platform::Query q(*connection, QStringLiteral("SELECT 1 AS egy"));
        q.open();
    }
    relay.fallSilent();
    QElapsedTimer timer;
    timer.start();
    std::atomic<bool> closed{false};
    // close() runs on a thread of its own, since a thread that hangs cannot report it. The test's
    // thread watches the flag for up to 30 seconds.
    std::thread closer([&] {
        connection->close();
        closed = true;
    });
    while (!closed && timer.elapsed() < 30000)
        std::this_thread::sleep_for(50ms);
    // A hung thread cannot be joined, and returning would destroy the connection and the flag that
    // it still uses by reference. So the failure is recorded first and the process then ends at
    // once, without running destructors or the remaining tests.
    if (!closed) {
        ADD_FAILURE() << "closing the connection hangs";
        closer.detach();
        std::_Exit(1);
    }
    closer.join();
    EXPECT_LT(timer.elapsed(), 10000);
}

// A null user stands for the time before anyone has signed in.
struct AppNameCase {
    std::string name;
    QString user;
    QString expected;
};

class ApplicationName : public ::testing::TestWithParam<AppNameCase> {
protected:
    // Runs after a failed check too, so the user of one case does not reach connections opened by
    // later tests.
    void TearDown() override { Connection::setApplicationUser(QString()); }
};

// The accented letter and the semicolon each turn into one question mark, so BÉLA;X gives B?LA?X.
// The apostrophe and the backslash stay. Without a user the program's name stands alone, with no
// colon after it.
TEST_P(ApplicationName, ProgramAndUserInPrintableAscii)
{
    Connection::setApplicationUser(GetParam().user);
    EXPECT_EQ(Connection::applicationName(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ApplicationName,
                         ::testing::Values(AppNameCase{"BeforeSignIn", QString(), QStringLiteral("Quvex")},
                                           AppNameCase{"User", QStringLiteral("ANNA"),
                                                       QStringLiteral("Quvex: ANNA")},
                                           AppNameCase{"AccentsAndSemicolon", QStringLiteral("BÉLA;X"),
                                                       QStringLiteral("Quvex: B?LA?X")},
                                           AppNameCase{"QuotesKept", QStringLiteral("O'HARA\\"),
                                                       QStringLiteral("Quvex: O'HARA\\")}),
                         CaseName());

// What the server sees of a connection: the program and user, and the command time-out.
TEST(ServerConnection, CarriesTheApplicationNameAndTheCommandTimeout)
{
    testsupport::ScratchDatabase db;
    // The apostrophe checks that a quote in the user's name reaches the server unharmed.
    Connection::setApplicationUser(QStringLiteral("O'HARA"));
    Connection connection(db.connectionString());
    connection.open();
    // Cleared straight after open(). The server must still report O'HARA below, so the name has to
    // be fixed when the connection opens and not looked up later.
    Connection::setApplicationUser(QString());
    // The default in seconds, which PostgreSQL reports further down as 30s.
    EXPECT_EQ(connection.timeout(), 30);
    if (!testsupport::TestServer::isPostgres())
        return; // SQLite has no server to tell
    platform::Query q(connection, QStringLiteral("SELECT current_setting('application_name') AS a, "
                                                 "current_setting('statement_timeout') AS t"));
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("a")).asString(), QStringLiteral("Quvex: O'HARA"));
    EXPECT_EQ(q.field(QStringLiteral("t")).asString(), QStringLiteral("30s"));
}

struct ReservedCase {
    std::string name;
    QString database;
    bool reserved;
};

class ReservedName : public ::testing::TestWithParam<ReservedCase> {};

// The check ignores case but looks at the whole name: MASTER is reserved, while master_ceg is not,
// although it begins with the same word.
TEST_P(ReservedName, TheServersOwnDatabasesAreNeverTheProgramsAndAreNotCreated)
{
    EXPECT_EQ(DatabaseServer::isReservedName(GetParam().database), GetParam().reserved);
    // create() is called for reserved names only; with the others it would be asked to make real
    // databases on the test server.
    if (GetParam().reserved) {
        EXPECT_THROW(DatabaseServer(testsupport::TestServer::connectionString(QStringLiteral("master")))
                         .create(GetParam().database),
                     platform::DbError);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReservedName,
                         ::testing::Values(ReservedCase{"master", QStringLiteral("master"), true},
                                           ReservedCase{"MASTER", QStringLiteral("MASTER"), true},
                                           ReservedCase{"Postgres", QStringLiteral("Postgres"), true},
                                           ReservedCase{"template1", QStringLiteral("template1"), true},
                                           ReservedCase{"Company", QStringLiteral("ZRK_Demo"), false},
                                           ReservedCase{"MasterPrefix", QStringLiteral("master_ceg"), false}),
                         CaseName());

// A database file of the embedded engine is readable by its owner only, whatever the umask.
TEST(DatabaseFile, IsCreatedOwnerOnly)
{
    testsupport::ScratchDatabase db;
    // Never opened here: it only supplies the engine and the folder, so the scratch database's
    // file has to exist already when stat() looks for it.
    Connection connection(db.connectionString());
    if (connection.engine() != platform::Engine::Sqlite)
        return; // the server keeps its own files
    const QString path = Connection::sqliteFilePath(connection.params().sqliteFolder(), db.name());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The mask keeps the nine permission bits and drops the file type; 0600 is read and write for
    // the owner and nothing for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Reads the whole file for a comparison before and after. A file that cannot be opened gives a
// marker text, so that it is not taken for an empty one.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

struct UntouchedCase {
    const char* name;
    bool foreign; // another program's database; otherwise an empty file
};

class AFileNotOurs : public ::testing::TestWithParam<UntouchedCase> {};

// Opening a file that is not one of the program's databases writes nothing into it: an empty file
// stays empty, and another program's database keeps its journal mode and every byte.
TEST_P(AFileNotOurs, IsOpenedWithoutAWrite)
{
    QTemporaryDir dir;
    const QString name = QStringLiteral("idegen");
    // Asks Connection for the path, so that the file prepared here is the one it opens later under
    // the same name.
    const QString path = Connection::sqliteFilePath(dir.path(), name);
    {
        // Opening for writing creates the file with no bytes in it. The Empty case needs nothing
        // more; the Foreign case lets SQLite fill the same file.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    if (GetParam().foreign) {
        {
            // The inner block ends the handle before removeDatabase() is called. Qt warns that the
            // connection is still in use if a QSqlDatabase copy outlives its removal.
            QSqlDatabase other =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("idegen"));
            other.setDatabaseName(path);
            ASSERT_TRUE(other.open());
            QSqlQuery(other).exec(QStringLiteral("CREATE TABLE konyvek (cim TEXT)"));
            QSqlQuery(other).exec(QStringLiteral("INSERT INTO konyvek VALUES ('Egri csillagok')"));
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("idegen"));
    }
    const QByteArray before = fileBytes(path);
    {
        // The server field names the folder after "sqlite:" and the catalog names the database in
        // it, which together lead to the file prepared above.
        Connection c(
            QStringLiteral("Provider=SQLOLEDB.1;Server=sqlite:%1;Initial Catalog=%2").arg(dir.path(), name));
        c.open();
        // A real read, because SQLite puts off reading the file until a statement needs it, so
        // opening alone would show little.
        platform::Query q(c, QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
        q.open();
        // Closed before the comparison, so that anything written while closing would show in the
        // bytes as well.
        c.close();
    }
    EXPECT_EQ(fileBytes(path), before);
    // A switch to write-ahead logging is recorded in the file's header and would already show in
    // the bytes; this looks for the separate log file too.
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
}

// The row's name becomes part of the test's name, where GoogleTest allows only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, AFileNotOurs,
                         ::testing::Values(UntouchedCase{"Empty", false}, UntouchedCase{"Foreign", true}),
                         [](const ::testing::TestParamInfo<UntouchedCase>& c) {
                             return std::string(c.param.name);
                         });

// A read-only connection to one of the program's own files (one still in the rollback journal, as an
// older copy may be) changes nothing in it, not even its journal mode, and refuses a write.
TEST(ReadOnlyConnection, LeavesOurOwnFileUntouchedAndRefusesAWrite)
{
    QTemporaryDir dir;
    const QString name = QStringLiteral("sajat");
    const QString path = Connection::sqliteFilePath(dir.path(), name);
    {
        // Made through Qt directly and not through Connection, so that the file keeps SQLite's
        // default rollback journal.
        QSqlDatabase own = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sajat"));
        own.setDatabaseName(path);
        ASSERT_TRUE(own.open());
        QSqlQuery(own).exec(QStringLiteral("CREATE TABLE zrk_sema_verzio (verzio INTEGER)"));
        QSqlQuery(own).exec(QStringLiteral("INSERT INTO zrk_sema_verzio VALUES (1)"));
        own.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("sajat"));
    const QByteArray before = fileBytes(path);
    {
        Connection c(
            QStringLiteral("Provider=SQLOLEDB.1;Server=sqlite:%1;Initial Catalog=%2").arg(dir.path(), name));
        // Set before open(), so that the steps of opening are held to it as well.
        c.setReadOnly(true);
        c.open();
        platform::Query read(c, QStringLiteral("SELECT verzio FROM zrk_sema_verzio"));
        read.open();
        EXPECT_EQ(read.field(0).asInt(), 1);
        platform::Query write(c, QStringLiteral("INSERT INTO zrk_sema_verzio VALUES (2)"));
        // The refusal must arrive as an exception; the row read just above shows that the same
        // connection still reads.
        EXPECT_THROW(write.execSql(), platform::DbError);
        c.close();
    }
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
}

} // namespace
