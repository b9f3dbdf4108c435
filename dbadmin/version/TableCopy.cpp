/*
 * Carries table rows out of a database, either as an SQL script in a text file or straight into
 * another database. Both ways describe a table through copyColumns and select its columns in that
 * same order, so value i of a row belongs to column i. For a script, write calls lines, which
 * checks the affix, the table and the filter before it reads any row, and then fileBytes. For a
 * direct copy, copy checks every target name and then calls copyTable once per table. Refusals
 * come back as Hungarian text, and empty text means success.
 */
#include "dbadmin/version/TableCopy.h"

#include "dbadmin/version/VersionColumns.h"

#include "core/text/SqlLiteral.h"
#include "database/SchemaModel.h"
#include "platform/data/Catalog.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/text/CodePage.h"
#include "platform/text/ConditionScanner.h"
#include "platform/text/OutputPath.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

using platform::ColumnType;
using platform::Query;

namespace dbadmin {

namespace {

// The one quoting rule for every name in the SQL that runs here, on the source and on the target
// alike. The script's own lines carry their names unquoted.
QString quoted(const QString& name)
{
    return platform::Dialect::quoteIdentifier(name);
}

// The order of the list is what ties a fetched row to its columns: SELECT and INSERT both use it,
// and values are then taken by position.
QString columnList(const QList<CopyColumn>& columns)
{
    QStringList names;
    for (const CopyColumn& column : columns)
        names.append(quoted(column.name));
    return names.join(QLatin1Char(','));
}

// The script's type text of a column; none for the types beyond the eight a script names.
QString scriptType(const CopyColumn& column)
{
    // The number chooses the word, and size and scale fill it in: 106 with size 10 and scale 2
    // gives "Decimal(10,2)", 167 with size 30 gives "Varchar(30)".
    switch (column.typeCode()) {
    case 48:
        return QStringLiteral("TinyInt");
    case 56:
        return QStringLiteral("Int");
    case 61:
        return QStringLiteral("DateTime");
    case 106:
        return QStringLiteral("Decimal(%1,%2)").arg(column.size).arg(column.scale);
    case 108:
        return QStringLiteral("Numeric(%1,%2)").arg(column.size).arg(column.scale);
    case 167:
        return QStringLiteral("Varchar(%1)").arg(column.size);
    case 175:
        return QStringLiteral("Char(%1)").arg(column.size);
    case 231:
        return QStringLiteral("Nvarchar(%1)").arg(column.size);
    default:
        // Empty text tells createLines to write the column's name alone.
        return {};
    }
}

// A decimal's text with a point and without the zeros after its last digit.
QString decimalText(const QVariant& value)
{
    QString text = value.toString().trimmed();
    // A comma is taken for the decimal sign and turned into a point, since a comma would split the
    // value in two inside the insert's list.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    // Zeros may go only after a point: "12,500" becomes "12.5", while "100" has no point and stays
    // whole. Text with an exponent is left alone, because its last zeros belong to the exponent.
    if (text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        // When every decimal was a zero the point is left at the end: "5.00" shrinks to "5." and
        // then to "5".
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

} // namespace

int CopyColumn::typeCode() const
{
    // The numbering belongs to typeCodeOf, which works on a schema column, so the catalogue's
    // description is put into one. Fields of the definition not set here keep their defaults.
    database::ColumnDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    def.scale = scale;
    return typeCodeOf(def);
}

QStringList copyTables(platform::Connection& connection, const QString& prefix)
{
    QStringList tables;
    for (const QString& table : platform::Catalog(connection).tables()) {
        // An empty prefix begins every name, so the default argument filters nothing out.
        if (table.startsWith(prefix, Qt::CaseInsensitive))
            tables.append(table);
    }
    return tables;
}

QList<CopyColumn> copyColumns(platform::Connection& connection, const QString& table)
{
    QList<CopyColumn> columns;
    for (const platform::CatalogColumn& c : platform::Catalog(connection).columns(table))
        columns.append(CopyColumn{c.name, c.type, c.size, c.scale});
    return columns;
}

QString TableAffix::apply(const QString& table) const
{
    if (text.isEmpty())
        return table;
    // With the text "uj" the table "cikk" becomes "uj_cikk" before and "cikk_uj" after. The
    // underscore is added here, so it does not count towards the affix's length.
    return before ? text + QLatin1Char('_') + table : table + QLatin1Char('_') + text;
}

QString TableAffix::problem() const
{
    // Zero characters match too, so having no affix is allowed. \A and \z hold the pattern to the
    // whole text, where $ would also accept a line break at the end. The affix goes unquoted into
    // the script's statements, so this check must come before apply.
    static const QRegularExpression pattern(QStringLiteral("\\A[A-Za-z0-9_]{0,5}\\z"));
    if (!pattern.match(text).hasMatch())
        return QStringLiteral("Az előtag vagy utótag legfeljebb 5 betű, számjegy vagy \"_\" lehet !");
    return {};
}

// Reads one comparison per turn of the loop and builds the condition and its bindings side by
// side. For number column kod and text column nev, "where kod >= 5 and nev = 'A'" gives the quoted
// names with ">= :w0" and "= :w1", bound to 5 and "A". Blank text gives an empty filter, which is
// valid and selects every row.
RowFilter RowFilter::parse(const QString& text, const QList<CopyColumn>& columns)
{
    RowFilter filter;
    if (text.trimmed().isEmpty())
        return filter;
    // A refusal is built as a new filter, so no half-made condition or binding reaches the caller
    // with it.
    const auto refuse = [&filter](const QString& reason) {
        RowFilter refused;
        refused.refusal = QStringLiteral("A szűrés nem alkalmazható: ") + reason;
        return refused;
    };
    platform::ConditionScanner scan(text);
    QStringList parts;
    QString name = scan.word();
    if (name.compare(QLatin1String("where"), Qt::CaseInsensitive) == 0)
        name = scan.word();
    while (true) {
        // Also reached when "and" is the last word, because the next name is then empty.
        if (name.isEmpty())
            return refuse(QStringLiteral("oszlopnév hiányzik."));
        // The name must be one of the table's columns, and the condition later uses the
        // catalogue's spelling of it, not the typed one.
        const auto column = std::find_if(columns.begin(), columns.end(), [&name](const CopyColumn& c) {
            return c.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (column == columns.end())
            return refuse(QStringLiteral("a táblának nincs \"%1\" oszlopa.").arg(name));
        QString op = scan.op();
        if (op == QLatin1String("!="))
            op = QStringLiteral("<>");
        if (op.isEmpty())
            return refuse(QStringLiteral("a(z) \"%1\" oszlop után összehasonlító jel kell.").arg(name));
        QVariant value;
        if (column->type == ColumnType::Integer || column->type == ColumnType::BigInt ||
            column->type == ColumnType::Decimal) {
            bool ok = false;
            const QString number = scan.numberText(true);
            const double d = number.toDouble(&ok);
            const bool whole = column->type != ColumnType::Decimal;
            // A whole-number column refuses any value with a point, so both "5.5" and "5.0" are
            // turned down.
            if (!ok || (whole && number.contains(QLatin1Char('.'))))
                return refuse(QStringLiteral("a(z) \"%1\" oszlop számmal hasonlítható.").arg(name));
            // Whole numbers are converted again from their text, since a double cannot hold every
            // 64-bit integer exactly.
            value = whole ? QVariant(number.toLongLong()) : QVariant(d);
        } else {
            const std::optional<QString> quotedValue = scan.quoted();
            if (!quotedValue)
                return refuse(
                    QStringLiteral("a(z) \"%1\" oszlop aposztrófok közti értékkel hasonlítható.").arg(name));
            value = *quotedValue;
            if (column->type == ColumnType::Date || column->type == ColumnType::DateTime) {
                // Both "2024.03.05" and "2024-03-05" are read as the same day. The value is bound
                // as a date, so the comparison does not depend on the database's own date format.
                QDate date = QDate::fromString(*quotedValue, QStringLiteral("yyyy.MM.dd"));
                if (!date.isValid())
                    date = QDate::fromString(*quotedValue, QStringLiteral("yyyy-MM-dd"));
                if (!date.isValid())
                    return refuse(
                        QStringLiteral("a(z) \"%1\" oszlop dátummal (éééé.hh.nn) hasonlítható.").arg(name));
                value = date;
            }
        }
        // The number is the count of bindings before this one is added, so the names run w0, w1
        // and so on without gaps. The same name goes into the condition and the binding.
        const QString parameter = QStringLiteral("w%1").arg(filter.bindings.size());
        parts.append(quoted(column->name) + QLatin1Char(' ') + op + QStringLiteral(" :") + parameter);
        filter.bindings.append({parameter, value});
        // The loop ends well only here, after a complete comparison. Anything that follows must
        // begin with "and", so trailing text is refused and not ignored.
        if (scan.atEnd())
            break;
        if (scan.word().compare(QLatin1String("and"), Qt::CaseInsensitive) != 0)
            return refuse(QStringLiteral("a feltételeket csak \"and\" kapcsolhatja össze."));
        name = scan.word();
    }
    // The leading space lets callers append the condition straight after the table name.
    filter.sql = QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    return filter;
}

QStringList TableScript::createLines(const QList<CopyColumn>& columns, const QString& targetName)
{
    QStringList lines{QStringLiteral("create table ") + targetName + QStringLiteral(" (")};
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString type = scriptType(columns.at(i));
        // The comma stands at the start of each line but the first, for example "kod Int" and then
        // ",nev Varchar(30)".
        lines.append((i > 0 ? QStringLiteral(",") : QString()) + columns.at(i).name +
                     (type.isEmpty() ? QString() : QLatin1Char(' ') + type));
    }
    lines.append(QStringLiteral(");"));
    return lines;
}

// Turns a value into script text by the column's type: dates and texts in quotes, numbers bare.
// Null, blank text and invalid dates give empty text, on which lines leaves the column out of the
// insert.
QString TableScript::valueText(const CopyColumn& column, const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (column.type) {
    case ColumnType::DateTime: {
        const QDateTime at = platform::variantToDateTime(value);
        return at.isValid() ? QLatin1Char('\'') + at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                                  QLatin1Char('\'')
                            : QString();
    }
    case ColumnType::Date: {
        const QDateTime at = platform::variantToDateTime(value);
        return at.isValid()
                   ? QLatin1Char('\'') + at.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'')
                   : QString();
    }
    case ColumnType::Decimal:
        return decimalText(value);
    case ColumnType::Text: {
        const QString text = value.toString();
        // Trimming only decides whether the text is blank. A text that is written keeps its
        // leading and trailing spaces.
        return text.trimmed().isEmpty() ? QString() : QuoteSqlTextUntrimmed(text);
    }
    default: {
        const QString text = value.toString();
        return text.trimmed().isEmpty() ? QString() : text;
    }
    }
}

QByteArray TableScript::fileBytes(const QStringList& lines)
{
    QByteArray bytes;
    // Every line gets its line end, the last one too, and an empty string in the list becomes a
    // blank line between statements.
    for (const QString& line : lines)
        bytes += CodePage::windows1250().encode(line) + "\r\n";
    return bytes;
}

// Builds the whole script in memory. The affix, table and filter are checked before the first line
// is added, so those refusals return no lines.
TableScript::Result TableScript::lines(const QString& table, const Options& options,
                                       const QString& filter) const
{
    Result result;
    const QString affixProblem = options.affix.problem();
    if (!affixProblem.isEmpty()) {
        result.error = affixProblem;
        return result;
    }
    const QList<CopyColumn> columns = copyColumns(source_, table);
    if (columns.isEmpty()) {
        result.error = QStringLiteral("A(z) %1 tábla nem található !").arg(table);
        return result;
    }
    const RowFilter rowFilter = RowFilter::parse(filter, columns);
    if (!rowFilter.ok()) {
        result.error = rowFilter.refusal;
        return result;
    }
    const QString target = options.affix.apply(table);
    if (options.create)
        result.lines << createLines(columns, target) << QString();
    // The delete has no condition: it empties the target table even when the filter limits which
    // rows are inserted afterwards.
    if (options.remove)
        result.lines << QStringLiteral("delete from ") + target + QLatin1Char(';') << QString();

    Query rows(source_, QStringLiteral("SELECT ") + columnList(columns) + QStringLiteral(" FROM ") +
                            quoted(table) + rowFilter.sql);
    for (const auto& [name, value] : rowFilter.bindings)
        rows.bind(name, value);
    try {
        rows.open();
    } catch (const platform::DbError& error) {
        // The create and delete lines may be in the result by now. They are dropped so that an
        // error never comes with part of a script.
        result.lines.clear();
        result.error = QStringLiteral("A(z) %1 tábla szűrését az adatbázis nem fogadta el: %2")
                           .arg(table, error.message());
        return result;
    }
    for (const QVariantList& row : rows.rows()) {
        QStringList names;
        QStringList values;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const QString text = valueText(columns.at(i), row.at(i));
            if (text.isEmpty())
                continue;
            // Name and value are added together or not at all, which keeps the two lists of the
            // insert in step. For values 5, null and 'A' only the first and third columns are
            // named.
            names.append(columns.at(i).name);
            values.append(text);
        }
        result.lines << QStringLiteral("insert into ") + target + QLatin1Char('(') +
                            names.join(QLatin1Char(',')) + QLatin1Char(')')
                     << QStringLiteral(" values (") + values.join(QLatin1Char(',')) + QStringLiteral(");")
                     << QString();
    }
    return result;
}

QString TableScript::write(const QString& folder, const QString& table, const Options& options,
                           const QString& filter) const
{
    const platform::OutputPath::Result path =
        platform::OutputPath::inFolder(folder, table + QStringLiteral(".txt"));
    if (!path.ok())
        return path.error;
    const Result script = lines(table, options, filter);
    if (!script.ok())
        return script.error;
    // The text goes to a temporary file that replaces the old one only at commit, so a failed
    // write leaves an earlier script of that name as it was.
    QSaveFile file(path.path);
    if (!file.open(QIODevice::WriteOnly) || file.write(fileBytes(script.lines)) < 0 || !file.commit())
        return QStringLiteral("A(z) %1 fájl nem írható !").arg(QDir::toNativeSeparators(path.path));
    return {};
}

QString TableCopier::copy(const QStringList& tables, const TableAffix& affix) const
{
    const QString affixProblem = affix.problem();
    if (!affixProblem.isEmpty())
        return affixProblem;
    QStringList ordered = tables;
    // Sorting fixes the order of copying, and with it which existing table is reported first,
    // whatever order the caller passed.
    ordered.sort(Qt::CaseInsensitive);
    const platform::Catalog targetCatalog(target_);
    // The program keeps its tables' names in lower case on both engines.
    const auto targetName = [&affix](const QString& table) { return affix.apply(table).toLower(); };
    // All names are checked before the first table is created. A check inside the copying loop
    // would find a clash only after earlier tables were already copied.
    for (const QString& table : ordered) {
        if (targetCatalog.hasTable(targetName(table)))
            return QStringLiteral("A(z) ") + targetName(table) + QStringLiteral(" tábla már létezik !");
    }
    try {
        // Each table commits by itself, so when one fails those copied before it remain in the
        // target and those after it are not tried.
        for (const QString& table : ordered)
            copyTable(table, targetName(table));
    } catch (const platform::DbError& error) {
        return error.message();
    }
    return {};
}

// Creates the target from the columns' names, types, sizes and scales alone; keys, indexes and
// defaults are not carried over. A missing source table is thrown as a DbError, so copy reports it
// the same way as a database failure.
void TableCopier::copyTable(const QString& table, const QString& targetName) const
{
    const QList<CopyColumn> columns = copyColumns(source_, table);
    if (columns.isEmpty())
        throw platform::DbError(QStringLiteral("A(z) %1 tábla nem található !").arg(table));
    QStringList definitions;
    QStringList parameters;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const CopyColumn& c = columns.at(i);
        definitions.append(quoted(c.name) + QLatin1Char(' ') +
                           target_.dialect().columnType(c.type, c.size, c.scale));
        // Parameters are named by position, x0, x1 and so on, so a column name need not be usable
        // as a parameter name.
        parameters.append(QStringLiteral(":x%1").arg(i));
    }
    Query rows(source_,
               QStringLiteral("SELECT ") + columnList(columns) + QStringLiteral(" FROM ") + quoted(table));
    // The source is opened before the target is touched, so a select that fails creates no table.
    rows.open();

    platform::TransactionGuard transaction(target_);
    target_.execute(QStringLiteral("CREATE TABLE ") + quoted(targetName) + QStringLiteral(" (") +
                    definitions.join(QLatin1Char(',')) + QLatin1Char(')'));
    Query insert(target_, QStringLiteral("INSERT INTO ") + quoted(targetName) + QStringLiteral(" (") +
                              columnList(columns) + QStringLiteral(") VALUES (") +
                              parameters.join(QLatin1Char(',')) + QLatin1Char(')'));
    for (const QVariantList& row : rows.rows()) {
        // One prepared insert serves all rows, so the previous row's values are cleared before the
        // next are bound.
        insert.clearBindings();
        for (qsizetype i = 0; i < columns.size(); ++i)
            insert.bind(QStringLiteral("x%1").arg(i), row.at(i));
        insert.execSql();
    }
    transaction.commit();
}

} // namespace dbadmin
