/*
 * Creates, finds and drops whole databases, as files in a folder for SQLite and through SQL on the
 * server for PostgreSQL. Each operation picks its branch by the engine of the parsed connection
 * string. The PostgreSQL branches open a short-lived connection to "master", because a database
 * cannot be created or dropped from within itself. Creating and dropping check the name first,
 * before a file or the server is touched.
 */
#include "platform/data/DatabaseServer.h"

#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Returns the name unchanged or throws. The result goes into file paths and, quoted, into SQL
// text, where a database name cannot be a bound parameter.
QString checkedName(const QString& database)
{
    if (!Dialect::isSafeIdentifier(database))
        throw DbError(QStringLiteral("Érvénytelen adatbázisnév: „%1”.").arg(database));
    if (DatabaseServer::isReservedName(database))
        throw DbError(DatabaseServer::reservedNameMessage(database));
    return database;
}

} // namespace

bool DatabaseServer::isReservedName(const QString& database)
{
    static const QStringList reserved{QStringLiteral("master"), QStringLiteral("postgres"),
                                      QStringLiteral("template0"), QStringLiteral("template1")};
    // Trims and ignores case, so " Master " is reserved as well.
    return reserved.contains(database.trimmed(), Qt::CaseInsensitive);
}

QString DatabaseServer::reservedNameMessage(const QString& database)
{
    return QStringLiteral("A(z) „%1” adatbázisnév a kiszolgáló saját adatbázisainak van fenntartva.")
        .arg(database);
}

DatabaseServer::DatabaseServer(const QString& connectionString)
    : params_(ConnectionParams::parse(connectionString)), connectionString_(connectionString)
{
}

QString DatabaseServer::connectionStringFor(const QString& database) const
{
    // Built anew from the parsed values: an edit of the text could land inside a quoted password.
    return ConnectionParams::build(params_.server, database, params_.login, params_.password);
}

// The name is not checked here: one that gives no SQLite path simply does not exist. On PostgreSQL
// a failed sign-in throws instead of returning false, and the comparison is case-sensitive.
bool DatabaseServer::exists(const QString& database) const
{
    if (params_.engine() == Engine::Sqlite) {
        const QString path = Connection::sqliteFilePath(params_.sqliteFolder(), database);
        return !path.isEmpty() && QFileInfo::exists(path);
    }
    Connection master(connectionStringFor(QStringLiteral("master")));
    master.open();
    Query q(master, QStringLiteral("SELECT datname FROM pg_database WHERE datname = :name"));
    q.bind(QStringLiteral("name"), database);
    q.open();
    return !q.isEmpty();
}

void DatabaseServer::create(const QString& database) const
{
    const QString name = checkedName(database);
    if (params_.engine() == Engine::Sqlite) {
        const QString folder = params_.sqliteFolder();
        if (!QDir().mkpath(folder))
            throw DbError(QStringLiteral("Az adatmappa nem hozható létre: „%1”.").arg(folder));
        const QString path = Connection::sqliteFilePath(folder, name);
        if (QFileInfo::exists(path))
            throw DbError(QStringLiteral("A(z) „%1” adatbázis már létezik.").arg(name));
        // Readable by its owner only; SQLite gives its journal files the same rights.
        const int fd =
            ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            throw DbError(QStringLiteral("A(z) „%1” adatbázis nem hozható létre: %2")
                              .arg(name, QString::fromLocal8Bit(std::strerror(errno))));
        ::close(fd);
        const QString connectionName = QStringLiteral("zrk_create_") + name;
        bool opened = false;
        QString error;
        {
            // The handle and the query live in this block because Qt wants no user of a connection
            // left when removeDatabase() runs. The outcome is therefore carried out in opened and
            // error.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
            db.setDatabaseName(path);
            opened = db.open();
            if (opened) {
                QSqlQuery wal(db);
                // WAL mode is stored in the database file, so later connections find it without
                // setting it again.
                wal.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
                db.close();
            } else {
                error = engineMessage(db.lastError());
            }
        }
        // Removed on both paths, once the handle above is gone.
        QSqlDatabase::removeDatabase(connectionName);
        if (!opened) {
            // The file was made by this call; left behind, it would make the next attempt fail as
            // already existing.
            QFile::remove(path);
            throw DbError(error);
        }
        return;
    }
    Connection master(connectionStringFor(QStringLiteral("master")));
    master.open();
    // PostgreSQL accepts an encoding that differs from the template's only with template0.
    master.execute(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0")
                       .arg(Dialect::quoteIdentifier(name)));
}

void DatabaseServer::drop(const QString& database) const
{
    const QString name = checkedName(database);
    if (params_.engine() == Engine::Sqlite) {
        const QString path = Connection::sqliteFilePath(params_.sqliteFolder(), name);
        // The -wal and -shm files belong to the database file and must go with it, or a new
        // database of the same name would meet them. The result of remove() is ignored, so a
        // missing file is no error.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path + suffix);
        return;
    }
    Connection master(connectionStringFor(QStringLiteral("master")));
    master.open();
    // FORCE ends the other sessions on the database; without it the drop fails while one is
    // connected.
    master.execute(
        QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(Dialect::quoteIdentifier(name)));
}

} // namespace platform
