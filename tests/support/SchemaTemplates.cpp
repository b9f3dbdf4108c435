#include "tests/support/SchemaTemplates.h"

#include "database/SchemaBuilder.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DatabaseServer.h"
#include "platform/data/DbError.h"
#include "platform/data/Dialect.h"
#include "platform/data/Query.h"
#include "tests/support/TestServer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QSet>

#include <unistd.h>

namespace testsupport {

namespace {

using platform::Connection;
using platform::Query;

// The start time of a process (clock ticks after boot, field 22 of /proc/<pid>/stat); empty when the
// process is gone. With the pid it names a process for good: a pid alone is handed out again.
QString processStart(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    const qsizetype commandEnd = text.lastIndexOf(')');
    if (commandEnd < 0)
        return {};
    // The fields after the command begin with field 3 (the state).
    const QList<QByteArray> fields = text.mid(commandEnd + 2).split(' ');
    return fields.size() > 19 ? QString::fromLatin1(fields.at(19)) : QString();
}

struct Run {
    QString key;         // part of the template names
    bool shared = false; // true: the templates belong to a ctest run and outlive this process
};

const Run& currentRun()
{
    static const Run run = [] {
        const qint64 parent = getppid();
        QFile comm(QStringLiteral("/proc/%1/comm").arg(parent));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "ctest") {
            const QString start = processStart(parent);
            if (!start.isEmpty())
                return Run{QStringLiteral("%1_%2").arg(parent).arg(start), true};
        }
        return Run{QStringLiteral("p%1_%2")
                       .arg(QCoreApplication::applicationPid())
                       .arg(QRandomGenerator::global()->bounded(1000000)),
                   false};
    }();
    return run;
}

QString templateName(const database::SchemaDefinition& schema)
{
    return QStringLiteral("zrk_tpl_%1_v%2_%3")
        .arg(schema.kind())
        .arg(schema.currentVersion())
        .arg(currentRun().key);
}

void buildSchema(const QString& connectionString, const database::SchemaDefinition& schema)
{
    Connection connection(connectionString);
    connection.open();
    database::buildDatabase(connection, schema);
    connection.close();
}

// --- SQLite: a template file per run folder --------------------------------------------------------

QString sqliteTestFolder()
{
    return platform::ConnectionParams::parse(TestServer::connectionString(QStringLiteral("x")))
        .sqliteFolder();
}

// Run folders of ctest runs that have ended are removed when the next run makes its own.
void removeEndedRuns(const QString& root)
{
    const QStringList runs = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& run : runs) {
        const QStringList parts = run.split(QLatin1Char('_'));
        if (parts.size() == 2 && processStart(parts.at(0).toLongLong()) == parts.at(1))
            continue;
        QDir(root + QLatin1Char('/') + run).removeRecursively();
    }
}

QString sqliteTemplateFolder()
{
    static const QString folder = [] {
        if (!currentRun().shared)
            return sqliteTestFolder(); // removed with the process's own test folder
        const QString root = QDir::tempPath() + QStringLiteral("/zrk_test_templates_%1").arg(getuid());
        const QString path = root + QLatin1Char('/') + currentRun().key;
        if (!QFileInfo::exists(path)) {
            QDir().mkpath(root);
            QLockFile lock(root + QStringLiteral("/cleanup.lock"));
            lock.setStaleLockTime(0);
            lock.lock();
            removeEndedRuns(root);
            QDir().mkpath(path);
        }
        return path;
    }();
    return folder;
}

QString sqliteTemplate(const database::SchemaDefinition& schema)
{
    const QString folder = sqliteTemplateFolder();
    const QString name = templateName(schema);
    const QString path = Connection::sqliteFilePath(folder, name);
    if (QFileInfo::exists(path))
        return path;
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(0); // a slow build is no stale lock; a builder that died is one
    lock.lock();
    if (QFileInfo::exists(path))
        return path;
    // Built under another name and renamed when whole: a file of the final name is always complete.
    const QString building = name + QStringLiteral("_b");
    const QString connectionString =
        platform::ConnectionParams::build(QStringLiteral("sqlite:") + folder, building, QString(), QString());
    const platform::DatabaseServer server(connectionString);
    server.drop(building);
    server.create(building);
    buildSchema(connectionString, schema);
    // The last connection's close has checkpointed the write-ahead log into the file.
    const QString builtPath = Connection::sqliteFilePath(folder, building);
    if (QFileInfo(builtPath + QStringLiteral("-wal")).size() > 0)
        throw platform::DbError(QStringLiteral("The template %1 kept a write-ahead log.").arg(building));
    if (!QFile::rename(builtPath, path))
        throw platform::DbError(QStringLiteral("Cannot rename the template %1.").arg(builtPath));
    server.drop(building);
    return path;
}

void sqliteCopy(const database::SchemaDefinition& schema, const QString& name)
{
    if (!platform::Dialect::isSafeIdentifier(name))
        throw platform::DbError(QStringLiteral("Invalid database name \"%1\".").arg(name));
    const QString target = Connection::sqliteFilePath(sqliteTestFolder(), name);
    if (QFileInfo::exists(target))
        throw platform::DbError(QStringLiteral("Database \"%1\" already exists.").arg(name));
    if (!QFile::copy(sqliteTemplate(schema), target))
        throw platform::DbError(QStringLiteral("Cannot copy the template database to %1.").arg(target));
}

// --- PostgreSQL: a template database per run ------------------------------------------------------

QStringList& ownTemplates()
{
    static QStringList names;
    return names;
}

// Templates of a process that is no run of ctest go with the process.
void dropOwnTemplates()
{
    for (const QString& name : std::as_const(ownTemplates())) {
        try {
            platform::DatabaseServer(TestServer::connectionString(name)).drop(name);
        } catch (...) {
            // A leftover template is harmless.
        }
    }
    ownTemplates().clear();
}

qint64 lockKey(const QString& name)
{
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    qint64 key = 0;
    for (int i = 0; i < 8; ++i)
        key = (key << 8) | static_cast<unsigned char>(hash.at(i));
    return key;
}

bool postgresDatabaseExists(Connection& master, const QString& name)
{
    Query q(master, QStringLiteral("SELECT datname FROM pg_database WHERE datname = :name"));
    q.bind(QStringLiteral("name"), name);
    q.open();
    return !q.isEmpty();
}

QString postgresTemplate(Connection& master, const database::SchemaDefinition& schema)
{
    static QMutex mutex;
    static QSet<QString> ready;
    QMutexLocker locker(&mutex);
    const QString name = templateName(schema);
    if (ready.contains(name))
        return name;
    // The processes of a run build each template once: the first builds it, the others wait here.
    Query lock(master, QStringLiteral("SELECT pg_advisory_lock(:key)"));
    lock.bind(QStringLiteral("key"), lockKey(name));
    lock.open();
    try {
        if (!postgresDatabaseExists(master, name)) {
            // Built under another name and renamed when whole: a database of the final name is complete.
            const QString building = name + QStringLiteral("_b");
            const QString connectionString = TestServer::connectionString(building);
            const platform::DatabaseServer server(connectionString);
            server.drop(building);
            server.create(building);
            buildSchema(connectionString, schema);
            master.execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2")
                               .arg(platform::Dialect::quoteIdentifier(building),
                                    platform::Dialect::quoteIdentifier(name)));
            if (!currentRun().shared) {
                if (ownTemplates().isEmpty())
                    qAddPostRoutine(&dropOwnTemplates);
                ownTemplates() << name;
            }
        }
    } catch (...) {
        Query unlock(master, QStringLiteral("SELECT pg_advisory_unlock(:key)"));
        unlock.bind(QStringLiteral("key"), lockKey(name));
        unlock.open();
        throw;
    }
    Query unlock(master, QStringLiteral("SELECT pg_advisory_unlock(:key)"));
    unlock.bind(QStringLiteral("key"), lockKey(name));
    unlock.open();
    ready.insert(name);
    return name;
}

void postgresCopy(const database::SchemaDefinition& schema, const QString& name)
{
    if (!platform::Dialect::isSafeIdentifier(name))
        throw platform::DbError(QStringLiteral("Invalid database name \"%1\".").arg(name));
    std::unique_ptr<Connection> own;
    Connection& master = *TestServer::master(own);
    const QString source = postgresTemplate(master, schema);
    master.execute(
        QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
            .arg(platform::Dialect::quoteIdentifier(name), platform::Dialect::quoteIdentifier(source)));
}

} // namespace

void SchemaTemplates::createCopy(const database::SchemaDefinition& schema, const QString& name)
{
    if (TestServer::isPostgres())
        postgresCopy(schema, name);
    else
        sqliteCopy(schema, name);
}

} // namespace testsupport
