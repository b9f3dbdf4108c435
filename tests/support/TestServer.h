#pragma once

#include <QString>

#include <memory>

namespace platform {
class Connection;
}

namespace testsupport {

// The engine the tests run on, from the environment: ZRK_TEST_SERVER empty means SQLite files in a
// temporary folder of this process; otherwise a PostgreSQL host[:port] reached with ZRK_TEST_LOGIN
// and ZRK_TEST_PASSWORD.
class TestServer {
public:
    static bool isPostgres();
    static QString server();
    static QString login();
    static QString password();
    // A connection string for a database on the test server, in the program's own form.
    static QString connectionString(const QString& database);
    // A database name no other test of any process uses: prefix, process id, counter, random part.
    static QString uniqueName(const QString& prefix);

    // PostgreSQL: the server's own database, over one connection of the main thread that the process
    // keeps (a sign-in costs more than creating or dropping a database); a connection of its own on
    // other threads, which the caller owns then. Null on SQLite.
    static platform::Connection* master(std::unique_ptr<platform::Connection>& ownedOnOtherThreads);
};

// A fresh, uniquely named empty database for one test, dropped when the object goes.
class ScratchDatabase {
public:
    explicit ScratchDatabase(const QString& prefix = QStringLiteral("zt"));
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    const QString& name() const { return name_; }
    QString connectionString() const { return TestServer::connectionString(name_); }

protected:
    // Only names the database; the derived class creates it (and it is dropped all the same).
    struct NameOnly {};
    ScratchDatabase(const QString& prefix, NameOnly);

private:
    QString name_;
};

} // namespace testsupport
