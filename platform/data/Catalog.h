#pragma once

#include "platform/data/Dialect.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

class Connection;

// A column as the database describes it, in the schema's terms.
struct CatalogColumn {
    QString name; // lower case
    ColumnType type = ColumnType::Text;
    int size = 0;  // text width or decimal precision; 0 when the type has none
    int scale = 0; // decimal places
    bool notNull = false;
    QString defaultSql;  // as the engine keeps it; empty for none
    int keyPosition = 0; // position in the primary key from 1; 0 when not in it
};

// An index with its columns in order; an expression stands as an empty column name.
struct CatalogIndex {
    QString name;  // lower case
    QString table; // lower case
    QStringList columns;
    bool unique = false;
    bool primaryKey = false;
};

// What the database of a connection holds, read through the dialect's catalog queries: the same
// answer from both engines.
class Catalog {
public:
    explicit Catalog(Connection& connection);

    QStringList tables() const;
    QStringList views() const;
    bool hasTable(const QString& name) const;
    // The table's columns in their order; empty for a missing table.
    QList<CatalogColumn> columns(const QString& table) const;
    // Every index of the database, by name.
    QList<CatalogIndex> indexes() const;
    // The index of that name on any table.
    std::optional<CatalogIndex> index(const QString& name) const;

    // A declared type ("VARCHAR(30)", "character varying", "NUMERIC(9,2)") in the schema's kinds;
    // size and scale come from the text when it has them, else from the given ones.
    static ColumnType typeOf(const QString& declared, int& size, int& scale);

private:
    Connection& connection_;
};

} // namespace platform
