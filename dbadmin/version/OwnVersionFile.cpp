/*
 * Turns a schema definition into the text of a version file, made of records marked with "$$" that
 * refer to each other by number. ownVersionFile() drives the work: a preparing script, then tables
 * with columns and plain indexes, then the data of each schema step, and at the end the keys,
 * other indexes and views. Writer numbers the records and cuts long scripts into parts, while the
 * helpers above it turn seed rows into INSERT statements that skip rows already there. The other
 * two functions convert between a schema version and its text.
 */
#include "dbadmin/version/OwnVersionFile.h"

#include "dbadmin/version/VersionColumns.h"

#include "database/SchemaBuilder.h"
#include "platform/data/Dialect.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <memory>
#include <stdexcept>

namespace dbadmin {

namespace {

using database::ColumnDef;
using database::TableDef;
using platform::ColumnType;

// ownSchemaVersion() spells this prefix out again in its pattern; the two must agree.
const QString OwnPrefix = QStringLiteral("120.08");
constexpr int ScriptLimit = 60000; // a script's text stays well below what the object tables hold

QString literal(const QVariant& value, const ColumnDef* column, platform::Engine engine)
{
    if (value.isNull() || !value.isValid())
        return QStringLiteral("NULL");
    const ColumnType type = column ? column->type : ColumnType::Text;
    // Doubles each quote inside the text: O'Neil becomes 'O''Neil'.
    const auto quoted = [](QString text) {
        return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    };
    switch (type) {
    case ColumnType::Integer:
    case ColumnType::BigInt:
    case ColumnType::Decimal: {
        bool ok = false;
        const QString text = value.toString().trimmed();
        // The conversion only tests the text. The text itself is returned, so a long decimal loses
        // no digits by way of a double.
        text.toDouble(&ok);
        if (!ok)
            throw std::logic_error("a seed value that is no number for a number column");
        return text;
    }
    case ColumnType::Date:
    case ColumnType::DateTime: {
        const QString text = value.typeId() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate)
                             : value.typeId() == QMetaType::QDateTime
                                 ? value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                 : value.toString();
        // Inside a derived table PostgreSQL takes a bare quoted literal for text and would refuse
        // it for a date column, so the type is given here.
        if (engine == platform::Engine::Postgres)
            return QStringLiteral("CAST(%1 AS %2)")
                .arg(quoted(text),
                     type == ColumnType::Date ? QStringLiteral("DATE") : QStringLiteral("TIMESTAMP(3)"));
        return quoted(text);
    }
    default:
        return quoted(value.toString());
    }
}

// The columns that say whether a seed row is there: the primary key, else those of the table's first
// index (a key looked up in upper case counts as its column); a table without either holds its seed
// rows as a whole, which go in only while it is empty.
QStringList seedKey(const TableDef& table, const QStringList& seeded)
{
    // A primary key is used without a look at the seeded columns, so seed rows must supply each of
    // its columns.
    if (!table.primaryKey.isEmpty())
        return table.primaryKey;
    if (!table.indexes.isEmpty()) {
        static const QRegularExpression upper(QStringLiteral("\\AUPPER\\((\\w+)\\)\\z"),
                                              QRegularExpression::CaseInsensitiveOption);
        QStringList key;
        for (const QString& c : table.indexes.first().columns) {
            const QRegularExpressionMatch m = upper.match(c);
            // UPPER(nev) gives nev, and "nev DESC" gives nev too, since only the part before the
            // first blank is kept.
            key << (m.hasMatch() ? m.captured(1) : c.section(QLatin1Char(' '), 0, 0));
        }
        // The key is compared with the derived table of seed rows, which has no column that the
        // seeds lack; an index on such a column cannot serve.
        bool allSeeded = true;
        for (const QString& k : key)
            allSeeded = allSeeded && seeded.contains(k, Qt::CaseInsensitive);
        if (allSeeded)
            return key;
    }
    return {};
}

// One statement per hundred rows: the rows as a derived table, inserted where their key is missing (a
// table without a key takes them while it is empty, in one statement).
QStringList seedStatements(const database::SeedRows& seeds, const TableDef& table,
                           const platform::Dialect& dialect)
{
    const QStringList key = seedKey(table, seeds.columns);
    // Without a key a second statement would find the table filled and add nothing, so one takes
    // all rows; with a key, 250 rows make statements of 100, 100 and 50.
    const qsizetype chunk = key.isEmpty() ? seeds.rows.size() : 100;
    QStringList match;
    // NULL = NULL is not true in SQL; without the second half a row with a null in its key would
    // count as missing at each run.
    for (const QString& k : key)
        match << QStringLiteral("(t.%1 = r.%1 OR (t.%1 IS NULL AND r.%1 IS NULL))").arg(k);
    const QString missing = QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM %1 t%2)")
                                .arg(seeds.table, match.isEmpty() ? QString()
                                                                  : QStringLiteral(" WHERE ") +
                                                                        match.join(QStringLiteral(" AND ")));
    QStringList picked;
    for (const QString& c : seeds.columns)
        picked << QStringLiteral("r.") + c;
    // For columns id and nev a statement reads INSERT INTO x (id, nev) SELECT r.id, r.nev FROM
    // (SELECT 1 AS id, 'A' AS nev UNION ALL ...) r WHERE NOT EXISTS (...).
    QStringList out;
    for (qsizetype from = 0; from < seeds.rows.size(); from += chunk) {
        QStringList selects;
        for (const QVariantList& row : seeds.rows.mid(from, chunk)) {
            QStringList values;
            for (int i = 0; i < seeds.columns.size(); ++i) {
                const ColumnDef* column = table.column(seeds.columns.at(i));
                // A row shorter than the column list gives an invalid value here, which becomes
                // NULL.
                QString v = literal(row.value(i), column, dialect.engine());
                // A null takes its column's type, so that the rows of a union agree on PostgreSQL.
                if (v == QLatin1String("NULL") && column)
                    v = QStringLiteral("CAST(NULL AS %1)")
                            .arg(dialect.columnType(column->type, column->size, column->scale));
                values << QStringLiteral("%1 AS %2").arg(v, seeds.columns.at(i));
            }
            selects << QStringLiteral("SELECT ") + values.join(QStringLiteral(", "));
        }
        out << QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM (%4) r%5")
                   .arg(seeds.table, seeds.columns.join(QStringLiteral(", ")),
                        picked.join(QStringLiteral(", ")), selects.join(QStringLiteral(" UNION ALL ")),
                        missing);
    }
    return out;
}

// An index record names its columns by record id, so only a non-unique index made of the table's
// own columns can be one; the rest become CREATE INDEX statements.
bool isPlainIndex(const database::IndexDef& index, const TableDef& table)
{
    if (index.unique)
        return false;
    for (const QString& c : index.columns) {
        if (!table.column(c))
            return false;
    }
    return true;
}

// Writes the records, each with an id of its own.
class Writer {
public:
    explicit Writer(const QString& header) { lines_ << header; }

    // One counter serves tables, columns, indexes and scripts, so an id is unique in the whole
    // file.
    qint64 nextId() { return ++id_; }
    void line(const QString& text) { lines_ << text; }

    // Script records of the kind, as many as the statements need; each statement ends with "$$".
    void scripts(QChar kind, const QString& name, int order, const QStringList& statements)
    {
        int part = 0;
        QStringList body;
        int size = 0;
        const auto flush = [&] {
            if (body.isEmpty())
                return;
            // With order 3 the parts are name, name_2, name_3, numbered 300, 301, 302; a script of
            // more than 100 parts would run into the numbers of order 4.
            const QString label = part == 0 ? name : QStringLiteral("%1_%2").arg(name).arg(part + 1);
            lines_ << QStringLiteral("$$%1$$%2$$%3$$%4$$$$$$")
                          .arg(kind)
                          .arg(nextId())
                          .arg(label.left(30))
                          .arg(order * 100 + part);
            lines_ << body;
            body.clear();
            size = 0;
            ++part;
        };
        for (const QString& statement : statements) {
            if (statement.contains(QLatin1String("$$")))
                throw std::logic_error("a statement of the schema holds the version file's mark");
            QStringList statementLines = statement.split(QLatin1Char('\n'));
            statementLines.last() += QStringLiteral("$$");
            for (const QString& l : statementLines) {
                // As the statement holds no mark of its own, this concerns the last line: a
                // statement that ends in a line break leaves it as a bare "$$", which looks like
                // the start of a record.
                if (l.startsWith(QLatin1String("$$")))
                    throw std::logic_error(
                        "a statement line of the schema begins with the version file's mark");
            }
            // Statements are never split: with 59000 characters gathered, one of 2000 starts a new
            // part, and one above the limit gets a part to itself.
            if (size + statement.size() > ScriptLimit)
                flush();
            body << statementLines;
            size += static_cast<int>(statement.size()) + 2;
        }
        flush();
    }

    VersionFile finish()
    {
        // The header line is repeated as the closing line, so this is called once, after the last
        // record.
        lines_ << lines_.first();
        return VersionFile(lines_);
    }

private:
    QStringList lines_;
    qint64 id_ = 0;
};

} // namespace

QString ownVersionText(int schemaVersion)
{
    // Version 7 gives "120.080007". Four digits are a minimum width, so a version above 9999 would
    // not be read back by ownSchemaVersion().
    return OwnPrefix + QStringLiteral("%1").arg(schemaVersion, 4, 10, QLatin1Char('0'));
}

std::optional<int> ownSchemaVersion(const QString& versionText)
{
    static const QRegularExpression pattern(QStringLiteral("\\A120\\.08([0-9]{4})\\z"));
    const QRegularExpressionMatch m = pattern.match(versionText);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

VersionFile ownVersionFile(const database::SchemaDefinition& schema, platform::Engine engine)
{
    const std::unique_ptr<platform::Dialect> dialect = platform::Dialect::create(engine);
    Writer file(QStringLiteral("$$V$$%1$$%2$$").arg(ownVersionText(schema.currentVersion()), schema.kind()));
    const QList<TableDef> tables = schema.tables();

    QList<database::ViewDef> views;
    for (const database::SchemaStep& step : schema.steps())
        views << step.views;
    QStringList before = dialect->databaseSetup();
    before << database::SchemaBuilder::versionTableStatement();
    // Views are dropped in reverse, so one built on an earlier view goes first. The last script
    // creates them again without IF NOT EXISTS and relies on this.
    for (auto it = views.crbegin(); it != views.crend(); ++it)
        before << QStringLiteral("DROP VIEW IF EXISTS %1").arg(it->name);
    file.scripts(QLatin1Char('E'), QStringLiteral("elokeszites"), 1, before);

    // Indexes of a table come with the table or with a later version.
    QHash<QString, QList<database::IndexDef>> indexesOf;
    for (const TableDef& table : tables)
        indexesOf[table.name.toLower()] << table.indexes;
    for (const database::SchemaStep& step : schema.steps()) {
        for (const database::IndexDef& index : step.indexes)
            indexesOf[index.table.toLower()] << index;
    }

    QStringList keys;
    for (const TableDef& table : tables) {
        const qint64 tableId = file.nextId();
        file.line(QStringLiteral("$$T$$%1$$%2$$").arg(tableId).arg(table.name));
        QHash<QString, qint64> columnIds;
        int position = 0;
        for (const ColumnDef& c : table.columns) {
            const qint64 id = file.nextId();
            columnIds.insert(c.name.toLower(), id);
            const int code = typeCodeOf(c);
            // A decimal without a size gets 18. Length is written for codes 231 and 106, scale for
            // 106; elsewhere the field stays empty but keeps its place.
            const int length = c.type == ColumnType::Decimal ? (c.size > 0 ? c.size : 18) : c.size;
            const bool hasLength = code == 231 || code == 106;
            QString name = c.name;
            name.remove(QLatin1Char('"'));
            // Column nev with id 5 in table 4, first in place, code 231, length 30, not null and
            // without a default becomes $$t$$5$$4$$1$$nev$$231$$30$$$$I$$$$.
            file.line(QStringLiteral("$$t$$%1$$%2$$%3$$%4$$%5$$%6$$%7$$%8$$%9$$")
                          .arg(id)
                          .arg(tableId)
                          .arg(++position)
                          .arg(name)
                          .arg(code)
                          .arg(hasLength ? QString::number(length) : QString())
                          .arg(code == 106 ? QString::number(c.scale) : QString())
                          .arg(c.notNull ? QStringLiteral("I") : QStringLiteral("N"))
                          .arg(c.defaultSql));
        }
        if (!table.primaryKey.isEmpty())
            keys << QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1_pkey ON %1 (%2)")
                        .arg(table.name, table.primaryKey.join(QStringLiteral(", ")));
        for (const database::IndexDef& index : indexesOf.value(table.name.toLower())) {
            if (!isPlainIndex(index, table)) {
                keys << QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                            .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), index.name,
                                 index.table, index.columns.join(QStringLiteral(", ")));
                continue;
            }
            const qint64 indexId = file.nextId();
            file.line(QStringLiteral("$$I$$%1$$%2$$%3$$").arg(indexId).arg(tableId).arg(index.name));
            int at = 0;
            for (const QString& c : index.columns)
                file.line(QStringLiteral("$$i$$%1$$%2$$%3$$%4$$")
                              .arg(file.nextId())
                              .arg(indexId)
                              .arg(columnIds.value(c.toLower()))
                              .arg(++at));
        }
    }

    for (const database::SchemaStep& step : schema.steps()) {
        // A step's own statements come before its seed rows, so the seeds can build on what they
        // did.
        QStringList data = step.statements;
        for (const database::SeedRows& seeds : step.seeds) {
            const TableDef* table = nullptr;
            for (const TableDef& t : tables) {
                if (t.name.compare(seeds.table, Qt::CaseInsensitive) == 0)
                    table = &t;
            }
            if (!table)
                throw std::logic_error("seed rows of a table the schema lacks");
            data << seedStatements(seeds, *table, *dialect);
        }
        file.scripts(QLatin1Char('U'), QStringLiteral("adatok_%1").arg(step.version, 3, 10, QLatin1Char('0')),
                     step.version, data);
    }
    // Keys come first, then views in step order, so a view can use one from before it. Order 9999
    // numbers the script from 999900.
    QStringList last = keys;
    for (const database::ViewDef& view : views)
        last << QStringLiteral("CREATE VIEW %1 AS %2").arg(view.name, view.select);
    file.scripts(QLatin1Char('U'), QStringLiteral("kulcsok_nezetek"), 9999, last);
    return file.finish();
}

} // namespace dbadmin
