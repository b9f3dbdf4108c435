#pragma once

#include <QString>

namespace platform {

enum class Engine { Sqlite, Postgres };

// What the data-access layer reads back out of a connection string of the form
// "Provider=...;Server=...;Password=...;User ID=...;Initial Catalog=...;...".
struct ConnectionParams {
    QString server;
    QString database;
    QString login;
    QString password;

    // The server field picks the engine: empty or "local" (any case) is SQLite in the default
    // data folder, "sqlite:<folder>" is SQLite in that folder, anything else a PostgreSQL host[:port].
    Engine engine() const;
    QString sqliteFolder() const;
    QString postgresHost() const;
    int postgresPort() const;

    static ConnectionParams parse(const QString& connectionString);

    // The connection string of the program, exactly: the "Server=" part only when the server is
    // not empty and not exactly "local".
    static QString build(const QString& server, const QString& database, const QString& login,
                         const QString& password);
};

// The folder of SQLite database files when the server field is empty or "local":
// "data" beside the connection ini, that is in the working folder unless set otherwise.
class DataLocation {
public:
    static QString defaultFolder();
    static void setDefaultFolder(const QString& folder);
};

} // namespace platform
