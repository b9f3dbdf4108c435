#pragma once

#include "platform/data/Field.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace platform {

class Connection;

// A statement on one connection with named parameters (":name"), run for rows (Open) or for its
// effect (ExecSQL). Open fetches every row, so the record count is known and the rows can be
// walked in both directions, as the windows expect of their datasets.
class Query {
public:
    explicit Query(Connection& connection, const QString& sql = {});

    Connection& connection() const { return *connection_; }

    // Setting the text closes the query and forgets the bound values.
    void setSql(const QString& sql);
    const QString& sql() const { return sql_; }

    // Binds a value to ":name" (the colon may be left out). Rebinding replaces the value.
    Query& bind(const QString& name, const QVariant& value);
    void clearBindings() { bindings_.clear(); }
    // A list of values for "IN (…)": listPlaceholders("p", 3) gives ":p0, :p1, :p2", and bindList
    // binds the values to them in order.
    static QString listPlaceholders(const QString& prefix, qsizetype count);
    Query& bindList(const QString& prefix, const QList<int>& values);

    void open();   // throws DbError
    int execSql(); // rows affected; throws DbError
    void close();
    bool isOpen() const { return open_; }

    int recordCount() const { return static_cast<int>(rows_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }
    bool eof() const { return !open_ || row_ >= rows_.size(); }
    bool bof() const { return row_ <= 0; }
    void first() { row_ = 0; }
    void next()
    {
        if (row_ < rows_.size())
            ++row_;
    }
    void prior()
    {
        if (row_ > 0)
            --row_;
    }
    void last() { row_ = rows_.isEmpty() ? 0 : rows_.size() - 1; }
    int recNo() const { return static_cast<int>(row_); }
    void moveTo(int row) { row_ = row; }

    int fieldCount() const { return static_cast<int>(fieldNames_.size()); }
    const QStringList& fieldNames() const { return fieldNames_; }
    // Per column: declared as a number (a server's NUMERIC arrives as text, to keep its digits).
    const QList<bool>& numericFields() const { return numericFields_; }
    // Case-insensitive; -1 when the result has no such field.
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

    // Fields of the current row; an unknown name throws DbError.
    Field field(const QString& name) const;
    Field field(int index) const;
    Field operator[](const QString& name) const { return field(name); }

    const QList<QVariantList>& rows() const { return rows_; }
    QVariant value(int row, int column) const;

private:
    int run(bool fetchRows);

    Connection* connection_;
    QString sql_;
    QList<std::pair<QString, QVariant>> bindings_;
    QStringList fieldNames_;
    QList<bool> numericFields_;
    QList<QVariantList> rows_;
    qsizetype row_ = 0;
    bool open_ = false;
};

} // namespace platform
