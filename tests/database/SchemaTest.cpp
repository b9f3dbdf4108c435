#include "database/SchemaBuilder.h"
#include "database/SchemaModel.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "tests/support/SessionFixture.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <atomic>
#include <thread>

using namespace database;
using platform::Connection;
using platform::Query;

namespace {

bool isSqlite(Connection& c)
{
    return c.engine() == platform::Engine::Sqlite;
}

QStringList columnValues(Query& q)
{
    QStringList values;
    for (q.first(); !q.eof(); q.next())
        values << q.field(0).asString();
    return values;
}

// The DDL of a SQLite table from its column list on (a rename rewrites only the name before it).
QString sqliteTableSql(Connection& c, const QString& table)
{
    Query q(c,
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(:t)"));
    q.bind(QStringLiteral("t"), table);
    q.open();
    const QString sql = q.field(0).asString();
    return sql.mid(sql.indexOf(QLatin1Char('(')));
}

// Every table with its columns in order and its indexes, as the engine's catalog reports them; on
// SQLite the table's DDL as well (its length checks).
QStringList catalog(Connection& c, const SchemaDefinition& schema)
{
    QStringList out;
    for (const TableDef& t : schema.tables()) {
        Query columns(c, c.dialect().columnNamesQuery());
        columns.bind(QStringLiteral("table"), t.name);
        columns.open();
        Query indexes(
            c, isSqlite(c) ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' "
                                            "AND lower(tbl_name) = lower(:t) ORDER BY name")
                           : QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = "
                                            "current_schema() AND tablename = lower(:t) ORDER BY indexname"));
        indexes.bind(QStringLiteral("t"), t.name);
        indexes.open();
        out << t.name + QLatin1Char(':') + columnValues(columns).join(QLatin1Char(',')).toLower() +
                   QStringLiteral(" indexes ") + columnValues(indexes).join(QLatin1Char(','));
        if (isSqlite(c))
            out << sqliteTableSql(c, t.name);
    }
    return out;
}

// A value of the column's type at its limits: a text as wide as its column, with accents, and
// distinct per row also without regard to case and accents (unique names); amounts with their
// decimals, big integers, dates, times with milliseconds.
QVariant sampleValue(const ColumnDef& column, int row, int index)
{
    switch (column.type) {
    case platform::ColumnType::Integer:
        return row * 1000 + index + 1;
    case platform::ColumnType::BigInt:
        return qint64(5000000000) + row * 1000 + index;
    case platform::ColumnType::Decimal:
        return column.scale > 0 ? row + 1.25 : row + 1.0;
    case platform::ColumnType::Date:
        return QDate(2024, 2, 29).addDays(row);
    case platform::ColumnType::DateTime:
        return QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58, 125)).addSecs(row);
    case platform::ColumnType::Text: {
        const int width = column.size > 0 ? column.size : 300;
        return QString(QStringLiteral("AEIOU").at(row)) + QString(width - 1, QChar(0x0151)); // ő
    }
    case platform::ColumnType::Blob:
        return QByteArray(8, char(row));
    }
    return {};
}

void fillTables(Connection& c, const QList<TableDef>& tables, int rows)
{
    for (const TableDef& t : tables) {
        QStringList names;
        QStringList placeholders;
        for (int i = 0; i < t.columns.size(); ++i) {
            names << t.columns.at(i).name;
            placeholders << QStringLiteral(":p%1").arg(i);
        }
        Query insert(
            c, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(t.name, names.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))));
        for (int row = 0; row < rows; ++row) {
            for (int i = 0; i < t.columns.size(); ++i)
                insert.bind(QStringLiteral("p%1").arg(i), sampleValue(t.columns.at(i), row, i));
            insert.execSql();
        }
    }
}

// The rows of a table in the given columns, each as one text, sorted.
QStringList rowsOf(Connection& c, const TableDef& t)
{
    QStringList names;
    for (const ColumnDef& column : t.columns)
        names << column.name;
    Query q(c, QStringLiteral("SELECT %1 FROM %2").arg(names.join(QStringLiteral(", ")), t.name));
    q.open();
    QStringList rows;
    for (q.first(); !q.eof(); q.next()) {
        QStringList values;
        for (int i = 0; i < names.size(); ++i)
            values << (q.field(i).isNull() ? QStringLiteral("<null>") : q.field(i).asString());
        rows << values.join(QLatin1Char('|'));
    }
    rows.sort();
    return rows;
}

// The version that gives SQLite its length checks (the first step that rebuilds tables).
int lengthCheckVersion(const SchemaDefinition& schema)
{
    for (const SchemaStep& step : schema.steps()) {
        if (!step.rebuiltTables.isEmpty())
            return step.version;
    }
    return 0;
}

// Turns a SQLite database into one that a program without length checks wrote: its tables' DDL
// without the CHECK clauses (SQLite allows dropping a CHECK by editing the stored DDL).
void dropSqliteLengthChecks(const QString& connectionString)
{
    Connection c(connectionString);
    c.open();
    Query tables(
        c, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND sql LIKE '%CHECK%'"));
    tables.open();
    QList<std::pair<QString, QString>> changed;
    static const QRegularExpression check(
        QStringLiteral(" CHECK \\(length\\(rtrim\\(\\w+, ' '\\)\\) <= \\d+\\)"));
    for (tables.first(); !tables.eof(); tables.next())
        changed << std::pair{tables.field(0).asString(), tables.field(1).asString().remove(check)};
    Query version(c, QStringLiteral("PRAGMA schema_version"));
    version.open();
    const int schemaVersion = version.field(0).asInt();
    c.execute(QStringLiteral("PRAGMA writable_schema = ON"));
    for (const auto& [name, sql] : changed) {
        Query update(
            c, QStringLiteral("UPDATE sqlite_master SET sql = :sql WHERE type = 'table' AND name = :name"));
        update.bind(QStringLiteral("sql"), sql).bind(QStringLiteral("name"), name);
        update.execSql();
    }
    c.execute(QStringLiteral("PRAGMA schema_version = %1").arg(schemaVersion + 1));
    c.execute(QStringLiteral("PRAGMA writable_schema = OFF"));
}

// A database built at an older version, as a program of that version left it (on SQLite without the
// length checks before their version).
void buildOlderDatabase(const testsupport::ScratchDatabase& db, const SchemaDefinition& schema, int version)
{
    {
        Connection c(db.connectionString());
        c.open();
        SchemaBuilder(c, schema).upgrade(version);
        ASSERT_EQ(SchemaBuilder(c, schema).storedVersion(), version);
    }
    if (!testsupport::TestServer::isPostgres() && version < lengthCheckVersion(schema))
        dropSqliteLengthChecks(db.connectionString());
}

class SchemaKinds : public ::testing::TestWithParam<const SchemaDefinition*> {};

// An older database holding rows, brought up step by step, ends exactly like a fresh one and keeps
// every row and value it had.
TEST_P(SchemaKinds, UpgradeFromEveryVersionKeepsTheRowsAndMatchesAFreshDatabase)
{
    const SchemaDefinition& schema = *GetParam();
    testsupport::ScratchDatabase fresh;
    Connection freshConnection(fresh.connectionString());
    freshConnection.open();
    buildDatabase(freshConnection, schema);
    const QStringList expected = catalog(freshConnection, schema);
    EXPECT_EQ(SchemaBuilder(freshConnection, schema).storedVersion(), schema.currentVersion());

    for (int from = 1; from < schema.currentVersion(); ++from) {
        SCOPED_TRACE(testing::Message() << "upgraded from version " << from);
        testsupport::ScratchDatabase old;
        buildOlderDatabase(old, schema, from);
        Connection c(old.connectionString());
        c.open();
        const QList<TableDef> oldTables = schema.tables(from);
        fillTables(c, oldTables, 2);
        QList<QStringList> before;
        for (const TableDef& t : oldTables)
            before << rowsOf(c, t);

        upgradeDatabase(c, schema);

        EXPECT_EQ(catalog(c, schema), expected);
        for (qsizetype i = 0; i < oldTables.size(); ++i) {
            int seeded = 0;
            for (const SchemaStep& step : schema.steps()) {
                for (const SeedRows& seeds : step.seeds) {
                    if (step.version > from && seeds.table == oldTables.at(i).name)
                        seeded += seeds.rows.size();
                }
            }
            const QStringList after = rowsOf(c, oldTables.at(i));
            EXPECT_EQ(after.size(), before.at(i).size() + seeded) << oldTables.at(i).name.toStdString();
            for (const QString& row : before.at(i))
                EXPECT_TRUE(after.contains(row))
                    << oldTables.at(i).name.toStdString() << ": " << row.toStdString();
        }
    }
}

// Both engines refuse a text longer than its column and take one as long as it; blanks past the width
// are no refusal (PostgreSQL cuts them off).
TEST_P(SchemaKinds, EveryTextColumnWithAWidthRefusesALongerValueOnBothEngines)
{
    const SchemaDefinition& schema = *GetParam();
    testsupport::SchemaDatabase db(&schema == &commonSchema() ? testsupport::SchemaDatabase::Kind::Common
                                                              : testsupport::SchemaDatabase::Kind::Instance);
    Connection c(db.connectionString());
    c.open();
    fillTables(c, schema.tables(), 1);
    int checked = 0;
    for (const TableDef& t : schema.tables()) {
        for (const ColumnDef& column : t.columns) {
            if (column.type != platform::ColumnType::Text || column.size <= 0)
                continue;
            const std::string where = (t.name + QLatin1Char('.') + column.name).toStdString();
            Query update(c, QStringLiteral("UPDATE %1 SET %2 = :v").arg(t.name, column.name));
            update.bind(QStringLiteral("v"), QString(column.size, QChar(0x0171))); // ű
            EXPECT_NO_THROW(update.execSql()) << where;
            update.bind(QStringLiteral("v"),
                        QString(column.size - 1, QLatin1Char('x')) + QStringLiteral("y   "));
            EXPECT_NO_THROW(update.execSql()) << where;
            update.bind(QStringLiteral("v"), QString(column.size + 1, QChar(0x0171)));
            EXPECT_THROW(update.execSql(), platform::DbError) << where;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

// On SQLite the length checks come with a version that writes each table anew; a text longer than its
// column stops that version with a message naming it, and the database stays as it was.
TEST(Schema, AnOverlongTextStopsTheLengthCheckVersionAndKeepsTheDatabase)
{
    const SchemaDefinition& schema = instanceSchema();
    const int checks = lengthCheckVersion(schema);
    ASSERT_GT(checks, 1);
    testsupport::ScratchDatabase db;
    buildOlderDatabase(db, schema, checks - 1);
    Connection c(db.connectionString());
    c.open();
    const QString birthName(31, QChar(0x0151));
    Query insert(c, QStringLiteral("INSERT INTO zrk_kszt (szem_id, lnev) VALUES (1, :v)"));
    insert.bind(QStringLiteral("v"), birthName);
    if (testsupport::TestServer::isPostgres()) {
        EXPECT_THROW(insert.execSql(), platform::DbError); // VARCHAR(30) refused it all along
        return;
    }
    insert.execSql();
    try {
        upgradeDatabase(c, schema);
        FAIL() << "the upgrade went through";
    } catch (const platform::DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("lnev")) &&
                    e.message().contains(QStringLiteral("zrk_kszt")))
            << e.message().toStdString();
    }
    EXPECT_EQ(SchemaBuilder(c, schema).storedVersion(), checks - 1);
    Query q(c, QStringLiteral("SELECT lnev FROM zrk_kszt WHERE szem_id = 1"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), birthName);
}

TEST(Schema, ColumnWidthComesFromTheSchema)
{
    EXPECT_EQ(columnWidth(QStringLiteral("zrk_kszt"), QStringLiteral("lnev")), 30);
    EXPECT_EQ(columnWidth(QStringLiteral("ZRK_KSZT"), QStringLiteral("NEV")), 40);
    EXPECT_EQ(columnWidth(QStringLiteral("zrk_user"), QStringLiteral("u_nev")), 30); // common database
    EXPECT_EQ(columnWidth(QStringLiteral("zrk_pszak"), QStringLiteral("honev")),
              20); // added by a later version
    EXPECT_EQ(columnWidth(QStringLiteral("zrk_kszt"), QStringLiteral("szemely")), 0);
    EXPECT_EQ(columnWidth(QStringLiteral("zrk_kszt"), QStringLiteral("nincs")), 0);
    EXPECT_EQ(columnWidth(QStringLiteral("nincs"), QStringLiteral("nev")), 0);
}

TEST_P(SchemaKinds, UpgradeOfACurrentDatabaseChangesNothing)
{
    const SchemaDefinition& schema = *GetParam();
    testsupport::ScratchDatabase db;
    Connection c(db.connectionString());
    c.open();
    buildDatabase(c, schema);
    upgradeDatabase(c, schema);
    EXPECT_EQ(SchemaBuilder(c, schema).storedVersion(), schema.currentVersion());
}

TEST_P(SchemaKinds, TwoClientsUpgradingAtOnceBothSucceed)
{
    const SchemaDefinition& schema = *GetParam();
    testsupport::ScratchDatabase db;
    {
        Connection c(db.connectionString());
        c.open();
        SchemaBuilder(c, schema).upgrade(1);
    }
    std::atomic<int> failures{0};
    auto upgrade = [&] {
        try {
            Connection c(db.connectionString());
            c.open();
            upgradeDatabase(c, schema);
        } catch (...) {
            ++failures;
        }
    };
    std::thread a(upgrade);
    std::thread b(upgrade);
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    Connection c(db.connectionString());
    c.open();
    EXPECT_EQ(SchemaBuilder(c, schema).storedVersion(), schema.currentVersion());
}

INSTANTIATE_TEST_SUITE_P(Both, SchemaKinds, ::testing::Values(&commonSchema(), &instanceSchema()),
                         [](const auto& c) { return c.param->kind().toStdString(); });

TEST(Schema, RefusesADatabaseOfANewerVersion)
{
    testsupport::ScratchDatabase db;
    Connection c(db.connectionString());
    c.open();
    buildDatabase(c, instanceSchema());
    c.execute(QStringLiteral("UPDATE zrk_sema_verzio SET verzio = 999"));
    EXPECT_THROW(upgradeDatabase(c, instanceSchema()), platform::DbError);
}

TEST(Schema, PayElementMasterHasTheFortyNineColumnsOfACopy)
{
    EXPECT_EQ(instanceSchema().table(QStringLiteral("zrk_jt")).columns.size(), 49);
}

TEST(Schema, CreateDatabaseRefusesAnExistingOneAndKeepsIt)
{
    testsupport::ScratchDatabase db;
    EXPECT_THROW(createDatabase(db.connectionString(), db.name(), instanceSchema()), platform::DbError);
    Connection c(db.connectionString());
    EXPECT_NO_THROW(c.open());
}

} // namespace
