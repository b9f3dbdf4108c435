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

    // The connection string of the named database on this server.
    QString connectionStringFor(const QString& database) const;

private:
    ConnectionParams params_;
    QString connectionString_;
};

} // namespace platform
