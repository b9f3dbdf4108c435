// A clerk's operations on a generated company of 10,000 and 100,000 persons (see GeneratedCompany),
// each against the bare SQL that does the same work, on the same database in the same run: the pick
// list of persons by name, a click on the name title of a loaded grid, the employee filter's first
// and last name of the name range and its whole opening, the month-closing alarm producer, and the
// Hungarian ORDER BY against the binary one. The engine is SQLite, or the PostgreSQL server that
// ZRK_TEST_SERVER names (with ZRK_TEST_LOGIN / ZRK_TEST_PASSWORD). Prints a table of the fastest
// rounds: our time, the bare time and their ratio.
//
//   bench_company                      both sizes
//   bench_company --persons=10000      one size
#include "bench/common/PairedRuns.h"
#include "bench/company/GeneratedCompany.h"
#include "core/filter/EmployeeFilterData.h"
#include "core/filter/Tfksztszures.h"
#include "core/picklist/TfAltszur.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/ui/WindowContext.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/QueryModel.h"
#include "platform/ui/DataGrid.h"
#include "tests/support/SessionFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {

struct Environment {
    std::unique_ptr<testsupport::SchemaDatabase> common;
    std::unique_ptr<testsupport::SchemaDatabase> instance;
    platform::ProcedureRegistry procedures = testsupport::coreProcedures();
    std::unique_ptr<TDataModule1> dm;
    WindowContext context; // the windows reach the data module through it
    // The bare statements run through QSqlQuery alone, on the same connection as ours: on a second
    // connection the server answered the same statement up to twice as slowly here.
    QHash<QString, std::shared_ptr<QSqlQuery>> barePrepared;
    std::unique_ptr<TfAltszur> pickList;
};

Environment& env()
{
    static Environment e;
    return e;
}

QSqlDatabase& bareDatabase()
{
    return env().dm->adoPeldany.database();
}

// Runs a statement with positional values through bare Qt Sql and keeps every row, as a grid would.
QList<QVariantList> bareRows(const QString& sql, const QVariantList& values = {})
{
    // Each text is prepared once, as a careful hand-written program would.
    std::shared_ptr<QSqlQuery>& slot = env().barePrepared[sql];
    if (!slot) {
        slot = std::make_shared<QSqlQuery>(bareDatabase());
        slot->setForwardOnly(true);
        slot->setNumericalPrecisionPolicy(QSql::HighPrecision); // as the layer reads numbers
        if (!slot->prepare(sql))
            throw platform::DbError(slot->lastError().text(), sql);
    }
    QSqlQuery& q = *slot;
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec())
        throw platform::DbError(q.lastError().text(), sql);
    QList<QVariantList> rows;
    const int columns = q.record().count();
    while (q.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << q.value(c);
        rows << row;
    }
    q.finish();
    return rows;
}

QVariant bareValue(const QString& sql, const QVariantList& values = {})
{
    const QList<QVariantList> rows = bareRows(sql, values);
    return rows.isEmpty() ? QVariant() : rows.first().value(0);
}

void bareExec(const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(bareDatabase());
    bool done = false;
    if (values.isEmpty()) {
        done = q.exec(sql); // BEGIN and COMMIT cannot be prepared on every engine
    } else {
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        done = q.exec();
    }
    if (!done)
        throw platform::DbError(q.lastError().text(), sql);
}

// --- the pick list of persons by name ----------------------------------------------------------

void pickListOurs(benchmark::State& state)
{
    for (auto _ : state) {
        env().pickList->Init(QStringLiteral("DOLGOZONEV"));
        benchmark::DoNotOptimize(env().pickList->grid()->model()->rowCount());
    }
}

void pickListBare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            bareRows(QStringLiteral("SELECT nev, szemely FROM zrk_kszt ORDER BY nev COLLATE hu")));
}

// --- a click on the name title of the pick list by personnel number ----------------------------

void titleClickOurs(benchmark::State& state)
{
    TfAltszur& list = *env().pickList;
    for (auto _ : state) {
        state.PauseTiming();
        list.Init(QStringLiteral("SZEMELY")); // rows by personnel number, names in no order
        state.ResumeTiming();
        list.grid()->sortByTitle(1);
    }
}

void titleClickBare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            bareRows(QStringLiteral("SELECT szemely, nev FROM zrk_kszt ORDER BY nev COLLATE hu")));
}

// --- the filter's first and last name of the name range ----------------------------------------

void rangeNamesOurs(benchmark::State& state)
{
    for (auto _ : state) {
        EmployeeFilterData data(env().dm->adoPeldany);
        benchmark::DoNotOptimize(data.firstName());
        benchmark::DoNotOptimize(data.lastName());
    }
}

const QString firstNameSql =
    QStringLiteral("SELECT nev FROM zrk_kszt WHERE nev IS NOT NULL ORDER BY nev COLLATE hu LIMIT 1");
const QString lastNameSql =
    QStringLiteral("SELECT nev FROM zrk_kszt WHERE nev IS NOT NULL ORDER BY nev COLLATE hu DESC LIMIT 1");

void rangeNamesBare(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(bareValue(firstNameSql));
        benchmark::DoNotOptimize(bareValue(lastNameSql));
    }
}

// --- the filter's opening: every empty range filled, every name beside a field looked up -------

// A first opening: the window is new, its fields empty.
void filterOpeningOurs(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto filter = std::make_unique<Tfksztszures>(env().context, nullptr, env().pickList.get());
        state.ResumeTiming();
        filter->Init(QStringLiteral("USZT1"));
        benchmark::DoNotOptimize(filter->controlValues());
        state.PauseTiming();
        filter.reset();
        state.ResumeTiming();
    }
}

// Each value the opening needs, read once.
void filterOpeningBare(benchmark::State& state)
{
    const QString byNumber = QStringLiteral("SELECT nev FROM zrk_kszt WHERE szemely = ? LIMIT 1");
    const QString byName =
        QStringLiteral("SELECT szemely FROM zrk_kszt WHERE SUBSTR(nev, 1, ?) COLLATE hu_ci_ai = ? "
                       "ORDER BY nev COLLATE hu LIMIT 1");
    const QString codeName = QStringLiteral("SELECT nev FROM zrk_kod WHERE tipus = ? AND kod = ? LIMIT 1");
    for (auto _ : state) {
        const QVariant lowest = bareValue(QStringLiteral("SELECT MIN(szemely) FROM zrk_kszt"));
        const QVariant highest = bareValue(QStringLiteral("SELECT MAX(szemely) FROM zrk_kszt"));
        benchmark::DoNotOptimize(bareValue(byNumber, {lowest}));
        benchmark::DoNotOptimize(bareValue(byNumber, {highest}));
        for (const QString& sql : {firstNameSql, lastNameSql}) {
            const QString name = bareValue(sql).toString();
            benchmark::DoNotOptimize(bareValue(byName, {static_cast<int>(name.size()), name}));
        }
        for (const QString& type : {QStringLiteral("K"), QStringLiteral("S")}) {
            const QVariant low =
                bareValue(QStringLiteral("SELECT MIN(kod) FROM zrk_kod WHERE tipus = ?"), {type});
            const QVariant high =
                bareValue(QStringLiteral("SELECT MAX(kod) FROM zrk_kod WHERE tipus = ?"), {type});
            benchmark::DoNotOptimize(bareValue(codeName, {type, low}));
            benchmark::DoNotOptimize(bareValue(codeName, {type, high}));
        }
    }
}

// --- the month-closing alarm producer ----------------------------------------------------------

void alarmOurs(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state)
        rows = env().dm->MonthCloseAlarmCount();
    state.counters["rows"] = rows;
}

// The same rows written by one INSERT ... SELECT, in one transaction as the procedure runs.
void alarmBare(benchmark::State& state)
{
    const int listId = -(GeneratedCompany::kYear * 100 + GeneratedCompany::kMonth);
    const int period = GeneratedCompany::kYear * 100 + GeneratedCompany::kMonth;
    const QString begin = env().dm->adoPeldany.dialect().beginTransaction();
    for (auto _ : state) {
        bareExec(begin);
        bareExec(QStringLiteral("DELETE FROM zrk_wlist WHERE id = ?"), {listId});
        bareExec(QStringLiteral("INSERT INTO zrk_wlist (id, ssz, n0, ch0) VALUES (?, 0, ?, ?)"),
                 {listId, listId, QStringLiteral("Zárás után nyitva maradt tételek")});
        bareExec(QStringLiteral(
                     "INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, n0, ch0, ch1) "
                     "SELECT ?, ROW_NUMBER() OVER (ORDER BY k.szemely, j.ev, j.honap), j.szem_id, k.szemely, "
                     "k.nev, 0, CAST(j.ev AS VARCHAR(4)) || '.' || SUBSTR(CAST(100 + j.honap AS VARCHAR(3)), "
                     "2, 2), "
                     "CAST(COUNT(*) AS VARCHAR(10)) || ' nyitott tétel' "
                     "FROM zrk_jogc j LEFT JOIN zrk_kszt k ON k.szem_id = j.szem_id "
                     "WHERE j.fokifsz = 0 AND (j.ev * 100 + j.honap) < ? "
                     "GROUP BY j.szem_id, k.szemely, k.nev, j.ev, j.honap"),
                 {listId, period});
        bareExec(QStringLiteral("COMMIT"));
    }
}

// --- ORDER BY nev COLLATE hu against the binary ORDER BY nev -----------------------------------

void orderHungarian(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            bareRows(QStringLiteral("SELECT nev FROM zrk_kszt ORDER BY nev COLLATE hu")));
}

void orderBinary(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareRows(QStringLiteral("SELECT nev FROM zrk_kszt ORDER BY nev")));
}

const bench::Operation operations[] = {
    {"pick list by name", &pickListOurs, &pickListBare},
    {"grid title click", &titleClickOurs, &titleClickBare},
    {"filter first/last name", &rangeNamesOurs, &rangeNamesBare},
    {"filter opening", &filterOpeningOurs, &filterOpeningBare},
    {"month-closing alarm", &alarmOurs, &alarmBare},
    {"ORDER BY hu / binary", &orderHungarian, &orderBinary},
};

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QList<int> sizes{10000, 100000};
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--persons=", 10) == 0)
            sizes = {std::atoi(argv[i] + 10)};
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    Environment& e = env();
    e.common = std::make_unique<testsupport::SchemaDatabase>(testsupport::SchemaDatabase::Kind::Common,
                                                             QStringLiteral("zc"));
    e.instance = std::make_unique<testsupport::SchemaDatabase>(testsupport::SchemaDatabase::Kind::Instance,
                                                               QStringLiteral("zc"));
    SetSessionConnection(testsupport::TestServer::server(), e.common->name(), e.instance->name(),
                         testsupport::TestServer::login(), testsupport::TestServer::password());
    e.dm = std::make_unique<TDataModule1>(e.procedures);
    e.dm->DataModuleCreate();
    e.context.dataModule = e.dm.get();
    e.dm->StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("C"),
                       QString::number(GeneratedCompany::kYear), 4);
    e.dm->StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("C"),
                       QString::number(GeneratedCompany::kMonth), 2);
    e.pickList = std::make_unique<TfAltszur>(e.context);

    const char* engine = testsupport::TestServer::isPostgres() ? "postgres" : "sqlite";
    bench::RatioReporter reporter;
    for (int persons : sizes) {
        QElapsedTimer timer;
        timer.start();
        GeneratedCompany::fill(e.dm->adoPeldany, persons);
        if (testsupport::TestServer::isPostgres())
            e.dm->adoPeldany.execute(QStringLiteral("ANALYZE"));
        std::fprintf(stderr, "generated %d persons on %s in %.1f s\n", persons, engine,
                     timer.elapsed() / 1000.0);
        benchmark::ClearRegisteredBenchmarks();
        bench::registerPairs(operations, persons);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    reporter.printTable(engine, operations, sizes);

    e.pickList.reset();
    e.barePrepared.clear();
    e.dm.reset();
    e.instance.reset();
    e.common.reset();
    benchmark::Shutdown();
    return 0;
}
