#pragma once

#include <QDate>
#include <QHash>
#include <QSet>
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
    void set(const QString& column, const QVariant& value) { values_.insert(column.toLower(), value); }

    QVariant value(const QString& column) const { return values_.value(column.toLower()); }
    bool isNull(const QString& column) const;
    // Trimmed text; a number in its shortest form ("18.5", "612000"); empty for null.
    QString text(const QString& column) const;
    // The whole number, 0 for null or a value that is not one.
    int number(const QString& column) const;
    QDate date(const QString& column) const;

private:
    QHash<QString, QVariant> values_;
    QSet<QString> numeric_; // columns the query declared as numbers
};
