// The re-posting of a closed month of a generated company of 10,000 persons (a wage posted merged, a
// bonus posted item by item and the tax deduction for every person, the employer's social contribution
// tax of each item in its base, the rounding difference against the month row), through the window's
// plain class (the month's items deleted and ZRK_konyvel run in one transaction), against the bare cost
// of the same: in one transaction the items deleted and the same item rows inserted one by one through
// one prepared statement of Qt Sql. The engine is SQLite, or the PostgreSQL server that ZRK_TEST_SERVER
// names (with ZRK_TEST_LOGIN / ZRK_TEST_PASSWORD). Prints both times and their ratio.
//
//   bench_posting                    10,000 persons
//   bench_posting --persons=2000     another size
#include "bench/common/PairedRuns.h"
#include "core/procedures/CoreProcedures.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "posting/procedures/PostingProcedures.h"
#include "posting/reposting/Reposting.h"
#include "tests/support/SessionFixture.h"
#include "tests/support/TestServer.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The last day of the month that generate fills: its SQL carries year 2024 and month 2 as
// literals, and insertsBare deletes by telj equal to exactly this date. The date and those
// literals have to change together.
const QDate period(2024, 2, 29);

// Members are destroyed in reverse order of declaration, so the connection goes before the
// database it is open on and before the registry it points to. Keep that order when adding
// members.
struct Environment {
    platform::ProcedureRegistry procedures;
    std::unique_ptr<testsupport::SchemaDatabase> instance;
    std::unique_ptr<platform::Connection> connection;
    int persons = 10000;
    // Empty until collectItems has run. Before that, insertsBare would delete the month and write
    // nothing back.
    QList<QVariantList> items; // the rows one re-posting writes
};

// Benchmark functions receive only a State, so they reach the shared objects through this
// function. The object is built on the first call, which main makes before anything else.
Environment& env()
{
    static Environment e;
    return e;
}

// Executes one statement once per row. The value at index i is bound by name to :v{i}, so the SQL
// may use the placeholders in any order, but each row needs a value for every placeholder in it.
void run(platform::Connection& c, const QString& sql, const QList<QVariantList>& rows)
{
    platform::Query q(c, sql);
    for (const QVariantList& row : rows) {
        for (int i = 0; i < row.size(); ++i)
            q.bind(QStringLiteral("v%1").arg(i), row.at(i));
        q.execSql();
    }
}

// Builds 30 flags, all 'N' at first, with zero-based positions 0 and 21 set to 'I' in any case and
// 6 and 19 set from the arguments. For example dio(true, false) has 'I' at 0, 6 and 21 only.
QString dio(bool inTaxBase, bool itemised)
{
    QString s(30, QLatin1Char('N'));
    s[0] = QLatin1Char('I');
    s[6] = inTaxBase ? QLatin1Char('I') : QLatin1Char('N');
    s[19] = itemised ? QLatin1Char('I') : QLatin1Char('N');
    s[21] = QLatin1Char('I');
    return s;
}

// All inserts share one transaction, which spares a commit per row; nothing is kept until the
// commit at the end.
void generate(platform::Connection& c, int persons)
{
    platform::TransactionGuard transaction(c);
    run(c,
        QStringLiteral(
            "INSERT INTO zrk_jt (jogcim, nev, tipus, dio, szla, eszla) VALUES (:v0, :v1, :v2, :v3, :v4, "
            ":v5)"),
        {{100, QStringLiteral("Alapbér"), 1, dio(true, false), QStringLiteral("541"), QStringLiteral("471")},
         {150, QStringLiteral("Jutalom"), 1, dio(true, true), QStringLiteral("541"), QStringLiteral("471")},
         {500, QStringLiteral("Személyi jövedelemadó"), 2, dio(false, false), QStringLiteral("471"),
          QStringLiteral("462")}});
    // The name comes first in each row although :v1 stands first in the SQL, as binding is by
    // name. An UPDATE that matches no row reports no error, so these names must already be in
    // zrk_puy.
    run(c, QStringLiteral("UPDATE zrk_puy SET kod = :v1 WHERE nev = :v0"),
        {{QStringLiteral("PWNYJT"), QStringLiteral("561")},
         {QStringLiteral("PWNYJK"), QStringLiteral("4732")},
         {QStringLiteral("PWDIM2SOR"), QStringLiteral("NNNNNINNNN")},
         {QStringLiteral("PWDIM3SOR"), QStringLiteral("NNNNIINNNN")}});
    run(c, QStringLiteral("INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (0, :v0, 'C', 'I', 1)"),
        {{QStringLiteral("PWDIM2")}, {QStringLiteral("PWDIM3")}});
    QList<QVariantList> people, months, items;
    int itemId = 1000000;
    for (int p = 1; p <= persons; ++p) {
        // The two codes cycle with periods 40 and 7, which share no factor, so the pair repeats
        // only after 280 persons.
        people << QVariantList{p, p, QStringLiteral("Dolgozó %1").arg(p), QStringLiteral("K%1").arg(p % 40),
                               QStringLiteral("P%1").arg(p % 7)};
        // Wages run from 280000 to 637700 and repeat every 50 persons, so each run generates the
        // same amounts. Person 3 gets 280000 + 3 * 7300 = 301900.
        const int wage = 280000 + (p % 50) * 7300;
        // Every third person gets a bonus between 50001 and 50011; for the others it is 0 and no
        // item row is written. Person 3 gets 50004.
        const int bonus = p % 3 == 0 ? 50001 + p % 11 : 0;
        items << QVariantList{++itemId, p, 100, QString::number(wage)};
        if (bonus)
            items << QVariantList{++itemId, p, 150, QString::number(bonus)};
        items << QVariantList{++itemId, p, 500, QString::number(wage * 15 / 100)};
        // Integer division drops the fraction. For person 3, (301900 + 50004) * 13 / 100 is 45747,
        // where the exact value is 45747.52.
        months << QVariantList{3000000 + p, p, QString::number((wage + bonus) * 13 / 100)};
    }
    run(c,
        QStringLiteral(
            "INSERT INTO zrk_kszt (szem_id, szemely, nev, kolts, d3) VALUES (:v0, :v1, :v2, :v3, :v4)"),
        people);
    run(c,
        QStringLiteral(
            "INSERT INTO zrk_havi (id, szem_id, ev, honap, ver, tbjlevn) VALUES (:v0, :v1, 2024, 2, 1, "
            "CAST(:v2 AS NUMERIC(15, 2)))"),
        months);
    run(c,
        QStringLiteral(
            "INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, osszeg) VALUES "
            "(:v0, :v1, :v2, 2024, 2, 'A', 1, 1, CAST(:v3 AS NUMERIC(15, 2)))"),
        items);
    transaction.commit();
}

// Both the SELECT in collectItems and the INSERT in insertsBare use this list, so value i of a row
// read goes back into column i of the row written.
const QString itemColumns =
    QStringLiteral("id, szem_id, ev, ho, telj, crd, bizonylat, szoveg, jkod, jnev, szla, "
                   "eszla, szla2, eszla2, szla3, eszla3, szla4, eszla4, tartozik, kovetel, "
                   "pfelo_kod, apa_id");

// The Reposting object is built outside the timed loop. No round cleans up after itself: the rows
// left by the last one are what collectItems reads.
void repostingOurs(benchmark::State& state)
{
    Environment& e = env();
    const posting::Reposting reposting(*e.connection);
    for (auto _ : state)
        reposting.run(period);
}

// Has to run after the re-posting and before insertsBare. It reads the whole table in id order,
// and the bare inserts then write in that same order.
void collectItems()
{
    Environment& e = env();
    platform::Query q(*e.connection, QStringLiteral("SELECT %1 FROM zrk_pftet ORDER BY id").arg(itemColumns));
    q.open();
    e.items = q.rows();
}

void insertsBare(benchmark::State& state)
{
    Environment& e = env();
    QSqlDatabase db = e.connection->database();
    QStringList marks;
    // One mark per column, counted as commas plus one: the list has 21 commas, giving 22 marks.
    for (int i = 0; i < itemColumns.count(QLatin1Char(',')) + 1; ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO zrk_pftet (%1) VALUES (%2)")
                               .arg(itemColumns, marks.join(QStringLiteral(", ")));
    for (auto _ : state) {
        QSqlQuery begin(db);
        begin.exec(QStringLiteral("BEGIN"));
        // The table still holds these same rows, from the re-posting or from the previous round,
        // so they must go before being inserted again.
        QSqlQuery remove(db);
        remove.prepare(QStringLiteral("DELETE FROM zrk_pftet WHERE telj = ?"));
        remove.bindValue(0, period);
        if (!remove.exec())
            throw platform::DbError(remove.lastError().text(), remove.lastQuery());
        // Prepared once per round and only rebound for each row, so a round pays for one
        // preparation however many items there are.
        QSqlQuery q(db);
        q.prepare(insert);
        for (const QVariantList& row : e.items) {
            for (int i = 0; i < row.size(); ++i)
                q.bindValue(i, row.at(i));
            if (!q.exec())
                throw platform::DbError(q.lastError().text(), insert);
        }
        QSqlQuery commit(db);
        commit.exec(QStringLiteral("COMMIT"));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    Environment& e = env();
    for (int i = 1; i < argc; ++i) {
        // 10 is the length of the prefix, so atoi starts at the digits. Other arguments are left
        // for the benchmark library.
        if (std::strncmp(argv[i], "--persons=", 10) == 0)
            e.persons = std::atoi(argv[i] + 10);
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    database::registerCoreProcedures(e.procedures);
    database::registerPostingProcedures(e.procedures);

    e.instance = std::make_unique<testsupport::SchemaDatabase>(testsupport::SchemaDatabase::Kind::Instance,
                                                               QStringLiteral("zk"));
    e.connection = std::make_unique<platform::Connection>(e.instance->connectionString());
    // The connection is given the address of the registry, which therefore has to outlive it.
    e.connection->setProcedures(&e.procedures);
    e.connection->open();
    const char* engine = testsupport::TestServer::isPostgres() ? "postgres" : "sqlite";
    QElapsedTimer timer;
    timer.start();
    generate(*e.connection, e.persons);
    // PostgreSQL plans from stored statistics; after a bulk load they have to be gathered anew for
    // the plans to fit the filled tables.
    if (testsupport::TestServer::isPostgres())
        e.connection->execute(QStringLiteral("ANALYZE"));
    std::fprintf(stderr, "generated %d persons on %s in %.1f s\n", e.persons, engine,
                 timer.elapsed() / 1000.0);

    // A fixed single iteration makes each repetition time exactly one re-posting, instead of a
    // count chosen by the library.
    benchmark::RegisterBenchmark("re-posting (delete and ZRK_konyvel)", &repostingOurs)
        ->Iterations(1)
        ->Repetitions(bench::rounds())
        ->Unit(benchmark::kMillisecond);
    bench::FastestPairReporter reporter("re-posting");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The rows can be read only now that the re-posting has written them. The registered benchmark
    // is then cleared, or the second run would repeat the re-posting too; the one reporter serves
    // both runs and so holds both times.
    collectItems();
    benchmark::ClearRegisteredBenchmarks();
    benchmark::RegisterBenchmark("bare inserts of the same item rows", &insertsBare)
        ->Iterations(1)
        ->Repetitions(bench::rounds())
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-10s %8s %8s %13s %14s %7s\n", "engine", "persons", "items", "re-posting ms",
                "bare inserts ms", "ratio");
    std::printf("%-10s %8d %8lld %13.1f %14.1f %7.2f\n", engine, e.persons,
                static_cast<long long>(e.items.size()), reporter.oursMs(), reporter.bareMs(),
                reporter.oursMs() / reporter.bareMs());

    // The connection is closed before its database is removed. Both are released here because the
    // static Environment would otherwise last until after app is destroyed.
    e.connection.reset();
    e.instance.reset();
    benchmark::Shutdown();
    return 0;
}
