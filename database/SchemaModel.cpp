/*
 * Builds column definitions, joins subsystem parts into steps, and works out what the tables look
 * like at a given version. No final table list is stored: tablesAfter() replays the steps on each
 * call, and the table lookups, lengthChecks() and columnWidth() all rest on it. Nothing here
 * touches a database.
 */
#include "database/SchemaModel.h"

#include <stdexcept>

namespace database {

using platform::ColumnType;

namespace col {
namespace {
ColumnDef make(const QString& name, ColumnType type, int size = 0, int scale = 0)
{
    ColumnDef c;
    c.name = name;
    c.type = type;
    c.size = size;
    c.scale = scale;
    return c;
}
} // namespace

ColumnDef integer(const QString& name)
{
    return make(name, ColumnType::Integer);
}
ColumnDef bigint(const QString& name)
{
    return make(name, ColumnType::BigInt);
}
ColumnDef text(const QString& name, int size)
{
    return make(name, ColumnType::Text, size);
}
ColumnDef folded(const QString& name, int size)
{
    ColumnDef c = make(name, ColumnType::Text, size);
    c.folded = true;
    return c;
}
// The precision travels in size: decimal(name, 12, 2) gives size 12 and scale 2.
ColumnDef decimal(const QString& name, int precision, int scale)
{
    return make(name, ColumnType::Decimal, precision, scale);
}
ColumnDef date(const QString& name)
{
    return make(name, ColumnType::Date);
}
ColumnDef dateTime(const QString& name)
{
    return make(name, ColumnType::DateTime);
}
// Works on a copy and returns it, so calls nest, as in notNull(withDefault(integer(name), "0")).
ColumnDef notNull(ColumnDef c)
{
    c.notNull = true;
    return c;
}
// The text goes into the DDL as it is, so a string default must bring its own SQL quotes.
ColumnDef withDefault(ColumnDef c, const QString& sql)
{
    c.defaultSql = sql;
    return c;
}
} // namespace col

// The pointer leads into this table's column list and is valid only while that list lives
// unchanged.
const ColumnDef* TableDef::column(const QString& columnName) const
{
    for (const ColumnDef& c : columns) {
        if (c.name.compare(columnName, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

SchemaDefinition::SchemaDefinition(QString kind, QList<SchemaStep> steps)
    : kind_(std::move(kind)), steps_(std::move(steps))
{
    // currentVersion() returns the number of steps, which equals the last version only under this
    // numbering.
    for (qsizetype i = 0; i < steps_.size(); ++i) {
        if (steps_.at(i).version != i + 1)
            throw std::logic_error("schema steps must be numbered 1, 2, 3, ... in order");
    }
}

int SchemaDefinition::currentVersion() const
{
    return static_cast<int>(steps_.size());
}

// With a text of width 30 from step 1 widened to 50 in step 4, version 3 shows 30 and version 4
// shows 50. A negative version replays every step. Indexes from step.indexes are not merged into
// the tables.
QList<TableDef> tablesAfter(const QList<SchemaStep>& steps, int version)
{
    QList<TableDef> result;
    for (const SchemaStep& step : steps) {
        // Stopping here relies on the steps being in ascending order.
        if (version >= 0 && step.version > version)
            break;
        result.append(step.tables);
        for (const auto& [tableName, column] : step.columns) {
            for (TableDef& t : result) {
                if (t.name.compare(tableName, Qt::CaseInsensitive) == 0)
                    t.columns.append(column);
            }
        }
        for (const auto& [tableName, column] : step.widenedColumns) {
            for (TableDef& t : result) {
                if (t.name.compare(tableName, Qt::CaseInsensitive) != 0)
                    continue;
                for (ColumnDef& c : t.columns) {
                    // The whole definition is replaced in place, so the column order stays.
                    if (c.name.compare(column.name, Qt::CaseInsensitive) == 0)
                        c = column;
                }
            }
        }
    }
    return result;
}

QList<TableDef> SchemaDefinition::tables(int version) const
{
    return tablesAfter(steps_, version);
}

TableDef SchemaDefinition::table(const QString& name) const
{
    for (const TableDef& t : tables()) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    }
    // An unknown name gives a table with an empty name, which columnWidth() tests for.
    return {};
}

// The parts' own versions and descriptions are ignored. Their order counts, because applyStep()
// runs each list from front to back.
SchemaStep joinParts(int version, const QString& description, const QList<SchemaStep>& parts)
{
    SchemaStep step;
    step.version = version;
    step.description = description;
    for (const SchemaStep& part : parts) {
        step.tables << part.tables;
        step.columns << part.columns;
        step.widenedColumns << part.widenedColumns;
        step.indexes << part.indexes;
        step.seeds << part.seeds;
        step.views << part.views;
        step.statements << part.statements;
        step.rebuiltTables << part.rebuiltTables;
    }
    return step;
}

SchemaStep lengthChecks(int version, const QList<SchemaStep>& before)
{
    SchemaStep step;
    step.version = version;
    step.description = QStringLiteral("length checks of the text columns with a width (SQLite)");
    for (const TableDef& table : tablesAfter(before)) {
        for (const ColumnDef& c : table.columns) {
            if (c.type == ColumnType::Text && c.size > 0) {
                step.rebuiltTables << table.name;
                // One such column is enough; the table is listed once.
                break;
            }
        }
    }
    return step;
}

int columnWidth(const QString& table, const QString& column)
{
    for (const SchemaDefinition* schema : {&instanceSchema(), &commonSchema()}) {
        const TableDef t = schema->table(table);
        if (t.name.isEmpty())
            continue;
        // The first schema that has the table decides, even when the column is not in it.
        const ColumnDef* c = t.column(column);
        return c && c->type == ColumnType::Text ? c->size : 0;
    }
    return 0;
}

} // namespace database
