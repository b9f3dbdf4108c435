#include "tests/support/TestServer.h"

#include "platform/data/ConnectionString.h"
#include "platform/data/DatabaseServer.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace testsupport {

namespace {
QString env(const char* name)
{
    return qEnvironmentVariable(name).trimmed();
}

const QString& sqliteFolder()
{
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
    return qEnvironmentVariable("ZRK_TEST_PASSWORD");
}

QString TestServer::connectionString(const QString& database)
{
    return platform::ConnectionParams::build(server(), database, login(), password());
}

QString TestServer::uniqueName(const QString& prefix)
{
    static QAtomicInt counter;
    return QStringLiteral("%1_%2_%3_%4")
        .arg(prefix)
        .arg(QCoreApplication::applicationPid())
        .arg(counter.fetchAndAddRelaxed(1))
        .arg(QRandomGenerator::global()->bounded(1000000));
}

ScratchDatabase::ScratchDatabase(const QString& prefix) : name_(TestServer::uniqueName(prefix))
{
    platform::DatabaseServer(connectionString()).create(name_);
}

ScratchDatabase::ScratchDatabase(const QString& prefix, NameOnly) : name_(TestServer::uniqueName(prefix)) {}

ScratchDatabase::~ScratchDatabase()
{
    try {
        platform::DatabaseServer(connectionString()).drop(name_);
    } catch (...) {
        // A leftover scratch database is harmless.
    }
}

} // namespace testsupport
