// The payroll calculation of a generated company of 10,000 persons with typical items (wages for all,
// overtime, commuting, a union fee, dependants and court orders for some), one procedure call and one
// transaction per person as the workbench's calculation of one person makes them (its group run, which
// reads the run's settings once, is bench_monthly's calculation step), against the bare cost of writing the
// same result rows through Qt Sql alone (per person: one transaction, the computed items removed, the
// ids drawn, the items inserted, the month row updated). The engine is SQLite, or the PostgreSQL server
// that ZRK_TEST_SERVER names (with ZRK_TEST_LOGIN / ZRK_TEST_PASSWORD). Prints both times, their ratio
// and the time per person.
//
//   bench_payroll                    10,000 persons
//   bench_payroll --persons=2000     another size
#include "bench/common/PairedRuns.h"
#include "bench/payroll/PayrollCompany.h"
#include "core/procedures/CoreProcedures.h"
#include "payroll/procedures/PayrollProcedures.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "tests/support/SessionFixture.h"
#include "tests/support/TestServer.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int kYear = 2024;
constexpr int kMonth = 3;

struct Environment {
    platform::ProcedureRegistry procedures;
    std::unique_ptr<testsupport::SchemaDatabase> instance;
    std::unique_ptr<platform::Connection> connection;
    int persons = 10000;
    // The rows the calculation wrote, per person: the items' values and the month row's values.
    QHash<int, QList<QVariantList>> items;
    QHash<int, QVariantList> months;
    QHash<QString, std::shared_ptr<QSqlQuery>> barePrepared;
};

Environment& env()
{
    static Environment e;
    return e;
}

QSqlQuery& bare(const QString& sql)
{
    std::shared_ptr<QSqlQuery>& slot = env().barePrepared[sql];
    if (!slot) {
        slot = std::make_shared<QSqlQuery>(env().connection->database());
        slot->setForwardOnly(true);
        if (!slot->prepare(sql))
            throw platform::DbError(slot->lastError().text(), sql);
    }
    return *slot;
}

void bareExec(const QString& sql, const QVariantList& values)
{
    QSqlQuery& q = bare(sql);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec())
        throw platform::DbError(q.lastError().text(), sql);
    q.finish();
}

void plainExec(const QString& sql)
{
    QSqlQuery q(env().connection->database());
    if (!q.exec(sql))
        throw platform::DbError(q.lastError().text(), sql);
}

void calculationOurs(benchmark::State& state)
{
    Environment& e = env();
    platform::StoredProc sp(*e.connection, QStringLiteral("ZRK_b_szamfejta"));
    sp.declareParameters();
    for (auto _ : state) {
        for (int p = 1; p <= e.persons; ++p) {
            sp.param(1).setValue(p);
            sp.param(2).setValue(kYear);
            sp.param(3).setValue(kMonth);
            sp.execProc();
        }
    }
}

const QString monthColumns = QStringLiteral("brutto rend nrend u25mentes szemkedv frisshkedv csaladkedv "
                                            "csjkedv adoelo adoelr dtbjalap dtbjlev tbjalapn "
                                            "tbjlevn levonas letiltas netto csp1");
const QString itemColumns = QStringLiteral("szemely jogcim kifsz osszeg kezeles alap levalap elojel keret "
                                           "hatralek korrekcio szazalek partner d3 d4 dnap crd");

// The rows the calculation left, to be written again by the bare statements.
void collectResults()
{
    Environment& e = env();
    e.items.clear();
    e.months.clear();
    platform::Query items(*e.connection,
                          QStringLiteral("SELECT szem_id, %1 FROM zrk_jogc WHERE jogcim IN (500, 510, "
                                         "520, 610, 950) ORDER BY szem_id, jogcim")
                              .arg(QString(itemColumns).replace(QLatin1Char(' '), QStringLiteral(", "))));
    items.open();
    for (const QVariantList& row : items.rows())
        e.items[row.at(0).toInt()] << row.mid(1);
    platform::Query months(*e.connection,
                           QStringLiteral("SELECT szem_id, %1 FROM zrk_havi")
                               .arg(QString(monthColumns).replace(QLatin1Char(' '), QStringLiteral(", "))));
    months.open();
    for (const QVariantList& row : months.rows())
        e.months[row.at(0).toInt()] = row.mid(1);
}

void writesBare(benchmark::State& state)
{
    Environment& e = env();
    const QStringList ic = itemColumns.split(QLatin1Char(' '));
    const QStringList mc = monthColumns.split(QLatin1Char(' '));
    QStringList placeholders, sets;
    for (int i = 0; i < ic.size(); ++i)
        placeholders << QStringLiteral("?");
    for (const QString& c : mc)
        sets << c + QStringLiteral(" = ?");
    const QString remove =
        QStringLiteral("DELETE FROM zrk_jogc WHERE szem_id = ? AND ev = 2024 AND honap = 3 AND ab = "
                       "'A' AND fokifsz = 0 AND jogcim IN (500, 510, 520, 610, 950)");
    const QString draw = QStringLiteral("UPDATE zrk__sys_id_seq SET id = id + ? RETURNING id");
    const QString insert =
        QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, ev, honap, ab, fokifsz, cru, %1) VALUES "
                       "(?, ?, 2024, 3, 'A', 0, 'SZAMFEJT', %2)")
            .arg(ic.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
    const QString month =
        QStringLiteral("UPDATE zrk_havi SET %1 WHERE szem_id = ? AND ev = 2024 AND honap = 3")
            .arg(sets.join(QStringLiteral(", ")));
    for (auto _ : state) {
        for (int p = 1; p <= e.persons; ++p) {
            plainExec(QStringLiteral("BEGIN"));
            bareExec(remove, {p});
            const QList<QVariantList>& rows = e.items.value(p);
            QSqlQuery& d = bare(draw);
            d.bindValue(0, static_cast<int>(rows.size()));
            if (!d.exec() || !d.next())
                throw platform::DbError(d.lastError().text(), draw);
            int id = d.value(0).toInt() - static_cast<int>(rows.size());
            d.finish();
            for (const QVariantList& row : rows)
                bareExec(insert, QVariantList{++id, p} + row);
            bareExec(month, e.months.value(p) + QVariantList{p});
            plainExec(QStringLiteral("COMMIT"));
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    Environment& e = env();
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--persons=", 10) == 0)
            e.persons = std::atoi(argv[i] + 10);
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    database::registerCoreProcedures(e.procedures);
    database::registerPayrollProcedures(e.procedures);

    e.instance = std::make_unique<testsupport::SchemaDatabase>(testsupport::SchemaDatabase::Kind::Instance,
                                                               QStringLiteral("zp"));
    e.connection = std::make_unique<platform::Connection>(e.instance->connectionString());
    e.connection->setProcedures(&e.procedures);
    e.connection->open();
    const char* engine = testsupport::TestServer::isPostgres() ? "postgres" : "sqlite";
    QElapsedTimer timer;
    timer.start();
    bench::generatePayrollCompany(*e.connection, e.persons);
    if (testsupport::TestServer::isPostgres())
        e.connection->execute(QStringLiteral("ANALYZE"));
    std::fprintf(stderr, "generated %d persons on %s in %.1f s\n", e.persons, engine,
                 timer.elapsed() / 1000.0);

    // One calculation first, so that both timed runs replace rows as a second calculation does.
    benchmark::RegisterBenchmark("calculation (ZRK_b_szamfejta per person)", &calculationOurs)
        ->Iterations(1)
        ->Repetitions(bench::rounds())
        ->Unit(benchmark::kMillisecond);
    bench::FastestPairReporter reporter("calculation");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    collectResults();
    benchmark::ClearRegisteredBenchmarks();
    benchmark::RegisterBenchmark("bare writes of the same rows", &writesBare)
        ->Iterations(1)
        ->Repetitions(bench::rounds())
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-10s %8s %14s %14s %7s %12s\n", "engine", "persons", "calculation ms", "bare writes ms",
                "ratio", "ms/person");
    std::printf("%-10s %8d %14.1f %14.1f %7.2f %12.3f\n", engine, e.persons, reporter.oursMs(),
                reporter.bareMs(), reporter.oursMs() / reporter.bareMs(), reporter.oursMs() / e.persons);

    e.barePrepared.clear();
    e.connection.reset();
    e.instance.reset();
    benchmark::Shutdown();
    return 0;
}
