#pragma once

#include "dbadmin/version/VersionRun.h"

#include "platform/data/Connection.h"
#include "tests/support/SessionFixture.h"
#include "tests/support/TestServer.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace versiontest {

// A database the version runs of one test work on, with its connection, and a folder for the log.
class VersionRunFixture : public ::testing::Test {
protected:
    // An instance database of the program at its current version.
    void useProgramDatabase();
    // An empty database.
    void useEmptyDatabase();
    // A database of the program at an earlier version.
    void useDatabaseAt(int version);

    dbadmin::VersionRunResult run(const std::optional<dbadmin::VersionFile>& file,
                                  const QString& mask = QStringLiteral("IIIII"));
    // A file of the lines between a header of the version and its closing copy.
    static dbadmin::VersionFile file(const QString& version, const QStringList& records);

    QVariant value(const QString& sql);
    void sql(const QString& statement);
    int count(const QString& table) { return value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

    std::unique_ptr<testsupport::ScratchDatabase> db;
    std::unique_ptr<platform::Connection> connection;
    QTemporaryDir folder;
    std::unique_ptr<dbadmin::VersionRun> lastRun;
    dbadmin::VersionRunSetup setup;

private:
    void connect();
};

// What a test compares of two databases: each table's columns (type and width; nullability except for
// key columns), the plain indexes by name, the unique keys by columns, the views and every table's rows
// (the version tool's own record tables excepted).
QStringList schemaSnapshot(platform::Connection& connection);
// The lines of one snapshot that the other lacks, marked "-" (only in a) and "+" (only in b).
QStringList snapshotDifference(const QStringList& a, const QStringList& b);

} // namespace versiontest
