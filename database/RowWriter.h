#pragma once

#include "database/SchemaModel.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace platform {
class Connection;
}

namespace database {

// Column values of one row: (column, value) pairs; an invalid QVariant writes NULL.
using RowValues = QList<std::pair<QString, QVariant>>;

// Writes rows of one table of the schema: builds the INSERT and the UPDATE from the table's column
// list, binds every value and checks each text against its column's width before the statement runs.
// A column that the table does not have, or a text longer than its column takes, stops the write with
// a Hungarian message naming the table and the column (platform::DbError), and nothing is written.
//
//   RowWriter(db, QStringLiteral("zrk_kod")).insert({{QStringLiteral("tipus"), type}, ...});
//   RowWriter(db, QStringLiteral("zrk_kod")).update({{QStringLiteral("id"), id}}, {{QStringLiteral("nev"),
//   name}});
class RowWriter {
public:
    // The table of the instance schema, or of the common schema when the instance has none of the name.
    RowWriter(platform::Connection& db, const QString& table);
    // A table given by its definition (a table that neither schema lists).
    RowWriter(platform::Connection& db, TableDef table);

    const TableDef& table() const { return table_; }

    // INSERT INTO table (columns in the schema's order) VALUES (bound values).
    void insert(const RowValues& values) const;
    // UPDATE table SET values WHERE every key column equals its value (a NULL key matches nothing);
    // the number of rows changed.
    int update(const RowValues& key, const RowValues& values) const;

    // The statements the writer runs, for the values' columns (checked as the writes check them).
    QString insertSql(const RowValues& values) const;
    QString updateSql(const RowValues& key, const RowValues& values) const;

private:
    platform::Connection& db_;
    TableDef table_;
    QHash<QString, int> columnPositions_; // lower-case column name -> position in the table
    mutable QStringList lastInsertColumns_;
    mutable QString lastInsertSql_;

    // The values in the schema's column order; throws for an unknown or repeated column, or a too-long
    // text.
    RowValues checked(const RowValues& values) const;
    QString insertText(const RowValues& row) const;
    QString updateText(const RowValues& key, const RowValues& row) const;
};

} // namespace database
