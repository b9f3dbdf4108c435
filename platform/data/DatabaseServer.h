#pragma once

#include "platform/data/ConnectionString.h"

#include <QString>

namespace platform {

// Creating, finding and dropping whole databases on the server that a connection string names.
// These are the only paths that create databases; opening a connection never does.
class DatabaseServer {
public:
    explicit DatabaseServer(const QString& connectionString);

    bool exists(const QString& database) const;
    void create(const QString& database) const; // throws DbError, also when it exists
    void drop(const QString& database) const;   // throws DbError; a missing database is no error

    // Names that are never a database of the program: "master" (the program's name for the server's
    // own database) and PostgreSQL's own databases, in any case. An instance or common database of
    // such a name would open the server's database, or an in-memory one on SQLite.
    static bool isReservedName(const QString& database);
    static QString reservedNameMessage(const QString& database);

    // The connection string of the named database on this server.
    QString connectionStringFor(const QString& database) const;

private:
    ConnectionParams params_;
    QString connectionString_;
};

} // namespace platform
