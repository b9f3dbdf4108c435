#pragma once

#include "database/SchemaModel.h"
#include "platform/data/DbError.h"

#include <QStringList>

namespace platform {
class Connection;
}

namespace database {

// Brings a database to a version of its schema, writing the DDL of each engine from the schema's data.
class SchemaBuilder {
public:
    SchemaBuilder(platform::Connection& connection, const SchemaDefinition& schema);

    // The version recorded in the database; 0 for an empty database.
    int storedVersion() const;
    // True when the database has the version table (every database this program made has it).
    bool hasVersionTable() const;

    // Runs the steps above the stored version up to the given one (default: the current version),
    // each step as one transaction, recording its version.
    void upgrade(int toVersion = -1);

    QStringList createTableStatements(const TableDef& table) const;
    QString columnSql(const ColumnDef& column) const;
    QString createIndexStatement(const IndexDef& index) const;

    // The condition that a text column with a width keeps on SQLite, which stores a text of any length
    // in a VARCHAR(n): at most n characters, blanks at the end not counted (PostgreSQL cuts those
    // blanks off instead of refusing the value).
    static QString lengthCheck(const ColumnDef& column);

    // The table that records each kind's version, made when a database gets its first version.
    static QString versionTableStatement();

private:
    void applyStep(const SchemaStep& step);
    void insertSeeds(const SeedRows& seeds);

    platform::Connection& connection_;
    const SchemaDefinition& schema_;
};

// Creates a new, empty database of the schema's kind on the server that the connection string names,
// at the current version. Throws DbError (also when the database exists).
void createDatabase(const QString& connectionString, const QString& name, const SchemaDefinition& schema);

// A database that is not opened for work, with a message naming it and the reason: it is not a
// database of this program (or not of this kind), it cannot be read (damaged), it is newer than the
// program, or it needs an upgrade that the session may not run.
class SchemaRefused : public platform::DbError {
public:
    using DbError::DbError;
};

// Opens nothing new and creates nothing: checks the database of an open connection and returns its
// stored version. Throws SchemaRefused for a database without this schema's version (an empty file,
// another program's database), one that cannot be read, and one newer than the program.
int checkDatabase(platform::Connection& connection, const SchemaDefinition& schema);

// The open path: checkDatabase, then the upgrade steps up to the current version. A session that may
// not write (mayWrite false) is refused with SchemaRefused instead of upgrading.
void upgradeDatabase(platform::Connection& connection, const SchemaDefinition& schema, bool mayWrite = true);

// The creation path on a new, empty database of an open connection: the whole schema.
void buildDatabase(platform::Connection& connection, const SchemaDefinition& schema);

} // namespace database
