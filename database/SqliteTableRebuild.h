#pragma once

#include "database/SchemaModel.h"

namespace platform {
class Connection;
}

namespace database {

class SchemaBuilder;

// Writes a SQLite table anew from its definition, keeping its rows (in their order) and its indexes.
// SQLite adds no constraint to an existing table: the rows move into a new table of the definition's
// DDL, the old table goes and the new one takes its name. Runs in the caller's transaction. Refuses
// (DbError) when a row holds a text longer than its column's width, naming the table and column.
void rebuildSqliteTable(platform::Connection& connection, const SchemaBuilder& builder,
                        const TableDef& table);

} // namespace database
