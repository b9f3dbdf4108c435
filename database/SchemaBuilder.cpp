/*
 * Turns a declared schema into DDL, runs it on an open connection, and decides whether an existing
 * database may be opened for work. Creation goes straight to upgrade(), while opening passes
 * checkDatabase() first. upgrade() reads the stored version once and hands the pending steps to
 * applyStep(), which reads it again inside its own transaction and records the new version last.
 * The row per schema kind in zrk_sema_verzio is the state these paths share: it tells which steps
 * have run.
 */
#include "database/SchemaBuilder.h"

#include "database/SqliteTableRebuild.h"

#include "platform/data/Connection.h"
#include "platform/data/DatabaseServer.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/data/SafetyDialect.h"

namespace database {

using platform::Connection;
using platform::DbError;
using platform::Query;

namespace {
// The SQL texts below spell this name out again, so a rename has to change them too.
const QString kVersionTable = QStringLiteral("zrk_sema_verzio");
}

// Both references are kept, so the connection and the schema must outlive the builder.
SchemaBuilder::SchemaBuilder(Connection& connection, const SchemaDefinition& schema)
    : connection_(connection), schema_(schema)
{
}

bool SchemaBuilder::hasVersionTable() const
{
    Query exists(connection_, connection_.dialect().tableExistsQuery());
    exists.bind(QStringLiteral("table"), kVersionTable);
    exists.open();
    return !exists.isEmpty();
}

// A missing version table and a missing row for this kind both give 0; checkDatabase() asks
// hasVersionTable() first to tell them apart.
int SchemaBuilder::storedVersion() const
{
    if (!hasVersionTable())
        return 0;
    Query q(connection_, QStringLiteral("SELECT verzio FROM zrk_sema_verzio WHERE fajta = :kind"));
    q.bind(QStringLiteral("kind"), schema_.kind());
    q.open();
    return q.isEmpty() ? 0 : q.field(QStringLiteral("verzio")).asInt();
}

// Serves CREATE TABLE and ADD COLUMN alike. On SQLite a folded, notNull text "nev" of width 30
// becomes the name and type, then COLLATE hu_ci_ai NOT NULL CHECK (length(rtrim(nev, ' ')) <= 30).
QString SchemaBuilder::columnSql(const ColumnDef& column) const
{
    QString sql = column.name + QLatin1Char(' ') +
                  connection_.dialect().columnType(column.type, column.size, column.scale);
    if (column.folded)
        sql += QStringLiteral(" COLLATE hu_ci_ai");
    if (!column.defaultSql.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + column.defaultSql;
    if (column.notNull)
        sql += QStringLiteral(" NOT NULL");
    if (connection_.engine() == platform::Engine::Sqlite && column.type == platform::ColumnType::Text &&
        column.size > 0)
        sql += QStringLiteral(" CHECK (%1)").arg(lengthCheck(column));
    return sql;
}

// With width 3, 'abc  ' passes (3 after rtrim) and 'abcd' fails. NULL makes the condition NULL,
// which a CHECK accepts. The table rebuild counts offending rows with this same text, so both must
// keep agreeing.
QString SchemaBuilder::lengthCheck(const ColumnDef& column)
{
    return QStringLiteral("length(rtrim(%1, ' ')) <= %2").arg(column.name).arg(column.size);
}

// IF NOT EXISTS matters because upgrade() also runs this when the table is there but has no row
// for its kind.
QString SchemaBuilder::versionTableStatement()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS zrk_sema_verzio "
                          "(fajta VARCHAR(20) PRIMARY KEY, verzio INTEGER NOT NULL)");
}

QString SchemaBuilder::createIndexStatement(const IndexDef& index) const
{
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), index.name, index.table,
             index.columns.join(QStringLiteral(", ")));
}

// The CREATE TABLE comes first because the index statements after it need the table. The key is a
// table constraint, so it may span several columns.
QStringList SchemaBuilder::createTableStatements(const TableDef& table) const
{
    QStringList parts;
    for (const ColumnDef& c : table.columns)
        parts << columnSql(c);
    if (!table.primaryKey.isEmpty())
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(table.primaryKey.join(QStringLiteral(", ")));
    QStringList statements{
        QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, parts.join(QStringLiteral(", ")))};
    for (const IndexDef& index : table.indexes)
        statements << createIndexStatement(index);
    return statements;
}

// One statement serves all rows: two columns give VALUES (:p0, :p1), bound anew for each row. For
// a row shorter than the column list, value(i) yields an invalid QVariant instead of reading past
// the end.
void SchemaBuilder::insertSeeds(const SeedRows& seeds)
{
    QStringList placeholders;
    for (int i = 0; i < seeds.columns.size(); ++i)
        placeholders << QStringLiteral(":p%1").arg(i);
    Query insert(connection_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(seeds.table, seeds.columns.join(QStringLiteral(", ")),
                                       placeholders.join(QStringLiteral(", "))));
    for (const QVariantList& row : seeds.rows) {
        for (int i = 0; i < seeds.columns.size(); ++i)
            insert.bind(QStringLiteral("p%1").arg(i), row.value(i));
        insert.execSql();
    }
}

void SchemaBuilder::applyStep(const SchemaStep& step)
{
    platform::TransactionGuard transaction(connection_);
    // Two clients may start the same upgrade: touching the version row makes the second wait for the
    // first, and it then finds the step done.
    Query lock(connection_, QStringLiteral("UPDATE zrk_sema_verzio SET verzio = verzio WHERE fajta = :kind"));
    lock.bind(QStringLiteral("kind"), schema_.kind());
    lock.execSql();
    // upgrade() read the version before this transaction began. If two clients both saw 4, the one
    // that waited finds 5 here and leaves step 5 alone instead of creating its tables twice.
    if (storedVersion() >= step.version) {
        transaction.commit();
        return;
    }
    for (const TableDef& table : step.tables) {
        for (const QString& statement : createTableStatements(table))
            connection_.execute(statement);
    }
    // A notNull column added here needs a default: SQLite demands one, and PostgreSQL fails
    // without it when the table has rows.
    for (const auto& [table, column] : step.columns)
        connection_.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, columnSql(column)));
    QStringList rebuiltTables = step.rebuiltTables;
    for (const auto& [table, column] : step.widenedColumns) {
        if (connection_.engine() == platform::Engine::Sqlite) {
            // A table with several widened columns is still rebuilt only once.
            if (!rebuiltTables.contains(table, Qt::CaseInsensitive))
                rebuiltTables << table;
            continue;
        }
        // PostgreSQL falls back to the type's default collation when COLLATE is left out, so a
        // folded column has to name it again. Default and NOT NULL stay as they were.
        connection_.execute(
            QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3")
                .arg(table, column.name,
                     connection_.dialect().columnType(column.type, column.size, column.scale) +
                         (column.folded ? QStringLiteral(" COLLATE hu_ci_ai") : QString())));
    }
    // Statements prepared earlier may still expect the old column type.
    if (!step.widenedColumns.isEmpty())
        connection_.forgetAllPrepared();
    for (const IndexDef& index : step.indexes)
        connection_.execute(createIndexStatement(index));
    for (const QString& statement : step.statements)
        connection_.execute(statement);
    // Seeds follow the step's statements, so an UPDATE among those does not touch the new rows,
    // and precede the rebuild, which copies them along.
    for (const SeedRows& seeds : step.seeds)
        insertSeeds(seeds);
    if (connection_.engine() == platform::Engine::Sqlite && !rebuiltTables.isEmpty()) {
        // A table that SQLite writes anew is dropped and renamed, which a view over it would not
        // survive: the views of the earlier versions go first and come back after the rebuild.
        QList<ViewDef> earlierViews;
        for (const SchemaStep& before : schema_.steps()) {
            if (before.version < step.version)
                earlierViews << before.views;
        }
        for (const ViewDef& view : earlierViews)
            connection_.execute(QStringLiteral("DROP VIEW IF EXISTS %1").arg(view.name));
        // The definitions must be those of this version, not the latest. A new database passing
        // step 3 of 7 would otherwise get columns from later steps, and the copy would select
        // columns the old table does not have.
        const QList<TableDef> tables = schema_.tables(step.version);
        for (const TableDef& table : tables) {
            if (rebuiltTables.contains(table.name, Qt::CaseInsensitive))
                rebuildSqliteTable(connection_, *this, table);
        }
        for (const ViewDef& view : earlierViews)
            connection_.execute(QStringLiteral("CREATE VIEW %1 AS %2").arg(view.name, view.select));
    }
    for (const ViewDef& view : step.views)
        connection_.execute(QStringLiteral("CREATE VIEW %1 AS %2").arg(view.name, view.select));

    Query record(connection_, QStringLiteral("UPDATE zrk_sema_verzio SET verzio = :v WHERE fajta = :kind"));
    record.bind(QStringLiteral("v"), step.version).bind(QStringLiteral("kind"), schema_.kind());
    // No row changed means that this kind has no version yet, so its row is inserted.
    if (record.execSql() == 0) {
        Query insert(connection_,
                     QStringLiteral("INSERT INTO zrk_sema_verzio (fajta, verzio) VALUES (:kind, :v)"));
        insert.bind(QStringLiteral("kind"), schema_.kind()).bind(QStringLiteral("v"), step.version);
        insert.execSql();
    }
    transaction.commit();
}

// With 3 stored and 5 current, the default runs steps 4 and 5, and toVersion 4 runs only step 4. A
// target at or below the stored version runs no step; nothing is ever downgraded.
void SchemaBuilder::upgrade(int toVersion)
{
    const int target = toVersion < 0 ? schema_.currentVersion() : toVersion;
    const int stored = storedVersion();
    if (stored > schema_.currentVersion())
        throw DbError(QStringLiteral("Az adatbázis újabb változatú (%1), mint amit ez a program ismer (%2).")
                          .arg(stored)
                          .arg(schema_.currentVersion()));
    // The version table must exist before the first applyStep(), which begins by updating it. If
    // step 1 then fails, the stored version is still 0 and the next call comes through here again,
    // so the setup statements must bear repeating.
    if (stored == 0) {
        platform::TransactionGuard transaction(connection_);
        for (const QString& statement : connection_.dialect().databaseSetup())
            connection_.execute(statement);
        connection_.execute(versionTableStatement());
        transaction.commit();
    }
    for (const SchemaStep& step : schema_.steps()) {
        if (step.version > stored && step.version <= target)
            applyStep(step);
    }
}

void createDatabase(const QString& connectionString, const QString& name, const SchemaDefinition& schema)
{
    const platform::DatabaseServer server(connectionString);
    // Stays outside the try: when create() fails because the name is taken, the handler must not
    // drop that existing database.
    server.create(name);
    try {
        Connection connection(server.connectionStringFor(name));
        connection.open();
        buildDatabase(connection, schema);
    } catch (...) {
        // The connection went out of scope with the try block, so it is gone before the drop.
        try {
            server.drop(name);
        } catch (...) {
            // Keep the first error.
        }
        throw;
    }
}

namespace {

// The schema's kind in the refusals: the company's own data or the common database.
QString schemaKindName(const QString& kind)
{
    if (kind == QLatin1String("instance"))
        return QStringLiteral("példány");
    if (kind == QLatin1String("common"))
        return QStringLiteral("közös");
    return kind;
}

// A file with damaged pages, or a database that lacks a table of its version, would fail somewhere in
// the middle of a clerk's work: it is refused when it is opened, by name, and left as it is.
void checkSoundness(Connection& connection, const SchemaDefinition& schema, int stored)
{
    const QString name = connection.databaseName();
    QStringList problems;
    QStringList present;
    try {
        // An empty query means that the engine offers no such check.
        const QString integrity = platform::SafetyDialect::of(connection.engine()).integrityQuery();
        if (!integrity.isEmpty()) {
            Query check(connection, integrity);
            for (check.open(); !check.eof(); check.next()) {
                const QString line = check.field(0).asString().trimmed();
                if (line.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0)
                    problems << line;
            }
        }
        // Names are compared in lower case, since PostgreSQL folds unquoted names that way.
        Query tables(connection, connection.dialect().tableNamesQuery());
        for (tables.open(); !tables.eof(); tables.next())
            present << tables[QStringLiteral("name")].asString().toLower();
    } catch (const DbError& error) {
        throw SchemaRefused(
            QStringLiteral("A(z) „%1” adatbázis sérült vagy nem olvasható: %2").arg(name, error.message()));
    }
    if (!problems.isEmpty())
        throw SchemaRefused(QStringLiteral("A(z) „%1” adatbázis sérült: %2")
                                .arg(name, problems.mid(0, 3).join(QStringLiteral("; "))));
    QStringList missing;
    // Only tables up to the stored version are expected. A database at version 3 may lack a table
    // of step 5, which the upgrade will still create.
    for (const TableDef& table : tablesAfter(schema.steps(), stored)) {
        if (!present.contains(table.name.toLower()))
            missing << table.name;
    }
    if (!missing.isEmpty())
        throw SchemaRefused(QStringLiteral("A(z) „%1” adatbázisból hiányoznak a(z) %2. változat táblái: %3.")
                                .arg(name)
                                .arg(stored)
                                .arg(missing.join(QStringLiteral(", "))));
}

} // namespace

// Only reads. The soundness check comes last because it needs a valid stored version to know which
// tables to expect; the result lies between 1 and the current version.
int checkDatabase(Connection& connection, const SchemaDefinition& schema)
{
    const QString name = connection.databaseName();
    const SchemaBuilder builder(connection, schema);
    bool ours = false;
    int stored = 0;
    try {
        ours = builder.hasVersionTable();
        stored = ours ? builder.storedVersion() : 0;
    } catch (const DbError& error) {
        throw SchemaRefused(
            QStringLiteral("A(z) „%1” adatbázis sérült vagy nem olvasható: %2").arg(name, error.message()));
    }
    // Only the creation paths build a schema: an existing database without ours is left alone.
    if (!ours)
        throw SchemaRefused(
            QStringLiteral("A(z) „%1” adatbázis nem ennek a programnak az adatbázisa (nincs sémaváltozata).")
                .arg(name));
    // The version table exists but has no row for this kind, as when a common database is opened
    // as an instance.
    if (stored <= 0)
        throw SchemaRefused(QStringLiteral("A(z) „%1” adatbázisban nincs a program %2 sémája.")
                                .arg(name, schemaKindName(schema.kind())));
    if (stored > schema.currentVersion())
        throw SchemaRefused(
            QStringLiteral("A(z) „%1” adatbázis újabb változatú (%2), mint amit ez a program ismer (%3): "
                           "újabb program kell hozzá.")
                .arg(name)
                .arg(stored)
                .arg(schema.currentVersion()));
    checkSoundness(connection, schema, stored);
    return stored;
}

void upgradeDatabase(Connection& connection, const SchemaDefinition& schema, bool mayWrite)
{
    const int stored = checkDatabase(connection, schema);
    // Returning before the mayWrite test lets a read-only session open a database that is already
    // current.
    if (stored == schema.currentVersion())
        return;
    if (!mayWrite)
        throw SchemaRefused(
            QStringLiteral(
                "A(z) „%1” adatbázist a(z) %2. változatról a(z) %3. változatra kell frissíteni, amit "
                "ez a csak olvasó munkamenet nem futtathat: lépjen be egyszer olyan "
                "felhasználóként, aki adatot módosíthat.")
                .arg(connection.databaseName())
                .arg(stored)
                .arg(schema.currentVersion()));
    SchemaBuilder(connection, schema).upgrade();
}

// Skips checkDatabase(), which would refuse a new database for having no version table.
void buildDatabase(Connection& connection, const SchemaDefinition& schema)
{
    SchemaBuilder(connection, schema).upgrade();
}

} // namespace database
