/*
 * Builds and runs INSERT and UPDATE statements for one table from pairs of column and value. The
 * pairs first go through checked, which tests them against the table's description and returns
 * them in column order with the table's own spelling. insertText and updateText rely on that when
 * they write the names into the SQL. Values travel as bound parameters, so the statement depends
 * on the columns alone and insert can reuse the last one.
 */
#include "database/RowWriter.h"

#include "platform/data/DbError.h"
#include "platform/data/Query.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

namespace database {

namespace {

// Every table of the two schemas by its lower-case name, the instance's where both have one; built once.
const QHash<QString, TableDef>& schemaTables()
{
    static const QHash<QString, TableDef> tables = [] {
        QHash<QString, TableDef> byName;
        // The order matters: insert overwrites an equal key, so the instance schema has to come
        // second to win.
        for (const SchemaDefinition* schema : {&commonSchema(), &instanceSchema()}) {
            for (const TableDef& t : schema->tables())
                byName.insert(t.name.toLower(), t);
        }
        return byName;
    }();
    return tables;
}

TableDef schemaTable(const QString& name)
{
    const auto found = schemaTables().constFind(name.toLower());
    if (found == schemaTables().constEnd())
        throw platform::DbError(
            QStringLiteral("A(z) %1 tábla nem szerepel az adatbázis leírásában.").arg(name));
    return *found;
}

// Characters as both engines count them (a character outside the basic plane is one, not two).
qsizetype characters(const QString& text)
{
    return text.toUcs4().size();
}

// The placeholders of the values and of the key never share a name, even when a key column is set.
QString valueName(const QString& column)
{
    return QStringLiteral("v_") + column;
}

QString keyName(const QString& column)
{
    return QStringLiteral("k_") + column;
}

} // namespace

// A table name unknown to both schemas throws here, before a writer exists.
RowWriter::RowWriter(platform::Connection& db, const QString& table) : RowWriter(db, schemaTable(table)) {}

RowWriter::RowWriter(platform::Connection& db, TableDef table) : db_(db), table_(std::move(table))
{
    for (qsizetype i = 0; i < table_.columns.size(); ++i)
        columnPositions_.insert(table_.columns.at(i).name.toLower(), static_cast<int>(i));
}

// Column names match in any case and may come in any order: for a table with id and nev, the pairs
// NEV, ID come back as id, nev. An unknown column, a column given twice or a text that is too long
// throws, so nothing of a faulty row reaches the database.
RowValues RowWriter::checked(const RowValues& values) const
{
    // Each value's column position in the table, found through the lower-case names.
    QList<std::pair<int, qsizetype>> positions;
    positions.reserve(values.size());
    // One flag for each table column, not for each spelling, so ID and id count as the same column
    // given twice.
    QList<bool> given(table_.columns.size(), false);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString& column = values.at(i).first;
        // The default is -1 because 0 is the position of the first column.
        const int position = columnPositions_.value(column.toLower(), -1);
        if (position < 0)
            throw platform::DbError(
                QStringLiteral("A(z) %1 táblának nincs %2 nevű oszlopa.").arg(table_.name, column));
        if (given.at(position))
            throw platform::DbError(
                QStringLiteral("A(z) %1 tábla %2 oszlopa kétszer kapott értéket.").arg(table_.name, column));
        given[position] = true;
        positions.append({position, i});
    }
    // Positions are distinct by now, so they alone decide the order. Rows that name the same
    // columns in a different order thus give the same statement, which the comparison in insert
    // counts on.
    std::sort(positions.begin(), positions.end());
    RowValues ordered;
    ordered.reserve(positions.size());
    for (const auto& [position, index] : positions) {
        const ColumnDef& c = table_.columns.at(position);
        const QVariant& value = values.at(index).second;
        // A size of 0 sets no limit, and a null has no length to test. For a column of 50, a text
        // of 50 characters outside the basic plane passes, although QString counts it as 100.
        if (c.type == platform::ColumnType::Text && c.size > 0 && !value.isNull()) {
            const qsizetype length = characters(value.toString());
            if (length > c.size)
                throw platform::DbError(
                    QStringLiteral("A(z) %1 tábla %2 oszlopába legfeljebb %3 karakter írható, "
                                   "a megadott érték %4 karakter.")
                        .arg(table_.name, c.name)
                        .arg(c.size)
                        .arg(length));
        }
        ordered.append({c.name, value});
    }
    return ordered;
}

QString RowWriter::insertText(const RowValues& row) const
{
    if (row.isEmpty())
        throw platform::DbError(
            QStringLiteral("A(z) %1 tábla új sorának nincs egy értéke sem.").arg(table_.name));
    QStringList columns;
    QStringList placeholders;
    for (const auto& [column, value] : row) {
        columns << column;
        placeholders << QLatin1Char(':') + valueName(column);
    }
    // For zrk_param with kod and nev this gives INSERT INTO zrk_param (kod, nev) VALUES (:v_kod,
    // :v_nev).
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table_.name, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
}

QString RowWriter::updateText(const RowValues& key, const RowValues& row) const
{
    // An empty key is refused because it would leave the WHERE without a condition to pick the
    // rows.
    if (row.isEmpty() || key.isEmpty())
        throw platform::DbError(
            QStringLiteral("A(z) %1 tábla módosításához oszlop és kulcs is kell.").arg(table_.name));
    QStringList assignments;
    for (const auto& [column, value] : row)
        assignments << QStringLiteral("%1 = :%2").arg(column, valueName(column));
    QStringList conditions;
    // Conditions use plain equality, which is not true for NULL in SQL, so a null key value
    // matches no row.
    for (const auto& [column, value] : key)
        conditions << QStringLiteral("%1 = :%2").arg(column, keyName(column));
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
        .arg(table_.name, assignments.join(QStringLiteral(", ")), conditions.join(QStringLiteral(" AND ")));
}

QString RowWriter::insertSql(const RowValues& values) const
{
    // Gives the text for the values after the same checks as insert, without running it and
    // without touching the kept statement.
    return insertText(checked(values));
}

QString RowWriter::updateSql(const RowValues& key, const RowValues& values) const
{
    return updateText(checked(key), checked(values));
}

void RowWriter::insert(const RowValues& values) const
{
    const RowValues row = checked(values);
    // Rows of one shape follow each other (an import's lines): the statement of the last shape is kept.
    bool sameShape = row.size() == lastInsertColumns_.size();
    // The sizes are compared first, so the index stays within both lists.
    for (qsizetype i = 0; sameShape && i < row.size(); ++i)
        sameShape = row.at(i).first == lastInsertColumns_.at(i);
    if (!sameShape) {
        // The statement and its column list must change together, since the next call judges the
        // text by the columns. insert is const but writes both, so threads that share a writer
        // need a lock.
        lastInsertSql_ = insertText(row);
        lastInsertColumns_.clear();
        for (const auto& [column, value] : row)
            lastInsertColumns_ << column;
    }
    platform::Query q(db_, lastInsertSql_);
    for (const auto& [column, value] : row)
        q.bind(valueName(column), value);
    q.execSql();
}

// A row can change its own key: turning kod from A to B binds v_kod to B and k_kod to A. Both
// lists are checked before the statement is built.
int RowWriter::update(const RowValues& key, const RowValues& values) const
{
    const RowValues row = checked(values);
    const RowValues where = checked(key);
    platform::Query q(db_, updateText(where, row));
    for (const auto& [column, value] : row)
        q.bind(valueName(column), value);
    for (const auto& [column, value] : where)
        q.bind(keyName(column), value);
    return q.execSql();
}

} // namespace database
