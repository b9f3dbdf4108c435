#pragma once

#include <QString>

#include <stdexcept>

namespace platform {
class Connection;
}

namespace backup {

// A backup or restore that did not complete, told to the clerk as it stands (Hungarian).
class BackupError : public std::runtime_error {
public:
    explicit BackupError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// The backup of the database of a connection into one file on the client, and its restore into a new
// database. PostgreSQL is dumped with the server's pg_dump in its custom format and restored with
// pg_restore (both from the tools folder, the password passed in the tools' environment only); SQLite
// through its online backup, the file copied back. The file is written under a temporary name and
// takes its own name only once it is complete, so a failed backup leaves no partial file behind and an
// earlier file of that name stays as it was.
class DatabaseBackup {
public:
    explicit DatabaseBackup(QString postgresToolsFolder);

    void backup(platform::Connection& database, const QString& path) const;
    // Creates `database` on the server that the connection string names and fills it from the file;
    // refuses a database that exists. A failed restore drops what it created.
    void restore(const QString& path, const QString& connectionString, const QString& database) const;

private:
    QString toolsFolder_;

    QString tool(const QString& name) const;
};

} // namespace backup
