// The intake of outside records: 5,000 outside hours records of 2,000 workers are fetched into the local
// staging table and validated (ids, person match, local copy, marks, identity checks), against copying
// the same rows bare from one database into the other, in the same run. The engine is SQLite, or the
// PostgreSQL server that ZRK_TEST_SERVER names. Prints a table of the fastest rounds: our time, the
// bare time and their ratio.
//
//   bench_student                  5,000 records
//   bench_student --records=1000   another size
#include "bench/common/PairedRuns.h"
#include "bench/common/SchemaCompany.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "student/wages/OutsideIntake.h"
#include "tests/support/SessionFixture.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct Environment {
    std::unique_ptr<testsupport::SchemaDatabase> common;
    std::unique_ptr<testsupport::SchemaDatabase> instance;
    std::unique_ptr<testsupport::ScratchDatabase> outsideDb;
    platform::ProcedureRegistry procedures = testsupport::coreProcedures();
    std::unique_ptr<TDataModule1> dm;
    std::unique_ptr<platform::Connection> outside = std::make_unique<platform::Connection>();
    int records = 0;
};

// Lives in main(), so that its connections close while the application and Qt's own registry of
// connections still exist (a static would be destroyed after them).
Environment* current = nullptr;

Environment& env()
{
    return *current;
}

const QString copiedColumns = QStringLiteral(
    "id, tulajdonsagok, ev, ho, adoazon, ceg_adoszam, ora, besbero, nap, rj_levonando, nev, szuldat, tajsz, "
    "kifh, szerv, belepes, kilepes");

// Every record back to delivered, and no local copies.
void resetRecords()
{
    env().outside->execute(
        QStringLiteral("UPDATE adok_kapok SET id = NULL, szemely = 0, tulajdonsagok = '00") +
        QString(29, QLatin1Char('0')) + QStringLiteral("'"));
    env().dm->adoPeldany.execute(QStringLiteral("DELETE FROM adok_kapok"));
}

void intakeOurs(benchmark::State& state)
{
    TDataModule1& dm = *env().dm;
    for (auto _ : state) {
        state.PauseTiming();
        resetRecords();
        state.ResumeTiming();
        student::OutsideIntake intake(
            dm.adoPeldany, *env().outside, {2024, 3}, [&dm] { return dm.NextId(); },
            [](const QString& message) { throw platform::DbError(message); });
        const auto result =
            intake.run(student::OutsideIntake::Kind::Hours, [] { return student::OutsideIntake::AllFirms; });
        if (result.fetched != env().records)
            state.SkipWithError("not every record was fetched");
    }
}

// The same rows read from outside and written into the local table one by one, through one prepared
// statement, without ids, matches, marks or checks.
void intakeBare(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        resetRecords();
        env().outside->execute(QStringLiteral("UPDATE adok_kapok SET id = unique_id"));
        state.ResumeTiming();
        QSqlQuery read(env().outside->database());
        read.setForwardOnly(true);
        if (!read.exec(QStringLiteral("SELECT ") + copiedColumns + QStringLiteral(" FROM adok_kapok")))
            throw platform::DbError(read.lastError().text());
        QSqlQuery write(env().dm->adoPeldany.database());
        QStringList marks;
        for (int i = 0; i < 17; ++i)
            marks << QStringLiteral("?");
        if (!write.prepare(QStringLiteral("INSERT INTO adok_kapok (") + copiedColumns +
                           QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')')))
            throw platform::DbError(write.lastError().text());
        constexpr int hours = 6; // the outside text "7,5" into the local number column
        while (read.next()) {
            for (int c = 0; c < 17; ++c)
                write.bindValue(c, c == hours ? QVariant(read.value(c).toString().replace(QLatin1Char(','),
                                                                                          QLatin1Char('.')))
                                              : read.value(c));
            if (!write.exec())
                throw platform::DbError(write.lastError().text());
        }
    }
}

const bench::Operation operations[] = {
    {"fetch and validate outside records", &intakeOurs, &intakeBare},
};

void fillCompany(int records)
{
    Environment& e = env();
    platform::Connection& db = e.dm->adoPeldany;
    {
        platform::TransactionGuard transaction(db);
        platform::Query person(
            db, QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, szuldat, adosz, szamfa, "
                               "szamfb) VALUES (:id, :id, :nev, '1990-03-01', :adosz, 'N', 'N')"));
        for (int i = 1; i <= 2000; ++i)
            person.bind(QStringLiteral("id"), i)
                .bind(QStringLiteral("nev"), QStringLiteral("Diák %1").arg(i))
                .bind(QStringLiteral("adosz"), QStringLiteral("84%1").arg(i, 8, 10, QLatin1Char('0')))
                .execSql();
        db.execute(QStringLiteral("INSERT INTO zrk_ceg (id, megnevezes, adoszam, ertekhatar) VALUES "
                                  "(1, 'Alma Kft.', 10000001, 200000)"));
        transaction.commit();
    }
    e.outside->execute(QStringLiteral(
        "CREATE TABLE adok_kapok (unique_id INTEGER, id INTEGER, tulajdonsagok VARCHAR(40), szemely INTEGER, "
        "ev INTEGER, ho INTEGER, adoazon VARCHAR(10), ceg_adoszam BIGINT, ora VARCHAR(12), besbero INTEGER, "
        "nap INTEGER, rj_levonando NUMERIC(15, 2), nev VARCHAR(200), anev VARCHAR(100), lnev VARCHAR(100), "
        "neme VARCHAR(1), szuldat VARCHAR(20), szulh VARCHAR(100), tajsz VARCHAR(10), irsz VARCHAR(10), "
        "varos VARCHAR(100), utca VARCHAR(120), eirsz VARCHAR(10), evaros VARCHAR(100), eutca VARCHAR(120), "
        "kifh INTEGER, szerv INTEGER, kifmod INTEGER, adojov VARCHAR(10), email VARCHAR(100), "
        "bankszla VARCHAR(40), allampkod VARCHAR(10), belepes VARCHAR(10), kilepes VARCHAR(10))"));
    // The outside system's keys: its own and the id this system gives.
    e.outside->execute(QStringLiteral("CREATE UNIQUE INDEX adok_kapok_unique ON adok_kapok (unique_id)"));
    e.outside->execute(QStringLiteral("CREATE INDEX adok_kapok_id ON adok_kapok (id)"));
    platform::TransactionGuard transaction(*e.outside);
    platform::Query row(*e.outside,
                        QStringLiteral("INSERT INTO adok_kapok (unique_id, tulajdonsagok, ev, ho, adoazon, "
                                       "ceg_adoszam, ora, besbero, nev, szuldat, tajsz) VALUES (:u, '00', "
                                       "2024, 3, :adoazon, 10000001, '7,5', 1500, :nev, '1990.03.01', "
                                       "'123456788')"));
    for (int i = 1; i <= records; ++i)
        row.bind(QStringLiteral("u"), i)
            .bind(QStringLiteral("adoazon"),
                  QStringLiteral("84%1").arg(i % 2000 + 1, 8, 10, QLatin1Char('0')))
            .bind(QStringLiteral("nev"), QStringLiteral("Diák  %1").arg(i % 2000 + 1))
            .execSql();
    transaction.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    int records = 5000;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--records=", 10) == 0)
            records = std::atoi(argv[i] + 10);
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    Environment e;
    current = &e;
    e.records = records;
    e.outsideDb = std::make_unique<testsupport::ScratchDatabase>(QStringLiteral("zq"));
    bench::openSchemaCompany(e.common, e.instance, e.dm, e.procedures);
    e.outside->setConnectionString(e.outsideDb->connectionString());
    e.outside->open();
    fillCompany(records);

    bench::runAndPrintPairs(operations, records);

    e.outside.reset(); // closed before the application goes, not at the program's exit
    e.dm.reset();
    e.outsideDb.reset();
    e.instance.reset();
    e.common.reset();
    benchmark::Shutdown();
    return 0;
}
