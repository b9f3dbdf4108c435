/*
 * Supplies the SQL that differs between SQLite and PostgreSQL, so that callers can work through
 * one interface. The factory at the end picks the implementation for an engine, and the shared
 * code maps column types, adapts SQL text and quotes or checks identifiers. Matching catalogue
 * queries return the same column names in both implementations, so a column added or renamed in
 * one must be changed in the other. The queries for a single table expect its name bound as :table
 * and lower it themselves.
 */
#include "platform/data/Dialect.h"

#include <QRegularExpression>
#include <QStringList>

namespace platform {

namespace {

class SqliteDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::Sqlite; }

    QString bigIntType() const override { return QStringLiteral("INTEGER"); }
    QString dateTimeType() const override { return QStringLiteral("DATETIME"); }
    QString blobType() const override { return QStringLiteral("BLOB"); }

    // Takes the write lock at the start. A plain BEGIN takes it at the first write, where a
    // transaction that has already read can fail because another connection wrote in between.
    QString beginTransaction() const override { return QStringLiteral("BEGIN IMMEDIATE"); }

    QString columnCountQuery() const override
    {
        // An unknown table gives a count of 0, not an error.
        return QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(lower(:table))");
    }

    QString columnNamesQuery() const override
    {
        return QStringLiteral("SELECT name FROM pragma_table_info(lower(:table)) ORDER BY cid");
    }

    QString tableExistsQuery() const override
    {
        return QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND lower(name) = lower(:table)");
    }

    QString tableNamesQuery() const override
    {
        // The underscore is escaped because LIKE takes it as any one character. Only SQLite's own
        // tables, such as sqlite_sequence, are left out, and a table named "sqlitex" stays in.
        return QStringLiteral("SELECT lower(name) AS name FROM sqlite_master WHERE type = 'table' "
                              "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY lower(name)");
    }

    QString viewNamesQuery() const override
    {
        return QStringLiteral("SELECT lower(name) AS name FROM sqlite_master WHERE type = 'view' "
                              "ORDER BY lower(name)");
    }

    QString columnsQuery() const override
    {
        // Size and scale are NULL because SQLite reports the declared type as one text, such as
        // VARCHAR(20). pk is the column's place in the primary key counted from 1, or 0 outside
        // it.
        return QStringLiteral("SELECT name, type, NULL AS size, NULL AS scale, \"notnull\" AS \"notnull\", "
                              "dflt_value AS deflt, pk FROM pragma_table_info(lower(:table)) ORDER BY cid");
    }

    QString indexColumnsQuery() const override
    {
        return QStringLiteral(
            "SELECT lower(il.name) AS name, lower(m.name) AS tbl, lower(ii.name) AS col, ii.seqno AS pos, "
            "il.\"unique\" AS uniq, CASE WHEN il.origin = 'pk' THEN 1 ELSE 0 END AS prim "
            "FROM sqlite_master m, pragma_index_list(m.name) il, pragma_index_info(il.name) ii "
            "WHERE m.type = 'table' ORDER BY lower(il.name), ii.seqno");
    }

    QString databaseSizeQuery() const override
    {
        // Pages times bytes per page, free pages included: 1000 pages of 4096 bytes give 4096000.
        return QStringLiteral("SELECT page_count * page_size AS size "
                              "FROM pragma_page_count(), pragma_page_size()");
    }

    QString addDays(const QString& dateExpr, const QString& daysExpr) const override
    {
        // The days stand in parentheses because || binds tighter than + in SQLite: for "n + 1"
        // only the 1 would be joined to ' days'. With '2024-01-30' and 3 the result is
        // '2024-02-02'. Both texts go into one arg() call, so a %2 inside the date expression is
        // not replaced.
        return QStringLiteral("date(%1, (%2) || ' days')").arg(dateExpr, daysExpr);
    }

    bool altersColumnsInPlace() const override { return false; }
    bool keepsProcedures() const override { return false; }

    QStringList databaseSetup() const override
    {
        // Collations are registered on every connection; see HungarianCollator.
        return {};
    }
};

// Reads the information schema where it suffices and the pg_ catalogues for indexes and size. The
// table queries are limited to current_schema(), so tables of the same name in other schemas do
// not mix in.
class PostgresDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::Postgres; }

    QString bigIntType() const override { return QStringLiteral("BIGINT"); }
    QString dateTimeType() const override { return QStringLiteral("TIMESTAMP(3)"); }
    QString blobType() const override { return QStringLiteral("BYTEA"); }

    QString beginTransaction() const override { return QStringLiteral("BEGIN"); }

    QString columnCountQuery() const override
    {
        // PostgreSQL folds unquoted names to lower case, which is why the bound name is lowered. A
        // table created with capitals in a quoted name is not found.
        return QStringLiteral("SELECT COUNT(*) FROM information_schema.columns "
                              "WHERE table_schema = current_schema() AND table_name = lower(:table)");
    }

    QString columnNamesQuery() const override
    {
        return QStringLiteral("SELECT column_name AS name FROM information_schema.columns "
                              "WHERE table_schema = current_schema() AND table_name = lower(:table) "
                              "ORDER BY ordinal_position");
    }

    QString tableExistsQuery() const override
    {
        return QStringLiteral("SELECT table_name FROM information_schema.tables "
                              "WHERE table_schema = current_schema() AND table_name = lower(:table)");
    }

    QString tableNamesQuery() const override
    {
        return QStringLiteral("SELECT table_name AS name FROM information_schema.tables "
                              "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE' "
                              "ORDER BY table_name");
    }

    QString viewNamesQuery() const override
    {
        return QStringLiteral("SELECT table_name AS name FROM information_schema.views "
                              "WHERE table_schema = current_schema() ORDER BY table_name");
    }

    QString columnsQuery() const override
    {
        // size is the length of a text column or the precision of a number, so NUMERIC(18,2) gives
        // size 18 and scale 2. The inner query finds the column's place in the primary key, and
        // COALESCE turns a column outside it into 0, as SQLite reports it.
        return QStringLiteral(
            "SELECT c.column_name AS name, c.data_type AS type, "
            "COALESCE(c.character_maximum_length, c.numeric_precision) AS size, c.numeric_scale AS scale, "
            "CASE WHEN c.is_nullable = 'NO' THEN 1 ELSE 0 END AS \"notnull\", c.column_default AS deflt, "
            "COALESCE((SELECT k.ordinal_position FROM information_schema.table_constraints t "
            "JOIN information_schema.key_column_usage k ON k.constraint_name = t.constraint_name "
            "AND k.table_schema = t.table_schema AND k.table_name = t.table_name "
            "WHERE t.constraint_type = 'PRIMARY KEY' AND t.table_schema = c.table_schema "
            "AND t.table_name = c.table_name AND k.column_name = c.column_name), 0) AS pk "
            "FROM information_schema.columns c "
            "WHERE c.table_schema = current_schema() AND c.table_name = lower(:table) "
            "ORDER BY c.ordinal_position");
    }

    QString indexColumnsQuery() const override
    {
        // indkey holds the column numbers of an index in order; unnest makes one row of each, and
        // WITH ORDINALITY numbers them from 1. An indexed expression has column number 0 and
        // matches no attribute, so the LEFT JOIN keeps its row with an empty col.
        return QStringLiteral(
            "SELECT i.relname AS name, t.relname AS tbl, a.attname AS col, k.n AS pos, "
            "CASE WHEN x.indisunique THEN 1 ELSE 0 END AS uniq, "
            "CASE WHEN x.indisprimary THEN 1 ELSE 0 END AS prim "
            "FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_class t ON t.oid = x.indrelid "
            "JOIN pg_namespace s ON s.oid = t.relnamespace "
            "CROSS JOIN LATERAL unnest(x.indkey::int2[]) WITH ORDINALITY AS k(attnum, n) "
            "LEFT JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = k.attnum "
            "WHERE s.nspname = current_schema() ORDER BY i.relname, k.n");
    }

    QString databaseSizeQuery() const override
    {
        return QStringLiteral("SELECT pg_database_size(current_database()) AS size");
    }

    QString addDays(const QString& dateExpr, const QString& daysExpr) const override
    {
        // A date plus an integer is a date in PostgreSQL. The casts make this hold for timestamps
        // and for values passed as text.
        return QStringLiteral("(CAST(%1 AS DATE) + CAST(%2 AS INTEGER))").arg(dateExpr, daysExpr);
    }

    bool altersColumnsInPlace() const override { return true; }
    bool keepsProcedures() const override { return true; }

    QStringList databaseSetup() const override
    {
        // hu: the Hungarian alphabet; hu_ci_ai: equality that ignores case and every accent.
        return {
            QStringLiteral("CREATE COLLATION IF NOT EXISTS hu (provider = icu, locale = 'hu-HU')"),
            QStringLiteral("CREATE COLLATION IF NOT EXISTS hu_ci_ai (provider = icu, "
                           "locale = 'und-u-ks-level1', deterministic = false)"),
        };
    }
};

} // namespace

// size is a length for text and a precision for decimals; 0 or less means none was given. Text
// then becomes TEXT, and a decimal gets precision 18, so size 0 with scale 2 gives NUMERIC(18,2).
// Other types ignore both numbers.
QString Dialect::columnType(ColumnType type, int size, int scale) const
{
    switch (type) {
    case ColumnType::Integer:
        return QStringLiteral("INTEGER");
    case ColumnType::BigInt:
        return bigIntType();
    case ColumnType::Text:
        return size > 0 ? QStringLiteral("VARCHAR(%1)").arg(size) : QStringLiteral("TEXT");
    case ColumnType::Decimal:
        return QStringLiteral("NUMERIC(%1,%2)").arg(size > 0 ? size : 18).arg(scale);
    case ColumnType::Date:
        return QStringLiteral("DATE");
    case ColumnType::DateTime:
        return dateTimeType();
    case ColumnType::Blob:
        return blobType();
    }
    // Reached only by a value outside the enumeration. With no default in the switch, compilers
    // can warn about a new type that has no case.
    return QStringLiteral("TEXT");
}

// Copies the text character by character while tracking whether it is inside a literal or a quoted
// identifier. Only the prefix is dropped: "x = N'a'" becomes "x = 'a'".
QString Dialect::adaptSql(const QString& sql) const
{
    // Drop the N of N'...' outside of literals and identifiers.
    if (!sql.contains(QLatin1String("N'"), Qt::CaseInsensitive))
        return sql;
    QString out;
    out.reserve(sql.size());
    bool inLiteral = false;
    bool inIdentifier = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (inLiteral) {
            out += c;
            // In 'it''s' the second quote ends the literal and the third starts it again, so
            // nothing between them can be mistaken for a prefix.
            if (c == QLatin1Char('\''))
                inLiteral = false; // a doubled quote re-enters at once below
            continue;
        }
        if (inIdentifier) {
            out += c;
            if (c == QLatin1Char('"'))
                inIdentifier = false;
            continue;
        }
        if (c == QLatin1Char('\'')) {
            inLiteral = true;
            out += c;
            continue;
        }
        if (c == QLatin1Char('"')) {
            inIdentifier = true;
            out += c;
            continue;
        }
        if ((c == QLatin1Char('N') || c == QLatin1Char('n')) && i + 1 < sql.size() &&
            sql.at(i + 1) == QLatin1Char('\'')) {
            const QChar prev = i > 0 ? sql.at(i - 1) : QLatin1Char(' ');
            // After a letter, digit or underscore the N is the end of a longer word and stays.
            if (!prev.isLetterOrNumber() && prev != QLatin1Char('_'))
                continue; // skip the N
        }
        out += c;
    }
    return out;
}

// Doubles inner quotes, so a"b becomes "a""b". Quoting also keeps capitals, which PostgreSQL would
// otherwise fold to lower case.
QString Dialect::quoteIdentifier(const QString& name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Accepts 1 to 63 ASCII characters, the first a letter or underscore; 63 is PostgreSQL's usual
// limit for a name. Dots, slashes, spaces and quotes are refused. A hyphen is allowed, so the name
// must still be quoted in SQL.
bool Dialect::isSafeIdentifier(const QString& name)
{
    // \A and \z: "$" would also match before a final line feed ("ZRK_Demo\n").
    static const QRegularExpression pattern(QStringLiteral("\\A[A-Za-z_][A-Za-z0-9_\\-]{0,62}\\z"));
    return pattern.match(name).hasMatch();
}

// The caller owns the result. Every engine other than PostgreSQL gets the SQLite dialect, so a new
// engine needs its own branch here.
std::unique_ptr<Dialect> Dialect::create(Engine engine)
{
    if (engine == Engine::Postgres)
        return std::make_unique<PostgresDialect>();
    return std::make_unique<SqliteDialect>();
}

} // namespace platform
