#pragma once

#include "platform/data/CommandDeadline.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dialect.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>

class QSqlError;
class QSqlQuery;

namespace platform {

class ProcedureRegistry;

// One database connection, made from a connection string (see ConnectionParams for how the
// server field picks the engine). Opening never creates a missing database.
class Connection {
public:
    Connection();
    explicit Connection(const QString& connectionString);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Closes the connection and takes the new string; the connection keeps it.
    void setConnectionString(const QString& connectionString);
    QString connectionString() const { return connectionString_; }
    const ConnectionParams& params() const { return params_; }

    // The command time-out: seconds a statement may run on the server (PostgreSQL; a silent server is
    // given a few seconds more, then the call fails), or to wait for a locked database file (SQLite).
    void setTimeout(int seconds) { timeoutSeconds_ = seconds; }
    int timeout() const { return timeoutSeconds_; }
    // Seconds to wait for a server to accept the connection and answer the sign-in (PostgreSQL).
    void setConnectTimeout(int seconds) { connectTimeoutSeconds_ = seconds; }
    int connectTimeout() const { return connectTimeoutSeconds_; }
    // A connection for a session that writes nothing: a SQLite file is opened read-only (nothing in
    // it, not even its journal mode, can change). Takes effect at the next open; a new connection
    // string keeps it.
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool readOnly() const { return readOnly_; }

    // The stand-ins that stored-procedure calls on this connection run, as a server runs its own
    // procedures; not owned. Without one every call fails as a call of a missing procedure does.
    // A new connection string keeps it.
    void setProcedures(const ProcedureRegistry* procedures) { procedures_ = procedures; }
    const ProcedureRegistry* procedures() const { return procedures_; }

    // Server connections opened from now on carry the program's name and this user as their
    // application name, so that the server's administrator can tell the clients apart.
    static void setApplicationUser(const QString& user);
    // "Quvex", or "Quvex: " and the user once one is set (printable ASCII only, as the server keeps it).
    static QString applicationName();

    // Bounds one call on this connection by the command time-out (nothing to bound on SQLite).
    CommandDeadline deadline() const;
    // The engine's message of a failed call; says so when the server did not answer in time.
    QString callError(const QSqlError& error, const CommandDeadline& deadline) const;

    void open();  // throws DbError
    void close(); // never fails
    bool isOpen() const;

    Engine engine() const { return params_.engine(); }
    const Dialect& dialect() const { return *dialect_; }
    QString databaseName() const { return params_.database; }

    // Runs one statement without parameters or rows (DDL and the like); throws DbError.
    void execute(const QString& sql);

    // Transactions nest: the outermost opens the transaction, inner ones are savepoints.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return transactionDepth_; }

    // A prepared statement of this connection for the SQL text, reused while the connection is
    // open, with the names of its result columns once known. The caller binds, runs and finishes it
    // before anybody else asks for the same text.
    struct Prepared {
        std::unique_ptr<QSqlQuery> query;
        QStringList fieldNames;
        QList<bool> numericFields; // per column: declared as a number
        bool fieldNamesKnown = false;
    };
    Prepared& prepared(const QString& sql);
    void forgetPrepared(const QString& sql);
    // Drops every prepared statement: after a column changed its type, PostgreSQL refuses to run a
    // statement prepared before.
    void forgetAllPrepared() { clearPrepared(); }

    QSqlDatabase& database() { return db_; }

    // The SQLite file of a database in a folder; an empty string when the name could leave the folder.
    static QString sqliteFilePath(const QString& folder, const QString& database);

private:
    void openSqlite();
    void openPostgres();
    void clearPrepared();

    QString name_;
    QString connectionString_;
    ConnectionParams params_;
    std::unique_ptr<Dialect> dialect_;
    QSqlDatabase db_;
    int timeoutSeconds_ = 30;
    int connectTimeoutSeconds_ = 10;
    bool readOnly_ = false;
    int transactionDepth_ = 0;
    const ProcedureRegistry* procedures_ = nullptr;
    QHash<QString, Prepared*> prepared_;
};

// Rolls back unless committed: a transaction for one block of work.
class TransactionGuard {
public:
    explicit TransactionGuard(Connection& connection);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    void commit();

private:
    Connection& connection_;
    bool done_ = false;
};

} // namespace platform
