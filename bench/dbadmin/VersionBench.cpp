// The version run of the program's own schema against the bare work it cannot do without: on an empty
// database the schema's DDL and seed rows with the catalog reads of each table and index; on a database
// of the program (the rerun) only those catalog reads. The version tool's start-up list over 50
// instance databases against bare opening of each and reading the same values.
#include "bench/common/PairedRuns.h"
#include "dbadmin/version/InstanceList.h"
#include "dbadmin/version/OwnVersionFile.h"
#include "dbadmin/version/VersionRun.h"

#include "database/SchemaBuilder.h"
#include "platform/data/Catalog.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "tests/support/SchemaTemplates.h"
#include "tests/support/TestServer.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

namespace {

// Both sides of each pair and the template copies take their tables from this one definition, so a
// schema change reaches them together.
const database::SchemaDefinition& schema()
{
    return database::instanceSchema();
}

dbadmin::VersionRunSetup setupFor(const QString& name)
{
    // Source and target get the same name, so the run works on a single database.
    dbadmin::VersionRunSetup setup;
    setup.sourceName = name;
    setup.targetName = name;
    return setup;
}

// What every run needs to know of its target: each table's columns and the database's indexes.
void readCatalog(platform::Connection& c)
{
    const platform::Catalog catalog(c);
    for (const database::TableDef& table : schema().tables()) {
        // The results are handed to DoNotOptimize because nothing else uses them, and the compiler
        // could otherwise drop work whose result is ignored.
        benchmark::DoNotOptimize(catalog.hasTable(table.name));
        benchmark::DoNotOptimize(catalog.columns(table.name));
    }
    for (const database::TableDef& table : schema().tables()) {
        for (const database::IndexDef& index : table.indexes)
            benchmark::DoNotOptimize(catalog.index(index.name));
    }
}

// Each iteration needs a new database, since the run before it has left its tables behind.
// Creating, opening and dropping it happen while the clock is paused; constructing the VersionRun
// is timed.
void emptyOurs(benchmark::State& state)
{
    // Built once before the loop, so its cost stays out of the figures. No connection exists yet
    // to ask for the engine, so the test server decides it.
    const dbadmin::VersionFile file =
        dbadmin::ownVersionFile(schema(), testsupport::TestServer::isPostgres() ? platform::Engine::Postgres
                                                                                : platform::Engine::Sqlite);
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<testsupport::ScratchDatabase>(QStringLiteral("zb"));
        platform::Connection c(db->connectionString());
        c.open();
        state.ResumeTiming();
        dbadmin::VersionRun run(c, setupFor(db->name()));
        if (run.run(file).failed)
            state.SkipWithError("the version run failed");
        state.PauseTiming();
        // The connection is still in scope when the database object is destroyed, so it is closed
        // by hand first; PostgreSQL refuses to drop a database that has open sessions.
        c.close();
        db.reset();
        state.ResumeTiming();
    }
}

void emptyBare(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<testsupport::ScratchDatabase>(QStringLiteral("zb"));
        platform::Connection c(db->connectionString());
        c.open();
        state.ResumeTiming();
        {
            // Catalog reads, DDL and seed rows share one transaction. The inner block ends the
            // guard before the clock is paused, so the commit and the guard's own end are both
            // timed.
            platform::TransactionGuard transaction(c);
            readCatalog(c);
            const database::SchemaBuilder builder(c, schema());
            for (const database::TableDef& table : schema().tables()) {
                for (const QString& statement : builder.createTableStatements(table))
                    c.execute(statement);
            }
            // Seeds go in only after the loop above has created every table, so a step may fill
            // any of them.
            for (const database::SchemaStep& step : schema().steps()) {
                for (const database::SeedRows& seeds : step.seeds) {
                    QStringList marks;
                    // Marks are numbered by column position: three columns give :p0,:p1,:p2, and
                    // the binding below uses the same names without the colon.
                    for (int i = 0; i < seeds.columns.size(); ++i)
                        marks << QStringLiteral(":p%1").arg(i);
                    platform::Query insert(c, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                  .arg(seeds.table, seeds.columns.join(QLatin1Char(',')),
                                                       marks.join(QLatin1Char(','))));
                    // One insert serves all rows of a seed set. The marks follow the columns and
                    // the binds follow the row, so each row must hold exactly one value per
                    // column.
                    for (const QVariantList& row : seeds.rows) {
                        for (int i = 0; i < row.size(); ++i)
                            insert.bind(QStringLiteral("p%1").arg(i), row.at(i));
                        insert.execSql();
                    }
                }
            }
            transaction.commit();
        }
        state.PauseTiming();
        c.close();
        db.reset();
        state.ResumeTiming();
    }
}

// Members are destroyed in reverse order, so the connection goes before the database it is open
// on. Keep the database first.
struct Program {
    std::unique_ptr<testsupport::ScratchDatabase> db;
    std::unique_ptr<platform::Connection> c;
};

// The benchmarks are plain functions and reach their database through this static. Both pointers
// are null until main fills them, which must happen before the benchmarks run.
Program& program()
{
    static Program p;
    return p;
}

void rerunOurs(benchmark::State& state)
{
    const dbadmin::VersionFile file = dbadmin::ownVersionFile(schema(), program().c->engine());
    for (auto _ : state) {
        state.PauseTiming();
        // Outside the clock, every row's version is set to the same value, so each iteration
        // starts alike whatever the previous run stored.
        program().c->execute(QStringLiteral("UPDATE zrk_obj_ver SET szam = '120.08'"));
        state.ResumeTiming();
        dbadmin::VersionRun run(*program().c, setupFor(program().db->name()));
        if (run.run(file).failed)
            state.SkipWithError("the version run failed");
    }
}

void rerunBare(benchmark::State& state)
{
    // Reading the catalog changes nothing, so no reset is needed between iterations.
    for (auto _ : state)
        readCatalog(*program().c);
}

// A common database whose register names 50 instance databases of the program.
struct Register {
    std::unique_ptr<testsupport::ScratchDatabase> common;
    std::unique_ptr<platform::Connection> c;
    std::vector<std::unique_ptr<testsupport::ScratchDatabase>> instances;
};

Register& instanceRegister()
{
    static Register r;
    return r;
}

void buildRegister()
{
    // The base is constructed first and supplies the name under which the template copy is then
    // created.
    class Built : public testsupport::ScratchDatabase {
    public:
        explicit Built(const database::SchemaDefinition& kind)
            : ScratchDatabase(QStringLiteral("zl"), NameOnly{})
        {
            testsupport::SchemaTemplates::createCopy(kind, name());
        }
    };
    Register& r = instanceRegister();
    r.common = std::make_unique<Built>(database::commonSchema());
    r.c = std::make_unique<platform::Connection>(r.common->connectionString());
    r.c->open();
    // This count is repeated in the check in listOurs and in the operation's label; change all
    // three together.
    for (int i = 0; i < 50; ++i) {
        r.instances.push_back(std::make_unique<Built>(schema()));
        platform::Query insert(*r.c, QStringLiteral("INSERT INTO zrk_peldany (id, pld, fiznev, tilt) "
                                                    "VALUES (:id, :pld, :db, 'N')"));
        // The first instance gets id 1 and " Cég 00 ", the last id 50 and " Cég 49 ". Without the
        // zero padding, 10 would sort before 2 in the text order that listBare asks for.
        insert.bind(QStringLiteral("id"), i + 1)
            .bind(QStringLiteral("pld"), QStringLiteral(" Cég %1 ").arg(i, 2, 10, QLatin1Char('0')))
            .bind(QStringLiteral("db"), r.instances.back()->name());
        insert.execSql();
    }
}

void listOurs(benchmark::State& state)
{
    for (auto _ : state) {
        const dbadmin::InstanceListing listing =
            dbadmin::InstanceList(*instanceRegister().c, &testsupport::TestServer::connectionString).load();
        // A list that lost instances would look fast, so a wrong count is reported as an error
        // instead of a time.
        if (listing.lines.size() != 50)
            state.SkipWithError("the list is not whole");
    }
}

void listBare(benchmark::State& state)
{
    for (auto _ : state) {
        platform::Query list(*instanceRegister().c,
                             QStringLiteral("SELECT pld, fiznev, id FROM zrk_peldany ORDER BY pld"));
        list.open();
        for (const QVariantList& row : list.rows()) {
            // Column 1 is fiznev, the database name, by the order of the SELECT above. The name
            // becomes a connection string through the same function that listOurs hands to
            // InstanceList.
            platform::Connection c(testsupport::TestServer::connectionString(row.at(1).toString()));
            c.open();
            for (const char* sql :
                 {"SELECT szam FROM zrk_obj_ver", "SELECT kod FROM zrk_puy WHERE nev = 'PWNAPEV'",
                  "SELECT kod FROM zrk_puy WHERE nev = 'PWNAPHO'", "SELECT COUNT(*) FROM zrk_kszt"}) {
                platform::Query q(c, QString::fromLatin1(sql));
                q.open();
                benchmark::DoNotOptimize(q.rows());
            }
        }
    }
}

// Each entry holds the label, our function and the bare one, in that order. Registration and the
// printed table both read this array.
const bench::Operation operations[] = {
    {"empty database", emptyOurs, emptyBare},
    {"rerun", rerunOurs, rerunBare},
    {"instance list of 50", listOurs, listBare},
};

} // namespace

int main(int argc, char* argv[])
{
    // Qt loads its SQL drivers as plugins and needs the application object for that, so it comes
    // before any connection.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    class Built : public testsupport::ScratchDatabase {
    public:
        Built() : ScratchDatabase(QStringLiteral("zb"), NameOnly{})
        {
            testsupport::SchemaTemplates::createCopy(schema(), name());
        }
    };
    // The rerun pair needs a database that already has the full schema, so it starts from a
    // template copy.
    program().db = std::make_unique<Built>();
    program().c = std::make_unique<platform::Connection>(program().db->connectionString());
    program().c->open();
    buildRegister();

    const char* engine = testsupport::TestServer::isPostgres() ? "postgres" : "sqlite";
    bench::RatioReporter reporter;
    bench::registerPairs(operations, 1);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printTable(engine, operations, {1});
    // The statics outlive main but the application object does not, so they are emptied here, each
    // connection before its database.
    program().c.reset();
    program().db.reset();
    instanceRegister().c.reset();
    instanceRegister().instances.clear();
    instanceRegister().common.reset();
    benchmark::Shutdown();
    return 0;
}
