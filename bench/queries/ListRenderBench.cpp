// The user-defined list's render of a generated list of 20,000 pay items (two sort levels, a subtotal
// break per person, two totals), against the bare cost of inserting the same finished lines into the
// work table through Qt Sql alone in one transaction, in the same run. The engine is SQLite, or the
// PostgreSQL server that ZRK_TEST_SERVER names. Prints a table of the fastest rounds: our time, the
// bare time and their ratio.
//
//   bench_queries                 20,000 rows
//   bench_queries --rows=5000     another size
#include "bench/common/PairedRuns.h"
#include "bench/common/SchemaCompany.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "queries/listgen/TdataSzerk.h"
#include "tests/support/SessionFixture.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The order of the members matters for destruction: the engine works on the data module's
// connection and calls back into it, so it must go first, then the data module, then the registry
// and the databases.
struct Environment {
    std::unique_ptr<testsupport::SchemaDatabase> common;
    std::unique_ptr<testsupport::SchemaDatabase> instance;
    platform::ProcedureRegistry procedures = testsupport::coreProcedures();
    std::unique_ptr<TDataModule1> dm;
    std::unique_ptr<TdataSzerk> engine;
    int snapshot = 0;
    // Filled once by main from an untimed render; renderBare writes exactly these lines in each
    // round.
    QStringList lines; // the finished lines of one render, for the bare inserts
};

Environment& env()
{
    static Environment e;
    return e;
}

// Deletes the lines of one render by its run id, so that the work table does not grow from round
// to round and later rounds start from the same state as earlier ones.
void removeRun(int id)
{
    platform::Query q(env().dm->adoPeldany, QStringLiteral("DELETE FROM zrk_lista_tmp WHERE id = :id"));
    q.bind(QStringLiteral("id"), id);
    q.execSql();
}

// render returns the id under which it stored its lines. Their removal needs that id and happens
// with the clock stopped, so only the render itself is timed.
void renderOurs(benchmark::State& state)
{
    for (auto _ : state) {
        const int id = env().engine->render(env().snapshot, listgen::RenderMode::Print);
        state.PauseTiming();
        removeRun(id);
        state.ResumeTiming();
    }
}

// Writes under the fixed id -1, which can be used again in each round because the lines are
// removed after the commit. Preparing the insert is inside the timed part; the removal is not.
void renderBare(benchmark::State& state)
{
    platform::Connection& c = env().dm->adoPeldany;
    for (auto _ : state) {
        QSqlQuery q(c.database());
        if (!q.exec(QStringLiteral("BEGIN")))
            throw platform::DbError(q.lastError().text());
        QSqlQuery insert(c.database());
        insert.prepare(
            QStringLiteral("INSERT INTO zrk_lista_tmp (id, sor, seged_id, seged_kod, seged_kod2, ch400) "
                           "VALUES (-1, ?, ?, 'B', 'B', ?)"));
        // Lines are numbered from 1, and the same number goes into both sor and seged_id.
        int n = 0;
        for (const QString& line : env().lines) {
            ++n;
            insert.bindValue(0, n);
            insert.bindValue(1, n);
            insert.bindValue(2, line);
            if (!insert.exec())
                throw platform::DbError(insert.lastError().text());
        }
        if (!q.exec(QStringLiteral("COMMIT")))
            throw platform::DbError(q.lastError().text());
        state.PauseTiming();
        removeRun(-1);
        state.ResumeTiming();
    }
}

// Each entry pairs our operation with its bare counterpart under one printed name; main hands the
// whole table to runAndPrintPairs.
const bench::Operation operations[] = {
    {"render a list", &renderOurs, &renderBare},
};

// Persons with pay items: rows / 4 persons with four items each, of two pay elements.
void generate(platform::Connection& db, int rows)
{
    // One transaction covers the generated data and the list definition, so all of it becomes
    // permanent together at the commit below.
    platform::TransactionGuard transaction(db);
    db.execute(QStringLiteral("INSERT INTO zrk_jt (jogcim, nev) VALUES (100, 'Alapbér'), (110, 'Túlóra'), "
                              "(160, 'Munkába járás'), (600, 'Szakszervezeti tagdíj')"));
    // Both queries are created once and rebound for each person or item, so their SQL text is not
    // set again in the loop.
    platform::Query person(
        db, QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev) VALUES (:id, :id2, :nev)"));
    platform::Query item(
        db, QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, "
                           "fokifsz, osszeg) VALUES (:id, :szem, :jc, 2024, 3, 'A', 1, 0, :osszeg)"));
    // Four items per person: 20000 rows make 5000 persons, and 10 rows make 2 persons with 8
    // items. Below 4 the division gives 0, which is raised to one person.
    const int persons = std::max(1, rows / 4);
    int id = 1000000;
    for (int p = 1; p <= persons; ++p) {
        person.bind(QStringLiteral("id"), p)
            .bind(QStringLiteral("id2"), p)
            .bind(QStringLiteral("nev"), QStringLiteral("Dolgozó Ödön %1").arg(p));
        person.execSql();
        // One item for each of the four elements inserted above. The ids count on across persons,
        // so with 20000 rows they run from 1000001 to 1020000.
        for (int jc : {100, 110, 160, 600}) {
            item.bind(QStringLiteral("id"), ++id)
                .bind(QStringLiteral("szem"), p)
                .bind(QStringLiteral("jc"), jc)
                .bind(QStringLiteral("osszeg"),
                      QString::number(1000 + (p * jc) % 90000) + QStringLiteral(".50"));
            item.execSql();
        }
    }
    // The list: person (level 1, break), element name (level 2), amount and payment number totalled.
    db.execute(
        QStringLiteral("INSERT INTO zrk_lista_fej (id, nev, lista_id, leiras, p_tajol, p_osszes) VALUES "
                       "(-5, 'MÉRÉS', 92, 'mérés', 'A', 'T')"));
    // Copies every field of list 92 into list -5. The new id is -100 minus the old one, so field 7
    // would become -107 and distinct fields keep distinct ids. A CASE without ELSE gives null, so
    // fields not named are copied too, but with those settings empty.
    db.execute(QStringLiteral(
        "INSERT INTO zrk_lista_gyerek (id, fej_id, mezo_id, sor, fejlec, hossz, igazit, lathat, lathat_sor, "
        "lathat_nyom, osszes, rendez, osszegf) SELECT -100 - id, -5, id, sor, fejlec, hossz, igazit, "
        "CASE WHEN fiz_nev IN ('szemely', 'nev', 'jogcim_nev', 'osszeg', 'kifsz') THEN 'I' END, "
        "CASE fiz_nev WHEN 'szemely' THEN '1' WHEN 'nev' THEN '2' WHEN 'jogcim_nev' THEN '3' "
        "WHEN 'osszeg' THEN '4' END, 'I', CASE WHEN fiz_nev IN ('osszeg', 'fokifsz') THEN 'I' END, "
        "CASE fiz_nev WHEN 'szemely' THEN '1' WHEN 'jogcim_nev' THEN '2' END, "
        "CASE WHEN fiz_nev = 'szemely' THEN 'I' END FROM zrk_lista_mezo WHERE lista_id = 92"));
    // The statement above marks fokifsz for totalling but leaves its lathat and lathat_sor null;
    // this one fills both and puts it in place 5.
    db.execute(QStringLiteral(
        "UPDATE zrk_lista_gyerek SET lathat = 'I', lathat_sor = '5' WHERE fej_id = -5 AND "
        "mezo_id = (SELECT id FROM zrk_lista_mezo WHERE lista_id = 92 AND fiz_nev = 'fokifsz')"));
    transaction.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    int rows = 20000;
    for (int i = 1; i < argc; ++i) {
        // 7 is the length of the prefix, so the number is read from just behind the equals sign.
        if (std::strncmp(argv[i], "--rows=", 7) == 0)
            rows = std::atoi(argv[i] + 7);
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    Environment& e = env();
    e.common = std::make_unique<testsupport::SchemaDatabase>(testsupport::SchemaDatabase::Kind::Common,
                                                             QStringLiteral("zq"));
    e.instance = std::make_unique<testsupport::SchemaDatabase>(testsupport::SchemaDatabase::Kind::Instance,
                                                               QStringLiteral("zq"));
    // The session is given the names of both databases, so both have to be created before this
    // call.
    SetSessionConnection(testsupport::TestServer::server(), e.common->name(), e.instance->name(),
                         testsupport::TestServer::login(), testsupport::TestServer::password());
    e.dm = std::make_unique<TDataModule1>(e.procedures);
    e.dm->DataModuleCreate();
    // The lambdas copy this plain pointer, which does not keep the data module alive; the engine
    // must not be used once e.dm is reset.
    TDataModule1* dm = e.dm.get();
    e.engine = std::make_unique<TdataSzerk>(
        dm->adoPeldany, [dm] { return dm->NextId(); },
        [dm](const QString& key) { return dm->GetSetting(key); });
    generate(dm->adoPeldany, rows);
    if (testsupport::TestServer::isPostgres())
        dm->adoPeldany.execute(QStringLiteral("ANALYZE"));
    // -5 is the id of the list that generate inserted, so this has to follow it. Each render takes
    // the resulting snapshot, which is made once here and stays out of the times.
    e.snapshot = e.engine->snapshot(-5);
    // An untimed render that supplies the lines for the bare inserts, so both sides write the same
    // text.
    const int first = e.engine->render(e.snapshot, listgen::RenderMode::Print);
    platform::Query lines(dm->adoPeldany,
                          QStringLiteral("SELECT ch400 FROM zrk_lista_tmp WHERE id = :id ORDER BY sor"));
    lines.bind(QStringLiteral("id"), first);
    lines.open();
    for (lines.first(); !lines.eof(); lines.next())
        e.lines << lines.field(QStringLiteral("ch400")).asString();
    // Only after the lines have been read: this empties the work table of them before the timed
    // rounds start.
    removeRun(first);
    std::fprintf(stderr, "%lld lines per render\n", static_cast<long long>(e.lines.size()));

    bench::runAndPrintPairs(operations, rows);

    // The engine goes before the data module it calls, and the data module before the databases
    // its connections use.
    e.engine.reset();
    e.dm.reset();
    e.instance.reset();
    e.common.reset();
    benchmark::Shutdown();
    return 0;
}
