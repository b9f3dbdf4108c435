#pragma once

#include "platform/data/Dialect.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform {
class Connection;
}

namespace dbadmin {

// A column of a table to copy, as the database describes it.
struct CopyColumn {
    QString name;
    platform::ColumnType type = platform::ColumnType::Text;
    int size = 0;
    int scale = 0;
    int typeCode() const; // the server's type number
};

// The user tables of a database by name; with a prefix only those whose names begin with it (letter
// case not counted).
QStringList copyTables(platform::Connection& connection, const QString& prefix = {});
// A table's columns in their order; empty for a missing table.
QList<CopyColumn> copyColumns(platform::Connection& connection, const QString& table);

// The affix of the target tables' names: "affix_table" before, "table_affix" after, the table's own
// name without one.
struct TableAffix {
    QString text;
    bool before = true;
    QString apply(const QString& table) const;
    // The Hungarian refusal of an affix, empty when it may be used: at most 5 letters, digits or "_".
    QString problem() const;
};

// A row filter: comparisons of the table's columns with values ("column op value", joined by "and",
// optionally after "where"); op is = <> != < <= > >=; a value is a number, or a text or date in single
// quotes (a quote doubled inside). The values are bound.
struct RowFilter {
    QString sql; // "WHERE ..." with :w0, :w1 ...; empty for no filter
    QList<QPair<QString, QVariant>> bindings;
    QString refusal; // the Hungarian reason when the text is not such a filter
    bool ok() const { return refusal.isEmpty(); }
    static RowFilter parse(const QString& text, const QList<CopyColumn>& columns);
};

// The script of one table that re-creates its rows elsewhere: optionally its create statement and a
// delete of every row, then one insert per row, blank values left out. The text goes to a file in
// Windows-1250 with CR LF line ends.
class TableScript {
public:
    struct Options {
        TableAffix affix;
        bool create = true;
        bool remove = true;
    };
    struct Result {
        QStringList lines;
        QString error; // Hungarian; the table's script is not written then
        bool ok() const { return error.isEmpty(); }
    };

    explicit TableScript(platform::Connection& source) : source_(source) {}

    Result lines(const QString& table, const Options& options, const QString& filter) const;
    // Writes "<table>.txt" in the folder, replacing a file of that name; the Hungarian error, or empty.
    QString write(const QString& folder, const QString& table, const Options& options,
                  const QString& filter) const;

    static QStringList createLines(const QList<CopyColumn>& columns, const QString& targetName);
    // A value as the script writes it, empty when the column is left out of the row's insert.
    static QString valueText(const CopyColumn& column, const QVariant& value);
    static QByteArray fileBytes(const QStringList& lines);

private:
    platform::Connection& source_;
};

// Copies tables of one database into another (either engine on either side): every target name is
// checked first, and when any of them exists nothing is copied; each table is then created in the
// target's types and filled in one transaction of the target.
class TableCopier {
public:
    TableCopier(platform::Connection& source, platform::Connection& target) : source_(source), target_(target)
    {
    }

    // The Hungarian message of the first target name that exists, or of a failed copy; empty when every
    // table was copied.
    QString copy(const QStringList& tables, const TableAffix& affix) const;

private:
    void copyTable(const QString& table, const QString& targetName) const;

    platform::Connection& source_;
    platform::Connection& target_;
};

} // namespace dbadmin
