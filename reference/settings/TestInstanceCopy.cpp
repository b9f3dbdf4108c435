/*
 * Copies one year of payroll rows from a source database into a target one. The names are checked
 * first, then both databases must stand at the current schema version, because one column list
 * taken from the schema serves both the SELECT on the source and the INSERT on the target. Nine
 * steps then run inside a single transaction on the target, committed after the last one. Each
 * step appends one number to the result, so a position in that list identifies its step, and the
 * total of new rows relies on this.
 */
#include "reference/settings/TestInstanceCopy.h"

#include "database/SchemaBuilder.h"
#include "database/SchemaModel.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseServer.h"
#include "platform/data/Query.h"

#include <QSet>

using platform::Connection;
using platform::Query;

namespace {

// A table's columns as this program's schema has them (both databases stand at its version).
QStringList columnsOf(const database::TableDef& table)
{
    QStringList names;
    for (const database::ColumnDef& c : table.columns)
        names << c.name;
    return names;
}

// Searches the schema definition, not a live database; the name must match exactly, including
// case.
bool hasTable(const QString& name)
{
    for (const database::TableDef& t : database::instanceSchema().tables()) {
        if (t.name == name)
            return true;
    }
    return false;
}

// Joins the first fields of the current row, so the caller must select the key columns first. The
// separator keeps composite keys apart: 1 and 12 give "1|12", while 11 and 2 give "11|2".
QString keyText(const Query& q, int columns)
{
    QStringList parts;
    for (int i = 0; i < columns; ++i)
        parts << q.field(i).asString();
    return parts.join(QLatin1Char('|'));
}

// Writes the source rows into the target table, column for column, through one prepared statement.
int insertRows(Connection& target, const QString& table, const QStringList& columns, Query& rows,
               const QSet<QString>& skipKeys = {}, int keyColumns = 0)
{
    // Two columns give ":p0, :p1"; the number is the column's position, which is also the field's
    // position in the source row.
    QStringList placeholders;
    for (int i = 0; i < columns.size(); ++i)
        placeholders << QStringLiteral(":p%1").arg(i);
    Query insert(
        target, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))));
    int written = 0;
    // The caller has already opened the query, with its fields in the same order as the columns
    // list. An empty result writes nothing and returns 0.
    for (rows.first(); !rows.eof(); rows.next()) {
        // With keyColumns at its default of 0 no row is skipped. Skipped rows are not counted as
        // written.
        if (keyColumns > 0 && skipKeys.contains(keyText(rows, keyColumns)))
            continue;
        for (int i = 0; i < columns.size(); ++i)
            insert.bind(QStringLiteral("p%1").arg(i), rows.field(i).value());
        insert.execSql();
        ++written;
    }
    return written;
}

} // namespace

int TestInstanceCopy::Result::newRows() const
{
    int total = 0;
    for (int i = 0; i < rows.size(); ++i) {
        // Positions 3 and 4 are the calendar's delete and re-insert. Rows of 5, 2, 1, 30, 31, 3,
        // 4, 3, 4 therefore total 22.
        if (i != 3 && i != 4)
            total += rows.at(i);
    }
    return total;
}

TestInstanceCopy::TestInstanceCopy(Connection& common,
                                   std::function<QString(const QString&)> connectionString)
    : common_(common), connectionString_(std::move(connectionString))
{
}

void TestInstanceCopy::checkNames(const QString& source, const QString& target) const
{
    if (source.trimmed().isEmpty() || target.trimmed().isEmpty())
        throw Refused(QStringLiteral("Adja meg mindkét adatbázis nevét!"));
    // Trimmed and compared without case, so "Teszt" and " TESZT " count as the same database.
    if (source.trimmed().compare(target.trimmed(), Qt::CaseInsensitive) == 0)
        throw Refused(QStringLiteral("Az éles és a fogadó adatbázis nem lehet ugyanaz!"));
    for (const QString& name : {source.trimmed(), target.trimmed()}) {
        // Only databases of the instances register: the names come from the user.
        Query q(common_,
                QStringLiteral("SELECT COUNT(*) FROM zrk_peldany WHERE UPPER(fiznev) = UPPER(:nev)"));
        q.bind(QStringLiteral("nev"), name);
        q.open();
        if (platform::DatabaseServer::isReservedName(name) || q.field(0).asInt() == 0)
            throw Refused(QStringLiteral("Nincs ilyen adatbázis a példányok között: ") + name);
    }
}

TestInstanceCopy::Result TestInstanceCopy::run(const QString& sourceName, const QString& targetName, int year,
                                               const std::function<void(int)>& progress) const
{
    // Runs before any connection is made, so a refused name never reaches the connection string.
    checkNames(sourceName, targetName);
    Connection source(connectionString_(sourceName.trimmed()));
    Connection target(connectionString_(targetName.trimmed()));
    source.open();
    target.open();
    const database::SchemaDefinition& schema = database::instanceSchema();
    for (Connection* c : {&source, &target}) {
        c->setProcedures(common_.procedures()); // the program's databases, the program's procedures
        // Both databases are compared with the same schema before the first write, since the
        // column lists below come from the schema alone.
        if (database::checkDatabase(*c, schema) != schema.currentVersion())
            throw Refused(
                QStringLiteral("Az adatbázis szerkezete nem a program verziójáé, előbb nyissa meg a "
                               "programmal: ") +
                c->databaseName());
    }

    Result result;
    // Declared after the connections, so it is destroyed before the target connection on every way
    // out.
    platform::TransactionGuard transaction(target);
    const auto step = [&](int number) {
        // The callback is optional, and calling an empty std::function would throw.
        if (progress)
            progress(number);
    };

    // Steps 1-3: rows of the year whose closing number is above the test database's highest of the year.
    // Without such rows in the test database nothing compares greater, and nothing is copied.
    int number = 0;
    for (const QString& table :
         {QStringLiteral("zrk_jogc"), QStringLiteral("zrk_tido"), QStringLiteral("zrk_naplo")}) {
        step(++number);
        // An absent table gets an empty definition, so the column test below handles it together
        // with a table that lacks either column.
        const database::TableDef def = hasTable(table) ? schema.table(table) : database::TableDef{};
        if (!def.column(QStringLiteral("ev")) || !def.column(QStringLiteral("fokifsz"))) {
            result.skipped << table;
            // The zero keeps later steps at their positions in the result.
            result.rows << 0;
            continue;
        }
        // The limit is read separately for each table. If the target's highest is 7, source rows
        // with 8 and 9 are copied and those with 7 are not.
        Query highest(target, QStringLiteral("SELECT MAX(fokifsz) FROM %1 WHERE ev = :ev").arg(table));
        highest.bind(QStringLiteral("ev"), year);
        highest.open();
        // MAX over no rows yields one row holding null, so this tests for null and not for an
        // empty result.
        if (highest.field(0).isNull()) {
            result.rows << 0;
            continue;
        }
        const QStringList columns = columnsOf(def);
        Query rows(source, QStringLiteral("SELECT %1 FROM %2 WHERE ev = :ev AND fokifsz > :fokifsz")
                               .arg(columns.join(QStringLiteral(", ")), table));
        rows.bind(QStringLiteral("ev"), year).bind(QStringLiteral("fokifsz"), highest.field(0).value());
        rows.open();
        result.rows << insertRows(target, table, columns, rows);
    }

    // Steps 4-5: the year's calendar rows are replaced by the live ones.
    step(++number);
    // The removal must come before the insert, or it would delete the freshly copied rows too. If
    // the source has no calendar rows for the year, the target ends up with none either.
    Query remove(target, QStringLiteral("DELETE FROM zrk_pszak WHERE ev = :ev"));
    remove.bind(QStringLiteral("ev"), year);
    result.rows << remove.execSql();
    step(++number);
    {
        const QStringList columns = columnsOf(schema.table(QStringLiteral("zrk_pszak")));
        Query rows(source, QStringLiteral("SELECT %1 FROM zrk_pszak WHERE ev = :ev")
                               .arg(columns.join(QStringLiteral(", "))));
        rows.bind(QStringLiteral("ev"), year);
        rows.open();
        result.rows << insertRows(target, QStringLiteral("zrk_pszak"), columns, rows);
    }

    // Steps 6-9: the year's rows that the test database lacks, by their key. A key is looked for among
    // all of the test database's rows, since it is the table's key there too.
    const struct {
        const char* table;
        const char* key;
    } missing[] = {{"zrk_kszt", "szem_id"},
                   {"zrk_havih", "id"},
                   {"zrk_kszt2", "szem_id, ev, honap"},
                   {"zrk_havi", "id"}};
    for (const auto& m : missing) {
        step(++number);
        const QString table = QString::fromLatin1(m.table);
        const QString key = QString::fromLatin1(m.key);
        // One more than the commas: "szem_id, ev, honap" has two, so three columns form the key.
        const int keyColumns = static_cast<int>(key.count(QLatin1Char(',')) + 1);
        QSet<QString> present;
        Query keys(target, QStringLiteral("SELECT %1 FROM %2").arg(key, table));
        keys.open();
        for (keys.first(); !keys.eof(); keys.next())
            present.insert(keyText(keys, keyColumns));
        // The key columns come first, so the row's key is read like the target's.
        QStringList columns = key.split(QStringLiteral(", "));
        for (const QString& c : columnsOf(schema.table(table))) {
            if (!columns.contains(c))
                columns << c;
        }
        // Only the source side is limited to the year; rows whose key is already present are
        // dropped during the insert, so existing target rows are not updated.
        Query rows(source, QStringLiteral("SELECT %1 FROM %2 WHERE ev = :ev")
                               .arg(columns.join(QStringLiteral(", ")), table));
        rows.bind(QStringLiteral("ev"), year);
        rows.open();
        result.rows << insertRows(target, table, columns, rows, present, keyColumns);
    }
    // An exception from any step leaves the function before this line, so the commit covers all
    // nine steps or none.
    transaction.commit();
    return result;
}
