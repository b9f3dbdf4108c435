#pragma once

#include "database/SchemaModel.h"
#include "platform/data/Catalog.h"

#include <QList>
#include <QString>

#include <optional>

namespace platform {
class Connection;
class Dialect;
} // namespace platform

namespace database {
class SchemaBuilder;
}

namespace dbadmin {

// A column as the version file's object tables hold it.
struct FileColumn {
    QString name;
    int typeCode = -1; // the server's type number; -1 when not given
    int length = 0;
    int scale = 0;
    bool notNull = false;
    QString defaultText; // "('text')", "(number)" or empty
};

struct ColumnResult {
    database::ColumnDef column; // name in lower case, unquoted
    QString error;              // why the column cannot become SQL, in Hungarian
};

// The file's type numbers in the schema's kinds: tinyint and int, datetime, decimal and numeric,
// varchar, char and nvarchar; beyond them bigint (127), date (40), ntext (99) and varbinary (165).
ColumnResult columnOf(const FileColumn& file);

// The server's type number of a schema column (the inverse of columnOf).
int typeCodeOf(const database::ColumnDef& column);

// A name from a version file that may stand in SQL: letters, digits and "_", not starting with a digit,
// at most 30 characters; given back in lower case (both engines keep unquoted names so).
std::optional<QString> checkedName(const QString& name);
QString unsafeNameMessage(const QString& name);

// A column as "name TYPE NULL|NOT NULL" in the dialect's types; a key column keeps the nullability its
// key gives it.
QString describe(const platform::Dialect& dialect, const database::ColumnDef& wanted,
                 const platform::CatalogColumn& present);
QString describe(const platform::Dialect& dialect, const platform::CatalogColumn& present);

// Changes an existing column's type and nullability to the wanted ones, its default kept: in place on
// PostgreSQL, by writing the table anew with its rows and indexes on SQLite. Throws DbError.
void alterColumn(platform::Connection& connection, const database::SchemaBuilder& builder,
                 const QString& table, const QList<platform::CatalogColumn>& present,
                 const database::ColumnDef& wanted);

} // namespace dbadmin
