#pragma once

#include "platform/data/ConnectionString.h"

#include <QString>

#include <memory>

namespace platform {

// Column kinds of the schema; each engine names them its own way.
enum class ColumnType { Integer, BigInt, Text, Decimal, Date, DateTime, Blob };

// The few places where SQLite and PostgreSQL differ. Everything else is written once,
// in SQL that both engines accept.
class Dialect {
public:
    virtual ~Dialect() = default;

    virtual Engine engine() const = 0;

    // Column type of the DDL. Text of size 0 is unbounded.
    QString columnType(ColumnType type, int size, int scale) const;

    // Statement that opens a transaction which takes the write lock at once (so two clients
    // drawing from one counter queue up instead of failing).
    virtual QString beginTransaction() const = 0;

    // Number of columns of a table; the statement takes the table name as :table.
    virtual QString columnCountQuery() const = 0;
    // Column names of a table in their order; one row per column, field "name"; :table.
    virtual QString columnNamesQuery() const = 0;
    // One row when the table or view exists (its name as the database spells it); :table.
    virtual QString tableExistsQuery() const = 0;
    // The user tables of the database, field "name", by name.
    virtual QString tableNamesQuery() const = 0;
    // The views of the database, field "name".
    virtual QString viewNamesQuery() const = 0;
    // A table's columns in their order (:table): "name", "type" (the declared type, with its width
    // where the engine keeps it there), "size" and "scale" (where the engine keeps them apart),
    // "notnull" (1 or 0), "deflt" (the default's SQL or null), "pk" (position in the primary key, 0
    // for none). Catalog reads it into one form for both engines.
    virtual QString columnsQuery() const = 0;
    // Every index of the database with its columns, one row per column: "name", "tbl", "col", "pos",
    // "uniq" (1 or 0), "prim" (1 for the index of a primary key); by index name and position.
    virtual QString indexColumnsQuery() const = 0;
    // The size of the connected database in bytes, field "size".
    virtual QString databaseSizeQuery() const = 0;

    // SQL expression: the date expression moved by a number of days (an integer expression).
    virtual QString addDays(const QString& dateExpr, const QString& daysExpr) const = 0;

    // PostgreSQL changes a column's type and nullability in place; SQLite writes the table anew.
    virtual bool altersColumnsInPlace() const = 0;
    // PostgreSQL keeps procedures and functions of its own; SQLite has none (the program's are C++).
    virtual bool keepsProcedures() const = 0;

    // Statements run once when a database is created, before its tables (collations and the like).
    virtual QStringList databaseSetup() const = 0;

    // "N'...'" literals are written by the program's quoting routine; both engines get the plain
    // literal (PostgreSQL would otherwise read them as blank-padded char and drop trailing blanks).
    QString adaptSql(const QString& sql) const;

    static QString quoteIdentifier(const QString& name);
    static bool isSafeIdentifier(const QString& name);

    static std::unique_ptr<Dialect> create(Engine engine);

protected:
    // The column types that the engines name differently.
    virtual QString bigIntType() const = 0;
    virtual QString dateTimeType() const = 0;
    virtual QString blobType() const = 0;
};

} // namespace platform
