// The monthly return's collection: a month of generated persons (month data, month totals and three pay
// items each) collected by the 2024 collector, against writing the same sheet rows bare (one prepared
// insert, one transaction per person), in the same run; and the return's XML file written from those
// rows as it is made, against writing the same bytes bare, with the growth of the peak memory that the
// file's writing caused. The engine is SQLite, or the PostgreSQL server
// that ZRK_TEST_SERVER names. Prints a table of the fastest rounds: our time, the bare time and their
// ratio.
//
//   bench_efiling                   10,000 persons
//   bench_efiling --persons=1000    another size
#include "bench/common/PairedRuns.h"
#include "bench/common/SchemaCompany.h"
#include "core/procedures/PersonNames.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "efiling/collection/CollectionRun.h"
#include "efiling/procedures/EfilingProcedures.h"
#include "efiling/returns/MonthlyReturn.h"
#include "efiling/returns/ReturnFile.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "tests/support/SessionFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <memory>

namespace {

struct Environment : bench::SchemaEnvironment {
    // The rows a collection leaves, per person: sor and the twelve values.
    QList<QList<QVariantList>> rows;
    QTemporaryDir files;
    // The return's file as the first write made it.
    QByteArray returnBytes;
};

Environment& env()
{
    static Environment e;
    return e;
}

const efiling::ReturnMonth month{2024, 3};

class NoProgress : public efiling::CollectionProgress {
public:
    void begin(int) override {}
    void person(int, const QString&) override {}
    void remaining(const QString&) override {}
    void personFailed(const QString& message) override { throw platform::DbError(message); }
    void finished() override {}
};

void collectOurs(benchmark::State& state)
{
    TDataModule1& dm = *env().dm;
    for (auto _ : state) {
        efiling::CollectionRun run(dm.adoPeldany, month, efiling::ProgramCollectors());
        NoProgress progress;
        if (run.collect(progress) != 0)
            state.SkipWithError("a person failed");
    }
}

void keepCollectedRows()
{
    Environment& e = env();
    e.rows.clear();
    e.rows.resize(e.persons);
    platform::Query q(e.dm->adoPeldany,
                      QStringLiteral("SELECT szem_id, sor, ertek_1, ertek_2, ertek_3, ertek_4, "
                                     "ertek_5, ertek_6, ertek_7, ertek_8, ertek_9, ertek_10, "
                                     "ertek_11, ertek_12 FROM zrk_0608_j WHERE ev = 2024 AND "
                                     "ho = 3 ORDER BY szem_id, sor"));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        QVariantList row;
        for (int c = 1; c < 14; ++c)
            row << (q.field(c).isNull() ? QVariant() : QVariant(q.field(c).asString()));
        e.rows[q.field(0).asInt() - 1].append(row);
    }
}

// The same rows deleted and written again through one prepared insert, a transaction per person.
void collectBare(benchmark::State& state)
{
    Environment& e = env();
    for (auto _ : state) {
        e.dm->adoPeldany.execute(QStringLiteral("DELETE FROM zrk_0608_j WHERE ev = 2024 AND ho = 3"));
        QSqlQuery write(e.dm->adoPeldany.database());
        if (!write.prepare(
                QStringLiteral("INSERT INTO zrk_0608_j (szem_id, ev, ho, lap, sor, ertek_1, ertek_2, "
                               "ertek_3, ertek_4, ertek_5, ertek_6, ertek_7, ertek_8, ertek_9, "
                               "ertek_10, ertek_11, ertek_12) VALUES (?, 2024, 3, 1, ?, ?, ?, ?, ?, ?, "
                               "?, ?, ?, ?, ?, ?, ?)")))
            throw platform::DbError(write.lastError().text());
        for (int p = 0; p < e.persons; ++p) {
            platform::TransactionGuard transaction(e.dm->adoPeldany);
            for (const QVariantList& row : e.rows.at(p)) {
                write.bindValue(0, p + 1);
                for (int c = 0; c < 13; ++c)
                    write.bindValue(c + 1, c == 0 ? row.at(0).toInt() : row.at(c));
                if (!write.exec())
                    throw platform::DbError(write.lastError().text());
            }
            transaction.commit();
        }
    }
}

void writeReturnFile(const QString& path)
{
    TDataModule1& dm = *env().dm;
    efiling::MonthlyReturnRequest request;
    request.period = efiling::ReturnPeriod::of(month.year, month.month, QLatin1Char('N'));
    database::PersonNamePartReader names(dm.adoPeldany);
    const efiling::NamePartSource namePart = [&names](int personId, const QString& which,
                                                      const QString& part) {
        return names.part(personId, which, part);
    };
    efiling::CheckedXmlStream file(path);
    efiling::WriteMonthlyReturn(dm.adoPeldany, namePart, request,
                                [&file](const QStringList& lines) { file.write(lines); });
    file.commit();
}

void writeReturnOurs(benchmark::State& state)
{
    const QString path = env().files.filePath(QStringLiteral("ours.xml"));
    for (auto _ : state)
        writeReturnFile(path);
}

// The same bytes written to a file of their own.
void writeReturnBare(benchmark::State& state)
{
    const QString path = env().files.filePath(QStringLiteral("bare.xml"));
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(env().returnBytes) != env().returnBytes.size())
            state.SkipWithError("the bare file cannot be written");
    }
}

const bench::Operation operations[] = {
    {"collect the 08 return of a month", &collectOurs, &collectBare},
    {"write the 08 return's XML file", &writeReturnOurs, &writeReturnBare},
};

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Writes the return's file once, keeps its bytes for the bare run and prints how much the writing
// raised the process's peak memory (nothing when the file is written as it is made).
void firstReturnWrite()
{
    const long before = peakKilobytes();
    const QString path = env().files.filePath(QStringLiteral("first.xml"));
    writeReturnFile(path);
    const long after = peakKilobytes();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        env().returnBytes = file.readAll();
    std::printf(
        "08 return of %d persons: %.1f MB file, peak memory %.1f MB before the write, raised by %.1f MB\n",
        env().persons, static_cast<double>(env().returnBytes.size()) / 1e6,
        static_cast<double>(before) / 1024, static_cast<double>(after - before) / 1024);
}

void fillCompany(int persons)
{
    platform::Connection& db = env().dm->adoPeldany;
    platform::TransactionGuard transaction(db);
    db.execute(
        QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, tipus, g081, g082, dio2) VALUES (100, 'Alapbér', "
                       "1, 300, 0, '_0')"));
    db.execute(
        QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, tipus, g081, g082, dio2) VALUES (110, 'Pótlék', "
                       "1, 300, 302, '_2')"));
    db.execute(
        QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, tipus, g081, dio2) VALUES (300, 'Szocho', 3, 0, "
                       "'_0')"));
    platform::Query person(db,
                           QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, alkmin1, alkmin0, "
                                          "jogvi, allom, feor, belep, kilep, a08ba) VALUES (:id, :id, :nev, "
                                          "'20', 0, 1, 1, '2511', '2015-01-01', '9999-12-31', 0)"));
    platform::Query monthData(db,
                              QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, besbero, besberj, "
                                             "mrendn, mrendr) VALUES (:id, 2024, 3, :wage, 'H', 8, 0)"));
    platform::Query totals(db,
                           QStringLiteral("INSERT INTO zrk_havi (id, szem_id, ev, honap, ver, dtbjalap, "
                                          "tbjalapn, tbjlevn, ftbjalap) VALUES (:id, :id, 2024, 3, 1, :wage, "
                                          ":wage, :levy, 0)"));
    platform::Query item(db,
                         QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, "
                                        "fokifsz, osszeg, csk_14) VALUES (:id, :p, :j, 2024, 3, 'A', 1, 1, "
                                        ":o, :c)"));
    for (int i = 1; i <= persons; ++i) {
        const qint64 wage = 250000 + (i % 50) * 1000;
        person.bind(QStringLiteral("id"), i)
            .bind(QStringLiteral("nev"), QStringLiteral("Dolgozó %1").arg(i))
            .execSql();
        monthData.bind(QStringLiteral("id"), i).bind(QStringLiteral("wage"), wage).execSql();
        totals.bind(QStringLiteral("id"), i)
            .bind(QStringLiteral("wage"), wage)
            .bind(QStringLiteral("levy"), wage * 185 / 1000)
            .execSql();
        const struct {
            int element;
            qint64 amount;
            qint64 levy;
        } items[] = {{100, wage, 0}, {110, 20000, 0}, {300, 0, wage * 13 / 100}};
        for (int k = 0; k < 3; ++k)
            item.bind(QStringLiteral("id"), i * 3 + k)
                .bind(QStringLiteral("p"), i)
                .bind(QStringLiteral("j"), items[k].element)
                .bind(QStringLiteral("o"), items[k].amount)
                .bind(QStringLiteral("c"), items[k].levy)
                .execSql();
    }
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
    database::registerEfilingProcedures(e.procedures);
    e.open();
    fillCompany(persons);
    {
        efiling::CollectionRun run(e.dm->adoPeldany, month, efiling::ProgramCollectors());
        NoProgress progress;
        run.collect(progress);
        keepCollectedRows();
    }
    firstReturnWrite();
    // A company's server keeps statistics of its tables, as after this first collection.
    if (testsupport::TestServer::isPostgres())
        e.dm->adoPeldany.execute(QStringLiteral("ANALYZE"));

    bench::runAndPrintPairs(operations, persons);

    e.close();
    benchmark::Shutdown();
    return 0;
}
