// The annual certificate's collection: job 'a' of the annual-tax runner for 10,000 generated persons
// with a year of closed pay items and three lines with rules (each person in its own transaction: the
// rule lines read, the person's rows deleted and written anew from the items), against writing the same
// certificate rows bare, one transaction per person as the run keeps them, in the same run. The engine is
// SQLite, or the PostgreSQL server that ZRK_TEST_SERVER names. Prints a table of the fastest rounds: our
// time, the bare time and their ratio.
//
//   bench_returns                  10,000 persons
//   bench_returns --persons=1000   another size
#include "bench/common/PairedRuns.h"
#include "bench/common/SchemaCompany.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "returns/certificate/AnnualCertificate.h"
#include "returns/certificate/AnnualTaxRun.h"
#include "returns/procedures/ReturnsProcedures.h"
#include "tests/support/SessionFixture.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using Environment = bench::SchemaEnvironment;

Environment& env()
{
    static Environment e;
    return e;
}

class SilentProgress : public closing::RunProgress {
public:
    void begin(int) override {}
    void person(int, const QString&) override {}
    void remaining(const QString&) override {}
    void finished() override {}
};

void collectOurs(benchmark::State& state)
{
    TDataModule1& dm = *env().dm;
    for (auto _ : state) {
        state.PauseTiming();
        dm.adoPeldany.execute(QStringLiteral("DELETE FROM zrk_ado_tetel"));
        state.ResumeTiming();
        returns::AnnualTaxRun run(dm.adoPeldany, [&dm] { return dm.NextId(); });
        run.setUp(QStringLiteral("a"),
                  returns::AnnualCertificate::runnerSelection(
                      returns::AnnualCertificate::personList(2023, returns::PersonListChoice::Everyone),
                      returns::RunScope::AllListed, 0),
                  QStringLiteral("2023"));
        SilentProgress progress;
        run.run(progress);
        if (run.personsDone() != env().persons)
            state.SkipWithError("not every person was collected");
    }
}

// The same rows (three lines per person, the values the items give) written bare: per person, in a
// transaction of its own as the run keeps them, its rows deleted and inserted through one prepared
// statement each, without rules, sums or procedure calls.
void collectBare(benchmark::State& state)
{
    platform::Connection& db = env().dm->adoPeldany;
    for (auto _ : state) {
        state.PauseTiming();
        db.execute(QStringLiteral("DELETE FROM zrk_ado_tetel"));
        state.ResumeTiming();
        QSqlDatabase connection = db.database();
        QSqlQuery remove(connection);
        QSqlQuery write(connection);
        if (!remove.prepare(
                QStringLiteral("DELETE FROM zrk_ado_tetel WHERE szem_id = ? AND gyf_id IN (1, 2, 3)")) ||
            !write.prepare(
                QStringLiteral("INSERT INTO zrk_ado_tetel (id, gyf_id, szem_id, ho, o1, o2, o3, o4) "
                               "VALUES (?, ?, ?, ?, ?, 0, 0, ?)")))
            throw platform::DbError(write.lastError().text());
        int id = 1;
        const QList<QVariantList> rows{{1, 12, 3600000, 3600000}, {2, 0, 150000, 150000}, {3, 0, 3750000, 0}};
        for (int person = 1; person <= env().persons; ++person) {
            connection.transaction();
            remove.bindValue(0, person);
            if (!remove.exec())
                throw platform::DbError(remove.lastError().text());
            for (const QVariantList& r : rows) {
                write.bindValue(0, id++);
                write.bindValue(1, r.at(0));
                write.bindValue(2, person);
                write.bindValue(3, r.at(1));
                write.bindValue(4, r.at(2));
                write.bindValue(5, r.at(3));
                if (!write.exec())
                    throw platform::DbError(write.lastError().text());
            }
            connection.commit();
        }
    }
}

const bench::Operation operations[] = {
    {"collect the annual certificate", &collectOurs, &collectBare},
};

void fillCompany(int persons)
{
    platform::Connection& db = env().dm->adoPeldany;
    platform::TransactionGuard transaction(db);
    platform::Query person(
        db, QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, adosz, kilep, szamfa, "
                           "szamfb) VALUES (:id, :id2, :nev, :adosz, '9999-12-31', 'N', 'N')"));
    platform::Query item(
        db, QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, "
                           "osszeg) VALUES (:id, :p, :j, 2023, :m, 'A', 1, :m2, :o)"));
    int itemId = 1;
    for (int i = 1; i <= persons; ++i) {
        person.bind(QStringLiteral("id"), i)
            .bind(QStringLiteral("id2"), i)
            .bind(QStringLiteral("nev"), QStringLiteral("Dolgozó %1").arg(i))
            .bind(QStringLiteral("adosz"), QStringLiteral("84%1").arg(i, 8, 10, QLatin1Char('0')))
            .execSql();
        for (int month = 1; month <= 13; ++month)
            item.bind(QStringLiteral("id"), itemId++)
                .bind(QStringLiteral("p"), i)
                .bind(QStringLiteral("j"), month <= 12 ? 100 : 200)
                .bind(QStringLiteral("m"), month <= 12 ? month : 12)
                .bind(QStringLiteral("m2"), month <= 12 ? month : 12)
                .bind(QStringLiteral("o"), month <= 12 ? 300000 : 150000)
                .execSql();
    }
    db.execute(QStringLiteral(
        "INSERT INTO zrk_ado_gyf (id, ev, tipus, sor, sorrend, megjelen_sor, szoveg, m1_kell, m4_kell, "
        "ho_kell, "
        "gyujtes, hh) VALUES "
        "(1, 2023, 'M30', 1, 10, '1.', 'Bérjövedelem', 'I', 'I', 'I', 'o1 = elem(100-199); o4 = "
        "elem(100-199); "
        "ho = honap(100-199)', '1'), "
        "(2, 2023, 'M30', 2, 20, '2.', 'Egyéb jövedelem', 'I', 'I', 'N', 'o1 = elem(200-299); o4 = "
        "elem(200-299)', "
        "'1'), "
        "(3, 2023, 'M30', 4, 30, '4.', 'Összevont adóalap', 'I', 'N', 'N', 'o1 = elem(100-299)', '1')"));
    transaction.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    const int persons = bench::personsArgument(argc, argv, 10000);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    Environment& e = env();
    e.persons = persons;
    database::registerReturnsProcedures(e.procedures);
    e.open();
    fillCompany(persons);

    bench::runAndPrintPairs(operations, persons);

    e.close();
    benchmark::Shutdown();
    return 0;
}
