// Our data layer against bare Qt Sql on the same database: 10,000 id draws, single-row inserts and
// setting reads each way. The engine is SQLite, or the PostgreSQL server that ZRK_TEST_SERVER names
// (with ZRK_TEST_LOGIN / ZRK_TEST_PASSWORD). Prints the layer/bare time ratio of each pair.
#include "bench/common/PairedRuns.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "tests/support/SessionFixture.h"

#include <QCoreApplication>
#include <QMap>
#include <QSqlQuery>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Also part of the run names that printRatios looks up, through the "/iterations:" suffix.
constexpr int kOperations = 10000;

// The fastest of the rounds: the least disturbed by other work on the machine.
double fastest(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

// State shared by the benchmark functions, which receive nothing but the library's State. setUp
// fills it before the first run and tearDown empties it.
struct Environment {
    std::unique_ptr<testsupport::SchemaDatabase> common;
    std::unique_ptr<testsupport::SchemaDatabase> instance;
    platform::ProcedureRegistry procedures = testsupport::coreProcedures();
    std::unique_ptr<TDataModule1> dm;
    std::unique_ptr<platform::Connection> bare; // a second connection used through QSqlQuery only
    // Both insert benchmarks count on from here through all rounds, so no ssz value is used twice.
    int nextRow = 1;
};

Environment& env()
{
    // Created on the first call, which is the one in setUp, and so after main has its application
    // object.
    static Environment e;
    return e;
}

void setUp()
{
    Environment& e = env();
    e.common = std::make_unique<testsupport::SchemaDatabase>(testsupport::SchemaDatabase::Kind::Common,
                                                             QStringLiteral("zb"));
    e.instance = std::make_unique<testsupport::SchemaDatabase>(testsupport::SchemaDatabase::Kind::Instance,
                                                               QStringLiteral("zb"));
    // The session needs the names of both databases, so they are created first; the data module
    // follows once the session is set.
    SetSessionConnection(testsupport::TestServer::server(), e.common->name(), e.instance->name(),
                         testsupport::TestServer::login(), testsupport::TestServer::password());
    e.dm = std::make_unique<TDataModule1>(e.procedures);
    e.dm->DataModuleCreate();
    // The row that both GetSetting benchmarks read; without it they would time a lookup that finds
    // nothing.
    e.dm->StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("C"), QStringLiteral("2024"), 4);
    // Opens the same instance database, so both sides of a pair work on the same tables.
    e.bare = std::make_unique<platform::Connection>(e.instance->connectionString());
    e.bare->open();
}

void tearDown()
{
    Environment& e = env();
    // Both users of the databases go before the databases themselves. Emptying the pointers here
    // also matters because the static Environment outlives main, and with it the QCoreApplication.
    e.bare.reset();
    e.dm.reset();
    e.instance.reset();
    e.common.reset();
}

void NextIdLayer(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(env().dm->NextId());
}

void NextIdBare(benchmark::State& state)
{
    QSqlDatabase& db = env().bare->database();
    const QString begin = env().bare->dialect().beginTransaction();
    QSqlQuery q(db);
    // Raises the counter and reads it back in one statement: from 41 it stores and returns 42.
    // Prepared once, outside the timed loop.
    q.prepare(QStringLiteral("UPDATE zrk__sys_id_seq SET id = id + ? RETURNING id"));
    for (auto _ : state) {
        // A QSqlQuery constructed with a text executes it at once, so this temporary object starts
        // the transaction and is gone. Each draw is a transaction of its own.
        QSqlQuery(begin, db);
        // exec() resets the count of positional values, so each pass binds the first placeholder
        // again.
        q.addBindValue(1);
        q.exec();
        q.next();
        benchmark::DoNotOptimize(q.value(0).toInt());
        // Ends the statement before the COMMIT; SQLite can refuse to commit while a writing
        // statement is still active.
        q.finish();
        QSqlQuery(QStringLiteral("COMMIT"), db);
    }
}

void InsertLayer(benchmark::State& state)
{
    // Built once, so the loop times binding and execution but not the construction of the query.
    platform::Query q(
        env().dm->adoPeldany,
        QStringLiteral("INSERT INTO zrk_wlist (id, ssz, nev, ch0) VALUES (:id, :ssz, :nev, :ch0)"));
    for (auto _ : state) {
        q.bind(QStringLiteral("id"), 1)
            .bind(QStringLiteral("ssz"), env().nextRow++)
            .bind(QStringLiteral("nev"), QStringLiteral("Kiss Anna"))
            .bind(QStringLiteral("ch0"), QStringLiteral("sor"));
        q.execSql();
    }
}

void InsertBare(benchmark::State& state)
{
    QSqlQuery q(env().bare->database());
    q.prepare(QStringLiteral("INSERT INTO zrk_wlist (id, ssz, nev, ch0) VALUES (:id, :ssz, :nev, :ch0)"));
    for (auto _ : state) {
        // Rows of the bare side carry id 2 and those of the layer id 1, which keeps the two apart
        // in the shared table.
        q.bindValue(QStringLiteral(":id"), 2);
        q.bindValue(QStringLiteral(":ssz"), env().nextRow++);
        q.bindValue(QStringLiteral(":nev"), QStringLiteral("Kiss Anna"));
        q.bindValue(QStringLiteral(":ch0"), QStringLiteral("sor"));
        q.exec();
    }
}

void GetSettingLayer(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(env().dm->GetSetting(QStringLiteral("PWNAPEV")));
}

void GetSettingBare(benchmark::State& state)
{
    QSqlQuery q(env().bare->database());
    // Rows are read once from front to back, which spares the driver from keeping them for going
    // back.
    q.setForwardOnly(true);
    // UPPER on both sides makes the name match regardless of case.
    q.prepare(QStringLiteral("SELECT kod FROM zrk_puy WHERE UPPER(nev) = UPPER(:nev)"));
    for (auto _ : state) {
        q.bindValue(QStringLiteral(":nev"), QStringLiteral("PWNAPEV"));
        q.exec();
        QString value;
        // Without a row the value stays an empty string.
        if (q.next())
            value = q.value(0).toString().trimmed();
        q.finish();
        benchmark::DoNotOptimize(value);
    }
}

// Keeps each run's total time so the pairs can be compared after the console report.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // The key is the full run name with its suffixes, such as
        // "NextIdLayer/iterations:10000/repeats:3", unlike the reporter in bench, which uses the
        // bare function name. With several rounds the single ones arrive here too, and isFastest
        // lets just the "min" aggregate through.
        for (const Run& run : runs) {
            if (bench::isFastest(run))
                milliseconds_[QString::fromStdString(run.run_name.str())] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios(const char* engine) const
    {
        for (const char* pair : {"NextId", "Insert", "GetSetting"}) {
            // Must spell the name exactly as the library builds it from the registrations below.
            // If Iterations or Repetitions changes there, the lookup finds nothing and value()
            // gives 0.
            const double layer = milliseconds_.value(QStringLiteral("%1Layer/iterations:%2/repeats:%3")
                                                         .arg(QLatin1String(pair))
                                                         .arg(kOperations)
                                                         .arg(bench::rounds()));
            const double bare = milliseconds_.value(QStringLiteral("%1Bare/iterations:%2/repeats:%3")
                                                        .arg(QLatin1String(pair))
                                                        .arg(kOperations)
                                                        .arg(bench::rounds()));
            // Skips a pair whose bare run is missing, which also avoids dividing by 0. Times are
            // in milliseconds per call: 0.012 against 0.010 prints 12.0 us, 10.0 us and ratio
            // 1.20. The limit is text for the reader; the exit code does not depend on it.
            if (bare > 0)
                std::printf(
                    "%-10s on %-8s layer %.1f us, bare Qt Sql %.1f us per call, ratio %.2f (limit 1.30)\n",
                    pair, engine, layer * 1000, bare * 1000, layer / bare);
        }
    }

private:
    QMap<QString, double> milliseconds_; // per call, fastest round
};

} // namespace

// The registrations run before main, so ZRK_BENCH_ROUNDS must be set when the program starts. A
// new pair needs the endings Layer and Bare, these same settings, and its stem in the list of
// printRatios.
BENCHMARK(NextIdLayer)
    ->Iterations(kOperations)
    ->Repetitions(bench::rounds())
    ->ComputeStatistics("min", fastest)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(NextIdBare)
    ->Iterations(kOperations)
    ->Repetitions(bench::rounds())
    ->ComputeStatistics("min", fastest)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(InsertLayer)
    ->Iterations(kOperations)
    ->Repetitions(bench::rounds())
    ->ComputeStatistics("min", fastest)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(InsertBare)
    ->Iterations(kOperations)
    ->Repetitions(bench::rounds())
    ->ComputeStatistics("min", fastest)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GetSettingLayer)
    ->Iterations(kOperations)
    ->Repetitions(bench::rounds())
    ->ComputeStatistics("min", fastest)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GetSettingBare)
    ->Iterations(kOperations)
    ->Repetitions(bench::rounds())
    ->ComputeStatistics("min", fastest)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[])
{
    // Qt needs the application object to load its SQL driver plugins, so it comes before setUp
    // opens a database.
    QCoreApplication app(argc, argv);
    // Takes the library's own flags out of argc and argv.
    benchmark::Initialize(&argc, argv);
    setUp();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(testsupport::TestServer::isPostgres() ? "postgres" : "sqlite");
    // Runs while the application object still exists, since closing the connections uses Qt's SQL
    // drivers.
    tearDown();
    benchmark::Shutdown();
    return 0;
}
