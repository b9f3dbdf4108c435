/*
 * Replaces a SQLite table by a copy built from its current definition. It first looks for values
 * the new checks would reject, then saves the index statements, copies the rows into a temporary
 * table, and swaps the names. The order matters, because dropping the old table also removes its
 * indexes.
 */
#include "database/SqliteTableRebuild.h"

#include "database/SchemaBuilder.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

namespace database {

using platform::Connection;
using platform::DbError;
using platform::Query;

namespace {

// A value longer than its column would fail the copy on the new length check with a bare "CHECK
// constraint failed"; the user rather learns where the value is.
void refuseTooLongValues(Connection& connection, const TableDef& table)
{
    for (const ColumnDef& c : table.columns) {
        if (c.type != platform::ColumnType::Text || c.size <= 0)
            continue;
        // Rows with NULL are not counted, since NOT (NULL) is not true.
        Query q(connection, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NOT (%2)")
                                .arg(table.name, SchemaBuilder::lengthCheck(c)));
        q.open();
        const int count = q.field(0).asInt();
        if (count > 0)
            throw DbError(QStringLiteral("Column %1 of table %2 holds %3 value(s) longer than %4 characters; "
                                         "shorten them before the upgrade.")
                              .arg(c.name, table.name)
                              .arg(count)
                              .arg(c.size));
    }
}

} // namespace

void rebuildSqliteTable(Connection& connection, const SchemaBuilder& builder, const TableDef& table)
{
    refuseTooLongValues(connection, table);

    // Read from the database because the definition lacks indexes that steps added separately.
    // Entries without sql belong to key constraints, which the new table creates itself.
    QStringList indexStatements;
    Query indexes(connection, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' "
                                             "AND lower(tbl_name) = lower(:table) AND sql IS NOT NULL"));
    indexes.bind(QStringLiteral("table"), table.name);
    indexes.open();
    for (indexes.first(); !indexes.eof(); indexes.next())
        indexStatements << indexes.field(0).asString();

    TableDef rebuilt = table;
    rebuilt.name = QStringLiteral("zrk_rebuild_") + table.name;
    // The old table still holds these index names, so creating them now would clash.
    rebuilt.indexes.clear();
    QStringList columns;
    for (const ColumnDef& c : table.columns)
        columns << c.name;
    const QString columnList = columns.join(QStringLiteral(", "));

    connection.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(rebuilt.name));
    for (const QString& statement : builder.createTableStatements(rebuilt))
        connection.execute(statement);
    // Naming the columns makes the copy independent of their order in the old table.
    connection.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid")
                           .arg(rebuilt.name, columnList, table.name));
    connection.execute(QStringLiteral("DROP TABLE %1").arg(table.name));
    connection.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(rebuilt.name, table.name));
    // The saved statements name the original table, so they run only after the rename.
    for (const QString& statement : indexStatements)
        connection.execute(statement);
}

} // namespace database
