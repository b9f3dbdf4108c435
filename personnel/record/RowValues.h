#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

namespace platform {
class Query;
}

// One row of a query kept as its values by lower-case column name, with the readings the record's
// pages use: trimmed text, numbers without trailing decimal zeros (both engines give the same text),
// whole numbers and dates. A missing column reads as null.
class RowValues {
public:
    RowValues() = default;

    // The query's current row; when a name occurs twice the first column wins.
    static RowValues current(const platform::Query& query);

    bool isEmpty() const { return values_.isEmpty(); }
    void set(const QString& column, const QVariant& value) { values_[lower(column)].value = value; }

    QVariant value(const QString& column) const { return values_.value(lower(column)).value; }
    bool isNull(const QString& column) const;
    // Trimmed text; a number in its shortest form ("18.5", "612000"); empty for null.
    QString text(const QString& column) const;
    // The whole number, 0 for null or a value that is not one.
    int number(const QString& column) const;
    QDate date(const QString& column) const;

private:
    struct Cell {
        QVariant value;
        bool numeric = false; // the query declared the column as a number
    };
    QHash<QString, Cell> values_;

    // The callers name columns in lower case: no copy then.
    static QString lower(const QString& column) { return column.isLower() ? column : column.toLower(); }
};
