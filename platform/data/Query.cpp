/*
 * Runs one SQL statement with named values through the connection's prepared statements and keeps
 * the whole result in memory. Values gather in bindings_, run() hands them to the prepared query,
 * and open() leaves the copied rows behind with the cursor at row 0, while execSql() returns just
 * the affected count. Reading fields touches only these copies, so the prepared statement is no
 * longer needed once run() returns.
 */
#include "platform/data/Query.h"

#include "platform/data/Connection.h"
#include "platform/data/DbError.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace platform {

namespace {
// Both spellings of a name give one key, so bind("id") and bind(":id") address the same binding.
QString placeholder(const QString& name)
{
    return name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name;
}

// A NUL in a text is no character a clerk meant: PostgreSQL cannot hold it and SQLite would keep a
// text that compares and prints differently. It is dropped on both engines alike.
QVariant withoutNul(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    QString text = value.toString();
    if (!text.contains(QChar(u'\0')))
        return value;
    text.remove(QChar(u'\0'));
    return text;
}

} // namespace

Query::Query(Connection& connection, const QString& sql) : connection_(&connection), sql_(sql) {}

void Query::setSql(const QString& sql)
{
    close();
    sql_ = sql;
    bindings_.clear();
}

QString Query::listPlaceholders(const QString& prefix, qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QLatin1Char(':') + prefix + QString::number(i);
    return marks.join(QStringLiteral(", "));
}

// Numbers the names from 0 as listPlaceholders does, so prefix and count must agree with the text:
// "p" with the values 7 and 9 binds :p0 = 7 and :p1 = 9.
Query& Query::bindList(const QString& prefix, const QList<int>& values)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        bind(prefix + QString::number(i), values.at(i));
    return *this;
}

Query& Query::bind(const QString& name, const QVariant& value)
{
    const QString key = placeholder(name);
    for (auto& binding : bindings_) {
        if (binding.first == key) {
            binding.second = value;
            return *this;
        }
    }
    bindings_.append({key, value});
    return *this;
}

void Query::open()
{
    close();
    run(true);
    // Set only after run() has returned: a statement that throws leaves the query closed and
    // without rows.
    open_ = true;
    row_ = 0;
}

int Query::execSql()
{
    close();
    return run(false);
}

int Query::run(bool fetchRows)
{
    Connection::Prepared& prepared = connection_->prepared(sql_);
    QSqlQuery& q = *prepared.query;
    for (const auto& [name, value] : bindings_)
        q.bindValue(name, withoutNul(value));
    // The rows may come in while they are read: the whole call is bounded.
    const CommandDeadline bound = connection_->deadline();
    if (!q.exec()) {
        // The error is read before forgetPrepared, because q refers to the cached entry being
        // dropped.
        const QString message = connection_->callError(q.lastError(), bound);
        connection_->forgetPrepared(sql_);
        throw DbError(message, sql_);
    }
    // Taken before finish(), after which an inactive query reports -1.
    const int affected = q.numRowsAffected();
    if (fetchRows) {
        // The columns of a prepared statement stay the same from run to run.
        if (!prepared.fieldNamesKnown) {
            const QSqlRecord record = q.record();
            prepared.fieldNames.clear();
            prepared.numericFields.clear();
            for (int i = 0; i < record.count(); ++i) {
                prepared.fieldNames.append(record.fieldName(i));
                const int type = record.field(i).metaType().id();
                prepared.numericFields.append(type == QMetaType::Int || type == QMetaType::UInt ||
                                              type == QMetaType::LongLong || type == QMetaType::ULongLong ||
                                              type == QMetaType::Double);
            }
            // Set last, once both lists are filled; later runs copy them without building a
            // record.
            prepared.fieldNamesKnown = true;
        }
        fieldNames_ = prepared.fieldNames;
        numericFields_ = prepared.numericFields;
        const qsizetype columns = fieldNames_.size();
        while (q.next()) {
            QVariantList row;
            row.reserve(columns);
            for (int i = 0; i < columns; ++i)
                row.append(q.value(i));
            rows_.append(std::move(row));
        }
    }
    // Ends the result set, so the cached statement keeps no cursor open until its next run.
    q.finish();
    return affected;
}

// Keeps sql_ and bindings_, so a closed query can be opened again with the same values.
void Query::close()
{
    open_ = false;
    rows_.clear();
    fieldNames_.clear();
    numericFields_.clear();
    row_ = 0;
}

int Query::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fieldNames_.size(); ++i) {
        if (fieldNames_.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

Field Query::field(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw DbError(QStringLiteral("Field '%1' not found.").arg(name), sql_);
    return field(index);
}

Field Query::field(int index) const
{
    if (index < 0 || index >= fieldNames_.size())
        throw DbError(QStringLiteral("A lekérdezésnek nincs %1. sorszámú mezője.").arg(index), sql_);
    // An empty result, or a cursor moved past the last row, still has its columns: the field comes
    // back with a null value instead of an error.
    if (eof())
        return Field(fieldNames_.at(index), QVariant());
    return Field(fieldNames_.at(index), rows_.at(row_).at(index));
}

// Independent of the cursor; unlike field(), a position outside the result gives an invalid
// variant and no exception.
QVariant Query::value(int row, int column) const
{
    if (row < 0 || row >= rows_.size() || column < 0 || column >= fieldNames_.size())
        return {};
    return rows_.at(row).at(column);
}

} // namespace platform
