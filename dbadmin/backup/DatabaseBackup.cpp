/*
 * Saves an open database to one file and restores such a file as a new database: PostgreSQL
 * through pg_dump and pg_restore, SQLite through its online backup and a file copy. A backup, like
 * a SQLite restore, is written to a part file beside the target and renamed only once it is
 * complete, so a failed run leaves an earlier file of that name as it was. Failures found here are
 * thrown as BackupError with a text for the user.
 */
#include "dbadmin/backup/DatabaseBackup.h"

#include "platform/data/Connection.h"
#include "platform/data/DatabaseServer.h"
#include "platform/data/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDriver>

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace backup {

namespace {

// The part file beside the target: ".<name>.part".
QString partPathOf(const QString& path)
{
    // For /m/a.bak this gives /m/.a.bak.part. Staying in the target's folder keeps the later
    // rename within one file system.
    const QFileInfo target(path);
    return target.dir().filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".part"));
}

// Gives the finished part file its final name, replacing an existing target, which QFile::rename
// would refuse to do. If the rename fails, the part file is removed before the throw.
void replaceWith(const QString& part, const QString& path)
{
    std::error_code failed;
    std::filesystem::rename(std::filesystem::path(part.toStdString()),
                            std::filesystem::path(path.toStdString()), failed);
    if (failed) {
        QFile::remove(part);
        throw BackupError(QStringLiteral("A mentés fájlja nem kaphatta meg a nevét: %1").arg(path));
    }
}

// The server's tools reach it with the connection's login; the password goes in their environment.
QStringList serverArguments(const platform::ConnectionParams& params, const QString& database)
{
    QStringList arguments;
    // With no host the option is left out, and the tool falls back to the PostgreSQL client
    // library's own default.
    if (!params.postgresHost().isEmpty())
        arguments << QStringLiteral("--host") << params.postgresHost();
    arguments << QStringLiteral("--port") << QString::number(params.postgresPort());
    if (!params.login.isEmpty())
        arguments << QStringLiteral("--username") << params.login;
    // --no-password makes the tool fail instead of waiting for a prompt that nobody could answer
    // here.
    arguments << QStringLiteral("--no-password") << QStringLiteral("--dbname") << database;
    return arguments;
}

// Runs a tool to its end; the tool's own message when it failed (empty when it succeeded).
QString runTool(const QString& program, const QStringList& arguments, const QString& password)
{
    QProcess process;
    // An environment set on a QProcess replaces the inherited one, so the system's variables are
    // copied first and then extended.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGPASSWORD"), password);
    environment.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    if (!process.waitForStarted())
        throw BackupError(QStringLiteral("A(z) %1 program nem indítható. Ellenőrizze a PWPG_BIN beállítást "
                                         "(a PostgreSQL programjainak mappája).")
                              .arg(program));
    // -1 lifts the default limit of 30 seconds, so a long dump is not cut off; the calling thread
    // is blocked until the tool ends.
    process.waitForFinished(-1);
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return {};
    const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    // Callers take an empty text as success, so a tool that fails silently with code 1 still
    // yields "kilépési kód 1".
    return said.isEmpty() ? QStringLiteral("kilépési kód %1").arg(process.exitCode()) : said;
}

// Takes the raw handle out of Qt's driver so that the backup reads through the connection already
// open. The driver keeps ownership, so the handle must not be closed here. The type name is
// compared before the cast because another driver's handle would be misread as this pointer.
sqlite3* sqliteHandle(platform::Connection& connection)
{
    const QVariant handle = connection.database().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw BackupError(QStringLiteral("Az adatbázis nem menthető: nincs nyitott kapcsolat."));
    return *static_cast<sqlite3* const*>(handle.constData());
}

// The online backup of a SQLite database into a file.
void copySqlite(sqlite3* source, const QString& target)
{
    sqlite3* destination = nullptr;
    const QByteArray name = QFile::encodeName(target);
    int rc =
        sqlite3_open_v2(name.constData(), &destination, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* run = sqlite3_backup_init(destination, "main", source, "main");
        if (run) {
            sqlite3_backup_step(run, -1);
            sqlite3_backup_finish(run);
        }
        // A failed sqlite3_backup_init returns null and leaves its error in the destination
        // connection, so that case is caught here too.
        rc = sqlite3_errcode(destination);
    }
    // The message belongs to the handle and has to be copied before the close. The close also runs
    // after a failed open, which normally still leaves a handle to release.
    const QString said = QString::fromUtf8(sqlite3_errmsg(destination));
    sqlite3_close(destination);
    if (rc != SQLITE_OK)
        throw BackupError(QStringLiteral("A mentés nem sikerült: %1").arg(said));
}

} // namespace

// The text is kept twice: as UTF-8 for what() and as a QString in message_.
BackupError::BackupError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message)
{
}

DatabaseBackup::DatabaseBackup(QString postgresToolsFolder) : toolsFolder_(std::move(postgresToolsFolder)) {}

// With no folder set, the bare name is left to the system's program search; with /x, pg_dump
// becomes /x/pg_dump.
QString DatabaseBackup::tool(const QString& name) const
{
    return toolsFolder_.isEmpty() ? name : QDir(toolsFolder_).filePath(name);
}

void DatabaseBackup::backup(platform::Connection& database, const QString& path) const
{
    const QFileInfo target(path);
    // A path ending in a separator, such as /m/, has no file name and is refused as well.
    if (path.trimmed().isEmpty() || target.fileName().isEmpty())
        throw BackupError(QStringLiteral("Adja meg a mentés fájljának nevét."));
    if (!target.dir().exists())
        throw BackupError(QStringLiteral("A mentés mappája nem létezik: %1").arg(target.dir().path()));
    const QString part = partPathOf(path);
    // Clears what an interrupted run may have left, so that SQLite does not open it as an existing
    // database.
    QFile::remove(part);
    if (database.engine() == platform::Engine::Postgres) {
        const platform::ConnectionParams& params = database.params();
        QStringList arguments = serverArguments(params, database.databaseName());
        // The custom format is an archive that pg_restore can read; a plain SQL dump would not be
        // accepted by it.
        arguments << QStringLiteral("--format=custom") << QStringLiteral("--file") << part;
        const QString failed = runTool(tool(QStringLiteral("pg_dump")), arguments, params.password);
        if (!failed.isEmpty()) {
            QFile::remove(part);
            throw BackupError(
                QStringLiteral("A mentés nem sikerült. A mentőprogram üzenete: %1").arg(failed));
        }
    } else {
        try {
            copySqlite(sqliteHandle(database), part);
        } catch (const BackupError&) {
            QFile::remove(part);
            throw;
        }
    }
    replaceWith(part, path);
}

void DatabaseBackup::restore(const QString& path, const QString& connectionString,
                             const QString& database) const
{
    if (!QFileInfo::exists(path))
        throw BackupError(QStringLiteral("A mentés fájlja nem található: %1").arg(path));
    const platform::ConnectionParams params = platform::ConnectionParams::parse(connectionString);
    const platform::DatabaseServer server(connectionString);
    // An existing database is never restored over; this check also lets the failure path below
    // drop the database without losing earlier data.
    if (server.exists(database))
        throw BackupError(QStringLiteral("A(z) %1 adatbázis már létezik; a visszatöltés új adatbázisba "
                                         "történik.")
                              .arg(database));
    if (params.engine() == platform::Engine::Postgres) {
        // pg_restore loads into the database named by --dbname, so an empty one has to exist
        // first.
        server.create(database);
        QStringList arguments = serverArguments(params, database);
        // Without owners and privileges the archive also loads on a server that lacks the original
        // roles. --exit-on-error stops at the first error, where the tool would otherwise carry on
        // with the rest.
        arguments << QStringLiteral("--no-owner") << QStringLiteral("--no-privileges")
                  << QStringLiteral("--exit-on-error") << path;
        const QString failed = runTool(tool(QStringLiteral("pg_restore")), arguments, params.password);
        if (!failed.isEmpty()) {
            server.drop(database);
            throw BackupError(
                QStringLiteral("A visszatöltés nem sikerült. A visszatöltő program üzenete: %1").arg(failed));
        }
        return;
    }
    // A SQLite backup is itself a database file, so restoring it means copying it to the path
    // where a database of this name is kept.
    const QString target = platform::Connection::sqliteFilePath(params.sqliteFolder(), database);
    if (target.isEmpty())
        throw BackupError(QStringLiteral("Érvénytelen adatbázisnév: %1").arg(database));
    const QString part = partPathOf(target);
    // QFile::copy refuses to overwrite, so a leftover part file would make every later restore to
    // this name fail.
    QFile::remove(part);
    if (!QFile::copy(path, part))
        throw BackupError(QStringLiteral("A mentés fájlja nem másolható ide: %1").arg(target));
    replaceWith(part, target);
}

} // namespace backup
