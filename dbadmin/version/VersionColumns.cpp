/*
 * Turns the column descriptions of a version file into ColumnDef values and back into type codes,
 * and changes an existing column to a wanted definition. Names and defaults from the file end up
 * in SQL, so columnOf admits only checked names and two plain forms of default. The two describe
 * functions put the wanted and the present column into the same textual form, which makes them
 * comparable. columnOf reports a problem in its result, whereas alterColumn throws a DbError.
 */
#include "dbadmin/version/VersionColumns.h"

#include "database/SchemaBuilder.h"
#include "database/SqliteTableRebuild.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

#include <QRegularExpression>

#include <algorithm>

namespace dbadmin {

using platform::ColumnType;

namespace {

database::ColumnDef fromCatalog(const platform::CatalogColumn& p)
{
    database::ColumnDef c;
    c.name = p.name;
    c.type = p.type;
    c.size = p.size;
    c.scale = p.scale;
    c.notNull = p.notNull;
    c.defaultSql = p.defaultSql;
    return c;
}

QString describeDef(const platform::Dialect& dialect, const database::ColumnDef& c, bool notNull)
{
    return c.name.toUpper() + QLatin1Char(' ') + dialect.columnType(c.type, c.size, c.scale) +
           (notNull ? QStringLiteral(" NOT NULL") : QStringLiteral(" NULL"));
}

} // namespace

// One first character plus up to 29 more gives the limit of 30. \A and \z are used because $ would
// also match before a trailing line break. The lowercase result matters later: alterColumn finds
// the column by exact comparison.
std::optional<QString> checkedName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("\\A[A-Za-z_][A-Za-z0-9_]{0,29}\\z"));
    if (!pattern.match(name).hasMatch() || !platform::Dialect::isSafeIdentifier(name))
        return std::nullopt;
    return name.toLower();
}

QString unsafeNameMessage(const QString& name)
{
    return QStringLiteral("A(z) „%1” név nem használható: csak betűt, számjegyet és aláhúzást tartalmazhat, "
                          "számjeggyel nem kezdődhet, és legfeljebb 30 karakter.")
        .arg(name);
}

// The error must be looked at before the column: after a bad type or default the name and other
// parts are already filled in. Several codes share one type, for example 48 and 56 both give
// Integer.
ColumnResult columnOf(const FileColumn& file)
{
    ColumnResult result;
    const std::optional<QString> name = checkedName(file.name);
    if (!name) {
        result.error = unsafeNameMessage(file.name);
        return result;
    }
    database::ColumnDef& c = result.column;
    c.name = *name;
    c.notNull = file.notNull;
    switch (file.typeCode) {
    case 48:
    case 56:
        c.type = ColumnType::Integer;
        break;
    case 127:
        c.type = ColumnType::BigInt;
        break;
    case 61:
        c.type = ColumnType::DateTime;
        break;
    case 40:
        c.type = ColumnType::Date;
        break;
    case 106:
    case 108:
        c.type = ColumnType::Decimal;
        c.size = file.length;
        c.scale = file.scale;
        break;
    case 167:
    case 175:
    case 231:
        c.type = ColumnType::Text;
        c.size = file.length;
        break;
    case 99:
        c.type = ColumnType::Text;
        break;
    case 165:
        c.type = ColumnType::Blob;
        break;
    default:
        result.error =
            QStringLiteral("A(z) %1 oszlop típusa (%2) ismeretlen.").arg(file.name).arg(file.typeCode);
        return result;
    }
    // The default becomes a literal of our own: a quoted text without quotes in it, or a number.
    static const QRegularExpression text(QStringLiteral("\\A\\('([^']*)'\\)\\z"));
    static const QRegularExpression number(QStringLiteral("\\A\\((-?[0-9]+(\\.[0-9]+)?)\\)\\z"));
    const QString d = file.defaultText.trimmed();
    if (d.isEmpty())
        return result;
    // ('abc') becomes 'abc' and (-1.5) becomes -1.5. A function call, a doubled pair of brackets
    // as in ((0)) or a text with a quote inside matches neither pattern and is refused.
    if (const QRegularExpressionMatch m = text.match(d); m.hasMatch())
        c.defaultSql = QLatin1Char('\'') + m.captured(1) + QLatin1Char('\'');
    else if (const QRegularExpressionMatch n = number.match(d); n.hasMatch())
        c.defaultSql = n.captured(1);
    else
        result.error = QStringLiteral("A(z) %1 oszlop alapértéke nem használható: %2").arg(file.name, d);
    return result;
}

// Not an exact inverse of columnOf, since codes that share a type come back as one: 48 returns as
// 56, 108 as 106, and 167 as 231. Text without a positive size becomes 99.
int typeCodeOf(const database::ColumnDef& column)
{
    switch (column.type) {
    case ColumnType::Integer:
        return 56;
    case ColumnType::BigInt:
        return 127;
    case ColumnType::Text:
        return column.size > 0 ? 231 : 99;
    case ColumnType::Decimal:
        return 106;
    case ColumnType::Date:
        return 40;
    case ColumnType::DateTime:
        return 61;
    case ColumnType::Blob:
        return 165;
    }
    return 231;
}

// A key column is described with the nullability it already has, because alterColumn never changes
// that. Otherwise the two texts would go on differing after each alteration. Defaults are not part
// of the text, and alterColumn leaves them alone too.
QString describe(const platform::Dialect& dialect, const database::ColumnDef& wanted,
                 const platform::CatalogColumn& present)
{
    return describeDef(dialect, wanted, present.keyPosition > 0 ? present.notNull : wanted.notNull);
}

QString describe(const platform::Dialect& dialect, const platform::CatalogColumn& present)
{
    return describeDef(dialect, fromCatalog(present), present.notNull);
}

void alterColumn(platform::Connection& connection, const database::SchemaBuilder& builder,
                 const QString& table, const QList<platform::CatalogColumn>& present,
                 const database::ColumnDef& wanted)
{
    const auto found = std::find_if(present.begin(), present.end(),
                                    [&](const platform::CatalogColumn& p) { return p.name == wanted.name; });
    if (found == present.end())
        throw platform::DbError(QStringLiteral("A(z) %1 táblának nincs %2 oszlopa.").arg(table, wanted.name));
    const QString quotedTable = platform::Dialect::quoteIdentifier(table);
    const QString quotedColumn = platform::Dialect::quoteIdentifier(wanted.name);
    const platform::Dialect& dialect = connection.dialect();
    if (dialect.altersColumnsInPlace()) {
        const QString type = dialect.columnType(wanted.type, wanted.size, wanted.scale);
        // The rendered SQL types are compared, not the fields, so definitions that come out as the
        // same type cause no statement.
        if (type != dialect.columnType(found->type, found->size, found->scale))
            connection.execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3")
                                   .arg(quotedTable, quotedColumn, type));
        if (found->keyPosition == 0 && found->notNull != wanted.notNull)
            connection.execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 %3 NOT NULL")
                                   .arg(quotedTable, quotedColumn,
                                        wanted.notNull ? QStringLiteral("SET") : QStringLiteral("DROP")));
        return;
    }
    // Without in-place changes the table is rebuilt from its full definition. All present columns
    // are carried over in their order, and only the wanted one gets a new type, size, scale and
    // nullability.
    database::TableDef rebuilt{table, {}, {}, {}};
    QList<const platform::CatalogColumn*> key;
    for (const platform::CatalogColumn& p : present) {
        if (!checkedName(p.name))
            throw platform::DbError(unsafeNameMessage(p.name));
        database::ColumnDef c = fromCatalog(p);
        if (p.name == wanted.name) {
            c.type = wanted.type;
            c.size = wanted.size;
            c.scale = wanted.scale;
            c.notNull = p.keyPosition > 0 ? p.notNull : wanted.notNull;
        }
        if (p.keyPosition > 0)
            key << &p;
        rebuilt.columns << c;
    }
    // Key order can differ from column order: columns a and b with key positions 2 and 1 must give
    // the primary key (b, a). The pointers refer into present, which stays unchanged here.
    std::sort(key.begin(), key.end(), [](auto a, auto b) { return a->keyPosition < b->keyPosition; });
    for (const platform::CatalogColumn* k : key)
        rebuilt.primaryKey << k->name;
    // Both counts run before the rebuild, so unsuitable data is reported with its number of rows
    // while the table is still untouched.
    if (wanted.type == ColumnType::Text && wanted.size > 0) {
        platform::Query tooLong(connection,
                                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NOT (%2)")
                                    .arg(quotedTable, database::SchemaBuilder::lengthCheck(wanted)));
        tooLong.open();
        if (const int count = tooLong.field(0).asInt(); count > 0)
            throw platform::DbError(
                QStringLiteral("A(z) %1 tábla %2 oszlopában %3 érték hosszabb %4 karakternél.")
                    .arg(table, wanted.name)
                    .arg(count)
                    .arg(wanted.size));
    }
    // Key columns are left out because they keep their present nullability.
    if (wanted.notNull && found->keyPosition == 0) {
        platform::Query nulls(
            connection,
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NULL").arg(quotedTable, quotedColumn));
        nulls.open();
        if (const int count = nulls.field(0).asInt(); count > 0)
            throw platform::DbError(
                QStringLiteral("A(z) %1 tábla %2 oszlopában %3 sor üres, nem lehet NOT NULL.")
                    .arg(table, wanted.name)
                    .arg(count));
    }
    database::rebuildSqliteTable(connection, builder, rebuilt);
}

} // namespace dbadmin
