// The payroll calculation of a generated company of 10,000 persons with typical items (wages for all,
// overtime, commuting, a union fee, dependants and court orders for some), one procedure call and one
// transaction per person as the workbench's group run makes them, against the bare cost of writing the
// same result rows through Qt Sql alone (per person: one transaction, the computed items removed, the
// ids drawn, the items inserted, the month row updated). The engine is SQLite, or the PostgreSQL server
// that ZRK_TEST_SERVER names (with ZRK_TEST_LOGIN / ZRK_TEST_PASSWORD). Prints both times, their ratio
// and the time per person.
//
//   bench_payroll                    10,000 persons
//   bench_payroll --persons=2000     another size
#include "bench/common/PairedRuns.h"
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

QString flags(const QList<int>& yes)
{
    QString s(30, QLatin1Char('N'));
    for (int p : yes)
        s[p - 1] = QLatin1Char('I');
    return s;
}

void run(platform::Connection& c, const QString& sql, const QList<QVariantList>& rows)
{
    platform::Query q(c, sql);
    for (const QVariantList& row : rows) {
        for (int i = 0; i < row.size(); ++i)
            q.bind(QStringLiteral("v%1").arg(i), row.at(i));
        q.execSql();
    }
}

// Pay elements, their roles, and the persons with their accounts, dependants, court orders and items.
void generate(platform::Connection& c, int persons)
{
    platform::TransactionGuard transaction(c);
    const QList<int> wage{7, 8, 15};
    run(c,
        QStringLiteral(
            "INSERT INTO zrk_jt (jogcim, nev, kezeles, tipus, admod, dio) VALUES (:v0, :v1, :v2, :v3, "
            ":v4, :v5)"),
        {{100, QStringLiteral("Alapbér"), 10, 1, 1, flags(wage)},
         {110, QStringLiteral("Túlóra"), 20, 1, 1, flags(wage)},
         {160, QStringLiteral("Munkába járás"), 30, 1, 0, flags({15})},
         {600, QStringLiteral("Szakszervezeti tagdíj"), 60, 6, 0, flags({15})},
         {500, QStringLiteral("Személyi jövedelemadó"), 500, 2, 1, flags({15})},
         {510, QStringLiteral("TB járulék"), 510, 3, 0, flags({15})},
         {520, QStringLiteral("Szociális hozzájárulási adó"), 520, 2, 0, flags({})},
         {610, QStringLiteral("Letiltás"), 610, 5, 0, flags({15})},
         {950, QStringLiteral("Bankba utalás"), 950, 6, 0, flags({15})}});
    run(c, QStringLiteral("UPDATE zrk_puy SET kod = :v1 WHERE nev = :v0"),
        {{QStringLiteral("PWSZOCHOLE"), QStringLiteral("520")},
         {QStringLiteral("PWLETILTAS"), QStringLiteral("610")}});
    run(c, QStringLiteral("INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (0, :v0, 'N', :v1, 8)"),
        {{QStringLiteral("PWADORLE"), QStringLiteral("500")},
         {QStringLiteral("PWTBJ300"), QStringLiteral("510")},
         {QStringLiteral("PWBANKIUT"), QStringLiteral("950")}});

    QList<QVariantList> people, accounts, months, dependants, orders, items;
    int itemId = 1000000;
    for (int p = 1; p <= persons; ++p) {
        people << QVariantList{p, p, QStringLiteral("Dolgozó %1").arg(p),
                               QDate(1960 + p % 45, 1 + p % 12, 1 + p % 28)};
        accounts << QVariantList{2 * p, p, 1};
        months << QVariantList{3000000 + p, p};
        const auto item = [&](int element, int amount) {
            items << QVariantList{++itemId, p, element, QString::number(amount)};
        };
        item(100, 280000 + (p % 50) * 7300);
        if (p % 3 == 0)
            item(110, 20000 + (p % 7) * 3100);
        if (p % 2 == 0)
            item(160, 9000 + (p % 4) * 1500);
        if (p % 5 == 0)
            item(600, 2500);
        if (p % 4 == 0)
            dependants << QVariantList{p, QString(12, QLatin1Char('1')).leftJustified(24)};
        if (p % 8 == 0)
            dependants << QVariantList{p, QString(12, QLatin1Char('1')).leftJustified(24)};
        if (p % 20 == 0) {
            accounts << QVariantList{2 * p + 1, p, 2};
            orders << QVariantList{p, p, 2 * p + 1};
        }
    }
    run(c,
        QStringLiteral(
            "INSERT INTO zrk_kszt (szem_id, szemely, nev, aktkif, szuldat) VALUES (:v0, :v1, :v2, 1, :v3)"),
        people);
    run(c, QStringLiteral("INSERT INTO zrk_utalas (id, szem_id, kod) VALUES (:v0, :v1, :v2)"), accounts);
    run(c, QStringLiteral("INSERT INTO zrk_havi (id, szem_id, ev, honap, ver) VALUES (:v0, :v1, 2024, 3, 1)"),
        months);
    run(c, QStringLiteral("INSERT INTO zrk_csp (szem_id, nev, honapok) VALUES (:v0, 'Gyermek', :v1)"),
        dependants);
    run(c,
        QStringLiteral(
            "INSERT INTO zrk_bvmtk (id, szem_id, osszeg, szazalek, hatralek, also, utalas_id) VALUES "
            "(:v0, :v1, 0, 33, 500000, 0, :v2)"),
        orders);
    run(c,
        QStringLiteral(
            "INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, osszeg) VALUES "
            "(:v0, :v1, :v2, 2024, 3, 'A', 1, 0, CAST(:v3 AS NUMERIC(15, 2)))"),
        items);
    transaction.commit();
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
    generate(*e.connection, e.persons);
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
