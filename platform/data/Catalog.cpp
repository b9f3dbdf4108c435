/*
 * Reads the schema of a connected database by running the dialect's catalog queries and turning
 * their rows into name lists, columns and indexes. Nothing is cached: each call queries again, and
 * the dialect is asked for at call time, so the answer follows a connection that was given another
 * connection string. The names it returns are lower-cased, so callers can compare them without
 * regard to the engine's spelling. Column types pass through one parser that maps a declared type
 * to the schema's kinds.
 */
#include "platform/data/Catalog.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QRegularExpression>

namespace platform {

// Only a reference is kept, so the connection must outlive the catalog.
Catalog::Catalog(Connection& connection) : connection_(connection) {}

namespace {

QStringList names(Connection& connection, const QString& sql)
{
    Query q(connection, sql);
    q.open();
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << q.field(QStringLiteral("name")).asString().toLower();
    return out;
}

} // namespace

QStringList Catalog::tables() const
{
    return names(connection_, connection_.dialect().tableNamesQuery());
}

QStringList Catalog::views() const
{
    return names(connection_, connection_.dialect().viewNamesQuery());
}

bool Catalog::hasTable(const QString& name) const
{
    Query q(connection_, connection_.dialect().tableExistsQuery());
    q.bind(QStringLiteral("table"), name);
    q.open();
    return !q.isEmpty();
}

ColumnType Catalog::typeOf(const QString& declared, int& size, int& scale)
{
    static const QRegularExpression shape(
        QStringLiteral("^\\s*([A-Za-z ]+?)\\s*(?:\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\))?\\s*$"));
    const QRegularExpressionMatch m = shape.match(declared);
    // A text with something after the parentheses, such as "timestamp(6) without time zone", does
    // not fit the shape; the whole text is then the word, and the prefix test below still finds
    // it.
    const QString word = (m.hasMatch() ? m.captured(1) : declared).trimmed().toLower();
    // "NUMERIC(9,2)" gives 9 and 2; "VARCHAR(30)" gives 30 and resets the scale to 0. Without
    // parentheses the caller's values stay.
    if (m.hasMatch() && m.capturedLength(2) > 0) {
        size = m.captured(2).toInt();
        scale = m.capturedLength(3) > 0 ? m.captured(3).toInt() : 0;
    }
    if (word == QLatin1String("bigint"))
        return ColumnType::BigInt;
    // Takes "integer" and "smallint" too; "bigint" also contains "int", so it has to be tested
    // first.
    if (word.contains(QLatin1String("int"))) {
        size = scale = 0;
        return ColumnType::Integer;
    }
    if (word == QLatin1String("numeric") || word == QLatin1String("decimal"))
        return ColumnType::Decimal;
    if (word == QLatin1String("date"))
        return ColumnType::Date;
    if (word.startsWith(QLatin1String("timestamp")) || word == QLatin1String("datetime")) {
        size = scale = 0;
        return ColumnType::DateTime;
    }
    if (word == QLatin1String("blob") || word == QLatin1String("bytea")) {
        size = scale = 0;
        return ColumnType::Blob;
    }
    if (word == QLatin1String("text"))
        size = 0;
    // Any word not recognised above ends here as text, keeping its size.
    scale = 0;
    return ColumnType::Text;
}

QList<CatalogColumn> Catalog::columns(const QString& table) const
{
    Query q(connection_, connection_.dialect().columnsQuery());
    q.bind(QStringLiteral("table"), table);
    q.open();
    QList<CatalogColumn> out;
    for (q.first(); !q.eof(); q.next()) {
        CatalogColumn c;
        c.name = q.field(QStringLiteral("name")).asString().toLower();
        c.size = q.field(QStringLiteral("size")).asInt();
        c.scale = q.field(QStringLiteral("scale")).asInt();
        // Size and scale must be filled before this call, which may overwrite both through its
        // reference parameters.
        c.type = typeOf(q.field(QStringLiteral("type")).asString(), c.size, c.scale);
        c.notNull = q.field(QStringLiteral("notnull")).asInt() != 0;
        c.defaultSql = q.field(QStringLiteral("deflt")).asString();
        c.keyPosition = q.field(QStringLiteral("pk")).asInt();
        out << c;
    }
    return out;
}

QList<CatalogIndex> Catalog::indexes() const
{
    Query q(connection_, connection_.dialect().indexColumnsQuery());
    q.open();
    QList<CatalogIndex> out;
    for (q.first(); !q.eof(); q.next()) {
        const QString name = q.field(QStringLiteral("name")).asString().toLower();
        // The query gives one row per index column. A new entry starts when the name changes, so
        // an index's rows must come together, in column order.
        if (out.isEmpty() || out.last().name != name) {
            CatalogIndex index;
            index.name = name;
            index.table = q.field(QStringLiteral("tbl")).asString().toLower();
            index.unique = q.field(QStringLiteral("uniq")).asInt() != 0;
            index.primaryKey = q.field(QStringLiteral("prim")).asInt() != 0;
            out << index;
        }
        out.last().columns << q.field(QStringLiteral("col")).asString().toLower();
    }
    return out;
}

std::optional<CatalogIndex> Catalog::index(const QString& name) const
{
    for (const CatalogIndex& index : indexes()) {
        if (index.name == name.toLower())
            return index;
    }
    return std::nullopt;
}

} // namespace platform
