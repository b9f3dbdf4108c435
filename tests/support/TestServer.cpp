/*
 * Chooses the database engine from the environment and manages scratch databases on it.
 * ScratchDatabase asks master() for a PostgreSQL connection and sends its CREATE or DROP through
 * it; a null answer means SQLite, where DatabaseServer does the same work on files. Names come
 * from uniqueName, so tests running in parallel can share one server.
 */
#include "tests/support/TestServer.h"

#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DatabaseServer.h"
#include "platform/data/Dialect.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

namespace testsupport {

namespace {
QString env(const char* name)
{
    return qEnvironmentVariable(name).trimmed();
}

const QString& sqliteFolder()
{
    // Created on first use and kept for the whole process; the QTemporaryDir deletes the folder
    // with its contents when statics are destroyed.
    static QTemporaryDir dir;
    static const QString path = dir.path();
    return path;
}

} // namespace

bool TestServer::isPostgres()
{
    return !env("ZRK_TEST_SERVER").isEmpty();
}

QString TestServer::server()
{
    return isPostgres() ? env("ZRK_TEST_SERVER") : QStringLiteral("sqlite:") + sqliteFolder();
}

QString TestServer::login()
{
    return env("ZRK_TEST_LOGIN");
}

QString TestServer::password()
{
    // Unlike the other settings the password is not trimmed, since spaces may belong to it.
    return qEnvironmentVariable("ZRK_TEST_PASSWORD");
}

QString TestServer::connectionString(const QString& database)
{
    return platform::ConnectionParams::build(server(), database, login(), password());
}

QString TestServer::uniqueName(const QString& prefix)
{
    // The counter separates names within a process, the process id those of processes running
    // together. Prefix zc in process 4242 may give zc_4242_0_581, and the next call zc_4242_1_
    // with another random number.
    static QAtomicInt counter;
    return QStringLiteral("%1_%2_%3_%4")
        .arg(prefix)
        .arg(QCoreApplication::applicationPid())
        .arg(counter.fetchAndAddRelaxed(1))
        .arg(QRandomGenerator::global()->bounded(1000000));
}

platform::Connection* TestServer::master(std::unique_ptr<platform::Connection>& ownedOnOtherThreads)
{
    if (!isPostgres())
        return nullptr;
    static std::unique_ptr<platform::Connection> mainThreadMaster;
    // Without an application object this is false, so the caller owns the connection then too.
    const bool mainThread =
        QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    std::unique_ptr<platform::Connection>& slot = mainThread ? mainThreadMaster : ownedOnOtherThreads;
    if (!slot) {
        slot = std::make_unique<platform::Connection>(connectionString(QStringLiteral("master")));
        slot->open();
        // Reached only when the connection is first made. The routine closes it while the
        // application object is being destroyed, not later among the statics.
        if (mainThread)
            qAddPostRoutine([] { mainThreadMaster.reset(); });
    }
    return slot.get();
}

ScratchDatabase::ScratchDatabase(const QString& prefix) : name_(TestServer::uniqueName(prefix))
{
    // Declared outside the if so that a connection owned here outlives the statement run on it.
    std::unique_ptr<platform::Connection> own;
    // PostgreSQL accepts an encoding different from the template's only with template0. A database
    // name cannot be a bound parameter, so it is quoted into the text.
    if (platform::Connection* master = TestServer::master(own))
        master->execute(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0")
                            .arg(platform::Dialect::quoteIdentifier(name_)));
    else
        platform::DatabaseServer(connectionString()).create(name_);
}

ScratchDatabase::ScratchDatabase(const QString& prefix, NameOnly) : name_(TestServer::uniqueName(prefix)) {}

ScratchDatabase::~ScratchDatabase()
{
    // An exception leaving a destructor would end the process. IF EXISTS covers a derived class
    // that failed before creating its database, and FORCE ends sessions still connected to it.
    try {
        std::unique_ptr<platform::Connection> own;
        if (platform::Connection* master = TestServer::master(own))
            master->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)")
                                .arg(platform::Dialect::quoteIdentifier(name_)));
        else
            platform::DatabaseServer(connectionString()).drop(name_);
    } catch (...) {
        // A leftover scratch database is harmless.
    }
}

} // namespace testsupport
