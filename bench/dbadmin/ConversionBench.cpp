// The conversion of a generated folder of the older program's files (pay elements, 2,000 persons with
// two pay items and yearly totals each, the code file) against inserting the same rows bare in one
// transaction, in the same run: the persons with their records and leave, the items, the totals, the
// monthly rows of the completion and the version mark. The engine is SQLite, or the PostgreSQL server
// that ZRK_TEST_SERVER names. Prints a table of the fastest rounds: our time, the bare time, their ratio.
//
//   bench_conversion                  2,000 persons
//   bench_conversion --persons=500    another size
#include "bench/common/PairedRuns.h"
#include "core/procedures/CoreProcedures.h"
#include "dbadmin/conversion/ConversionRun.h"
#include "dbadmin/procedures/DbadminProcedures.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "platform/text/CodePage.h"
#include "tests/support/SessionFixture.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct Environment {
    std::unique_ptr<testsupport::SchemaDatabase> instance;
    platform::ProcedureRegistry procedures = testsupport::coreProcedures();
    std::unique_ptr<platform::Connection> db;
    QTemporaryDir folder;
    int persons = 2000;
};

Environment& env()
{
    static Environment e;
    return e;
}

QString at(QString line, int start, const QString& text)
{
    if (line.size() < start - 1 + text.size())
        line = line.leftJustified(start - 1 + text.size(), QLatin1Char(' '));
    line.replace(start - 1, text.size(), text);
    return line;
}

QString number(int n, int width)
{
    return QString::number(n).rightJustified(width, QLatin1Char(' '));
}

void writeFile(const QString& name, QStringList lines)
{
    lines << QStringLiteral("*** VEGE ***");
    QFile file(env().folder.filePath(name));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (const QString& line : lines)
        file.write(CodePage::dos852().encode(line) + "\r\n");
}

void writeFolder()
{
    QStringList elements;
    for (int code = 1; code <= 40; ++code)
        elements << at(
            at(at(at(number(code, 3), 4, QStringLiteral("Jogcím %1").arg(code)), 41, QStringLiteral(" 0")),
               55, QStringLiteral("1,2,22")),
            268, QStringLiteral("1"));
    writeFile(QStringLiteral("ypjt.txt"), elements);
    QStringList persons, items, totals;
    for (int p = 1; p <= env().persons; ++p) {
        QString line = at(number(p, 11), 15, QStringLiteral("Dolgozó Árpád %1").arg(p));
        line = at(at(at(line, 42, QStringLiteral("T")), 99, QStringLiteral("     1     2")), 151,
                  QStringLiteral("20090101"));
        persons << at(line, 183, QStringLiteral(" 20  0 10  0  1  2  3  4  5  6"));
        for (int code : {1, 2})
            items << at(at(at(QStringLiteral("A"), 2, number(p, 11)), 19, QStringLiteral(" 1")), 30,
                        number(code, 3) + QStringLiteral("  250000"));
        totals << at(at(number(p, 11), 12, QStringLiteral("   3000000.00")), 36,
                     QStringLiteral("   2500000.00"));
    }
    writeFile(QStringLiteral("ypszt.txt"), persons);
    writeFile(QStringLiteral("ypjogc.txt"), items);
    writeFile(QStringLiteral("yphavih.txt"), totals);
    writeFile(QStringLiteral("ypkod.txt"), {QStringLiteral("K        9Központ")});
}

// The instance without the rows of the previous round.
void emptyTables()
{
    for (const char* table :
         {"zrk_jt", "zrk_kszt", "zrk_kszt3", "zrk_pszab", "zrk_jogc", "zrk_havih", "zrk_kszt2", "zrk_havi"})
        env().db->execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    env().db->execute(QStringLiteral("DELETE FROM zrk_kod WHERE id > 10000"));
}

void conversionOurs(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        emptyTables();
        state.ResumeTiming();
        conversion::ConversionRun run(*env().db, QStringLiteral("1"), [](const QString&) {});
        run.run(env().folder.path() + QLatin1Char('/'));
    }
}

void conversionBare(benchmark::State& state)
{
    platform::Connection& c = *env().db;
    const QDateTime now = platform::Clock::now();
    for (auto _ : state) {
        state.PauseTiming();
        emptyTables();
        state.ResumeTiming();
        platform::TransactionGuard transaction(c);
        int id = database::drawNextId(c, 20 * env().persons + 100);
        platform::Query element(
            c,
            QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, szalap, szszaz, idoadat, jogcok, dio, adalap, "
                           "stat, id, ev, crd, cru) VALUES (:j, :n, 1, 0, :i, :k, :d, 2, :s, :id, "
                           "2009, :crd, '1')"));
        for (int code = 1; code <= 40; ++code)
            element.bind(QStringLiteral("j"), code)
                .bind(QStringLiteral("n"), QStringLiteral("Jogcím %1").arg(code))
                .bind(QStringLiteral("i"), QString(100, u'N'))
                .bind(QStringLiteral("k"), QString(250, u'_'))
                .bind(QStringLiteral("d"), QString(30, u'_'))
                .bind(QStringLiteral("s"), QString(10, u' '))
                .bind(QStringLiteral("id"), --id)
                .bind(QStringLiteral("crd"), now)
                .execSql();
        // The person row with every column the conversion writes, the empty addresses and identity included.
        const QStringList empties =
            QStringLiteral("acimi acimv acimu icimi icimv icimu lcimi lcimv lcimu anev lnev "
                           "adosz tajsz szig utlev nytszam szulh szulhirsz vasut50 rehabkieg "
                           "tartozik")
                .split(QLatin1Char(' '));
        platform::Query person(
            c, QStringLiteral(
                   "INSERT INTO zrk_kszt (szemely, nev, szamfa, szamfb, kifh, szerv, belep, kilep, "
                   "passzivtol, passzivig, mrendn, mrendr, tavtelj, szem_id, ev, dnap, ver, kezelo, "
                   "vegkiegho, crd, cru, %1) VALUES (:sz, :n, 'I', 'N', 1, 2, :b, :e, :e2, :e3, 8, 8, 1, "
                   ":id, 2009, 200911, 1, 10, 0, :crd, '1', %2)")
                   .arg(empties.join(QStringLiteral(", ")),
                        QStringList(empties.size(), QStringLiteral("''")).join(QStringLiteral(", "))));
        platform::Query record(
            c, QStringLiteral("INSERT INTO zrk_kszt3 (szem_id, id, tipus, kod, kodch, tol, ig, crd, cru) "
                              "VALUES (:p, :id, :t, :k, '', :b, :e, :crd, '1')"));
        platform::Query leave(
            c, QStringLiteral(
                   "INSERT INTO zrk_pszab (maxfisz, edkfisz, maxbetn, edkbetn, max11, max12, max13, max14, "
                   "max15, max16, max17, max18, max19, max20, edk11, edk12, edk13, edk14, edk15, edk16, "
                   "edk17, edk18, edk19, edk20, szem_id, ev, dnap, ver, kezelo) VALUES (20, 0, 10, 0, 1, 2, "
                   "3, 4, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, :p, 2009, 200911, 1.01, 0)"));
        platform::Query item(
            c,
            QStringLiteral("INSERT INTO zrk_jogc (ab, id, szemely, jogcim, osszeg, honap, ev, ver, szem_id, "
                           "crd, cru) VALUES ('A', :id, :sz, :j, 250000, 1, 2009, 1, :p, :crd, '1')"));
        platform::Query total(
            c, QStringLiteral("INSERT INTO zrk_havih (szem_id, ev, id, rend, ber) VALUES (:p, 2009, :id, "
                              "3000000, 2500000)"));
        for (int p = 1; p <= env().persons; ++p) {
            const int personId = --id;
            person.bind(QStringLiteral("sz"), p)
                .bind(QStringLiteral("n"), QStringLiteral("Dolgozó Árpád %1").arg(p))
                .bind(QStringLiteral("b"), QDate(2009, 1, 1))
                .bind(QStringLiteral("e"), QDate(9999, 12, 31))
                .bind(QStringLiteral("e2"), QDate(9999, 12, 31))
                .bind(QStringLiteral("e3"), QDate(9999, 12, 31))
                .bind(QStringLiteral("id"), personId)
                .bind(QStringLiteral("crd"), now)
                .execSql();
            for (const auto& [type, code] : {std::pair{"K", 1}, std::pair{"S", 2}, std::pair{"F", 0}})
                record.bind(QStringLiteral("p"), personId)
                    .bind(QStringLiteral("id"), --id)
                    .bind(QStringLiteral("t"), QString::fromLatin1(type))
                    .bind(QStringLiteral("k"), code == 0 ? QVariant() : QVariant(code))
                    .bind(QStringLiteral("b"), QDate(2009, 1, 1))
                    .bind(QStringLiteral("e"), QDate(9999, 12, 31))
                    .bind(QStringLiteral("crd"), now)
                    .execSql();
            leave.bind(QStringLiteral("p"), personId).execSql();
            for (int code : {1, 2})
                item.bind(QStringLiteral("id"), --id)
                    .bind(QStringLiteral("sz"), p)
                    .bind(QStringLiteral("j"), code)
                    .bind(QStringLiteral("p"), personId)
                    .bind(QStringLiteral("crd"), now)
                    .execSql();
            total.bind(QStringLiteral("p"), personId).bind(QStringLiteral("id"), --id).execSql();
        }
        platform::Query code(
            c, QStringLiteral("INSERT INTO zrk_kod (tipus, kod, nev, id) VALUES ('K', 9, 'Központ', :id)"));
        code.bind(QStringLiteral("id"), --id).execSql();
        for (int month = 1; month <= 12; ++month) {
            platform::Query flags(
                c,
                QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, ver, crd) SELECT szem_id, 2009, "
                               ":ho, 1, :crd FROM zrk_kszt"));
            flags.bind(QStringLiteral("ho"), month).bind(QStringLiteral("crd"), now).execSql();
            platform::Query results(
                c, QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap, ver, id) SELECT szem_id, 2009, "
                                  ":ho, 1, szem_id * 100 + :ho FROM zrk_kszt"));
            results.bind(QStringLiteral("ho"), month).execSql();
        }
        c.execute(QStringLiteral("UPDATE zrk_obj_ver SET szam = ' 3.33 '"));
        transaction.commit();
    }
}

const bench::Operation operations[] = {
    {"conversion", conversionOurs, conversionBare},
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--persons=", 10) == 0)
            env().persons = std::atoi(argv[i] + 10);
    }
    benchmark::Initialize(&argc, argv);
    database::registerDbadminProcedures(env().procedures);
    env().instance =
        std::make_unique<testsupport::SchemaDatabase>(testsupport::SchemaDatabase::Kind::Instance);
    env().db = std::make_unique<platform::Connection>(env().instance->connectionString());
    env().db->setProcedures(&env().procedures);
    env().db->open();
    writeFolder();

    const char* engine = testsupport::TestServer::isPostgres() ? "postgres" : "sqlite";
    bench::RatioReporter reporter;
    bench::registerPairs(operations, env().persons);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printTable(engine, operations, {env().persons});
    env().db.reset();
    env().instance.reset();
    benchmark::Shutdown();
    return 0;
}
