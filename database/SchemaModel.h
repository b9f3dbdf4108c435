#pragma once

#include "platform/data/Dialect.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace database {

// One column of a table as the schema declares it.
struct ColumnDef {
    QString name;
    platform::ColumnType type = platform::ColumnType::Text;
    int size = 0;  // text width, or decimal precision
    int scale = 0; // decimal places
    bool notNull = false;
    QString defaultSql;  // a literal SQL default, both engines
    bool folded = false; // text compared without case and accents (collation hu_ci_ai)
};

namespace col {
ColumnDef integer(const QString& name);
ColumnDef bigint(const QString& name);
ColumnDef text(const QString& name, int size = 0);
ColumnDef folded(const QString& name, int size);
ColumnDef decimal(const QString& name, int precision, int scale);
ColumnDef date(const QString& name);
ColumnDef dateTime(const QString& name);
ColumnDef notNull(ColumnDef c);
ColumnDef withDefault(ColumnDef c, const QString& sql);
} // namespace col

struct IndexDef {
    QString name;
    QString table;
    QStringList columns;
    bool unique = false;
};

struct TableDef {
    QString name;
    QList<ColumnDef> columns;
    QStringList primaryKey;
    QList<IndexDef> indexes;

    const ColumnDef* column(const QString& name) const;
};

// Rows a step inserts (reference rows, counters). Values are bound, never pasted into SQL.
struct SeedRows {
    QString table;
    QStringList columns;
    QList<QVariantList> rows;
};

// A view: its name and its SELECT, written once in the portable form both engines accept.
struct ViewDef {
    QString name;
    QString select;
};

// One version of a database's schema: what it adds to the one before. A subsystem's part of a version
// is a step of its own without version and description; joinParts() makes the version of them.
struct SchemaStep {
    int version = 0;
    QString description;
    QList<TableDef> tables;
    QList<std::pair<QString, ColumnDef>> columns; // (table, column) added to existing tables
    // (table, column) of existing tables given a new definition, a wider text: PostgreSQL alters the
    // column's type, SQLite writes the table anew with its new length check.
    QList<std::pair<QString, ColumnDef>> widenedColumns;
    QList<IndexDef> indexes;
    QList<SeedRows> seeds;
    QList<ViewDef> views; // created after the step's tables, columns and rebuilds
    // Statements without values that mend rows, run after the columns and indexes of the step.
    QStringList statements;
    // SQLite only: tables written anew from their definition after this step, rows and indexes kept
    // (SQLite adds no constraint to an existing table). PostgreSQL leaves them as they are.
    QStringList rebuiltTables;
};

// The version made of the parts that the subsystems add at it, in the order given.
SchemaStep joinParts(int version, const QString& description, const QList<SchemaStep>& parts);

// A version that writes every table of the versions before it anew on SQLite, so that each text column
// with a width gets its length check.
SchemaStep lengthChecks(int version, const QList<SchemaStep>& before);

// Every table as it stands after the given steps (columns added by later steps included).
QList<TableDef> tablesAfter(const QList<SchemaStep>& steps, int version = -1);

// The schema of one kind of database: its ordered steps. A new database runs them all; an older one
// runs the steps above its stored version.
class SchemaDefinition {
public:
    SchemaDefinition(QString kind, QList<SchemaStep> steps);

    const QString& kind() const { return kind_; }
    const QList<SchemaStep>& steps() const { return steps_; }
    int currentVersion() const;

    // Every table as it stands after the given version (default: the last one).
    QList<TableDef> tables(int version = -1) const;
    TableDef table(const QString& name) const;

private:
    QString kind_;
    QList<SchemaStep> steps_;
};

const SchemaDefinition& commonSchema();
const SchemaDefinition& instanceSchema();

// The width of a text column of the instance or the common database (the instance's table when both
// have one of the name); 0 for a text without width, a column of another type or an unknown column.
int columnWidth(const QString& table, const QString& column);

} // namespace database
