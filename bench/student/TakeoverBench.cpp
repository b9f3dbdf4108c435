// The takeover of staged hours records into payroll: a group run of 500 new workers (each takeover a
// savepoint with its person rows, performance row, transfer account and pay items, the outside marks
// after the commit), against inserting the same rows bare in one transaction, in the same run. The engine is
// SQLite, or the PostgreSQL server that ZRK_TEST_SERVER names. Prints a table of the fastest rounds: our
// time, the bare time and their ratio.
//
//   bench_student_takeover                 500 workers
//   bench_student_takeover --workers=100   another size
#include "bench/common/PairedRuns.h"
#include "bench/common/SchemaCompany.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "student/takeover/WorkerTakeover.h"
#include "tests/support/SessionFixture.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

// Times a group takeover of staged workers against hand-written inserts of comparable rows. The
// state shared by the setup, both timed functions and the reset sits in one object that main()
// owns and the helpers reach through a global pointer. Staged records are filled in once, under
// the same ids in the local and the outside table, and each round puts them back to pending before
// its clock runs. Both sides write to the same payroll tables, so neither can start before that
// reset. Members are declared so that the connections come after the databases and the procedure
// registry, and are therefore destroyed before them.
struct Environment {
    std::unique_ptr<testsupport::SchemaDatabase> common;
    std::unique_ptr<testsupport::SchemaDatabase> instance;
    std::unique_ptr<testsupport::ScratchDatabase> outsideDb;
    platform::ProcedureRegistry procedures = testsupport::coreProcedures();
    std::unique_ptr<TDataModule1> dm;
    std::unique_ptr<platform::Connection> outside = std::make_unique<platform::Connection>();
    int workers = 0;
    QList<qint64> ids;
};

// Lives in main(), so that its connections close while the application and Qt's own registry of
// connections still exist (a static would be destroyed after them).
Environment* current = nullptr;

// Dereferences the pointer unchecked, so it may be called only between the assignment in main()
// and the end of main().
Environment& env()
{
    return *current;
}

// A text of 32 zeros, within the 40 characters of the outside column. The fill, the reset and the
// bare side's status update all build on it, so its length is set here alone.
const QString pending = QStringLiteral("00") + QString(30, QLatin1Char('0'));

// Every record pending again, and none of the workers in payroll.
void resetRecords()
{
    // Runs with the timer paused, before each round of either side. The ten tables listed are
    // exactly those takeoverBare inserts into; a table added there must be added here too, or its
    // rows pile up from round to round. The company, code, pay element and monthly calendar rows
    // from fillCompany are not in the list, because they are written only once.
    platform::Connection& db = env().dm->adoPeldany;
    for (const char* table : {"zrk_kszt", "zrk_cim", "zrk_havih", "zrk_pszab", "zrk_kszt2", "zrk_havi",
                              "zrk_ido", "zrk_dyx_telj", "zrk_utalas", "zrk_jogc"})
        db.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    db.execute(QStringLiteral("UPDATE adok_kapok SET tulajdonsagok = '") + pending + QStringLiteral("'"));
    // The outside table lives in another database, so it needs its own statement on its own
    // connection. Its person number goes back to 0, the value fillCompany gave it.
    env().outside->execute(QStringLiteral("UPDATE adok_kapok SET szemely = 0, tulajdonsagok = '") + pending +
                           QStringLiteral("'"));
}

student::TakeoverSettings settings()
{
    // These values have to agree with the data around them: year and month with the staged records
    // (2024, 3), the two elements with the zrk_jt rows 101 and 106, and the occupation with the
    // '5111' that the bare side writes.
    student::TakeoverSettings s;
    s.year = 2024;
    s.month = 3;
    s.occupation = QStringLiteral("5111");
    s.replaceAccount = true;
    s.addPayItems = true;
    s.wageElement = 101;
    s.transferElement = 106;
    return s;
}

void takeoverOurs(benchmark::State& state)
{
    // The takeover object is built inside the timed part, so its construction counts towards our
    // time. The message handler throws, so a reported message cannot pass unnoticed.
    TDataModule1& dm = *env().dm;
    for (auto _ : state) {
        state.PauseTiming();
        resetRecords();
        state.ResumeTiming();
        student::WorkerTakeover takeover(
            dm.adoPeldany, *env().outside, [&dm] { return dm.NextId(); }, QStringLiteral("1"), settings(),
            [](const QString& message) { throw platform::DbError(message); });
        // The returned count must equal the number of staged workers; a round that took over fewer
        // would look faster than it is, so it is reported as an error instead of a time.
        if (takeover.takeOverAll(env().ids) != env().workers)
            state.SkipWithError("a takeover failed");
    }
}

void exec(QSqlQuery& q)
{
    // QSqlQuery reports failure only through its return value. Throwing here stops the round, so
    // that a failed insert cannot shorten the bare time; the SQL text goes along to show which of
    // the many statements failed.
    if (!q.exec())
        throw platform::DbError(q.lastError().text(), q.lastQuery());
}

QSqlQuery prepared(const QString& sql)
{
    // The query is made on the payroll connection, the same one that takeoverBare opens its
    // transaction on, so everything executed through it belongs to that transaction.
    QSqlQuery q(env().dm->adoPeldany.database());
    if (!q.prepare(sql))
        throw platform::DbError(q.lastError().text(), sql);
    return q;
}

// The same rows of each worker written through prepared statements in one transaction, with the ids
// counted locally and none of the lookups, checks or marks.
void takeoverBare(benchmark::State& state)
{
    // Each worker costs 45 statements: 36 in the month loop (three for each of 12 months), eight
    // other inserts and one status update. With 500 workers that is 22,000 inserts and 500
    // updates. The statements are prepared once per round, inside the timed part, and then only
    // bound again.
    for (auto _ : state) {
        state.PauseTiming();
        resetRecords();
        state.ResumeTiming();
        platform::Connection& db = env().dm->adoPeldany;
        platform::TransactionGuard transaction(db);
        QSqlQuery person = prepared(
            QStringLiteral("INSERT INTO zrk_kszt (szemely, szem_id, nev, ev, dnap, ver, kezelo, szerv, kifh, "
                           "szamfa, szamfb, lnev, "
                           "anev, adosz, tajsz, acimi, acimv, acimu, alkmin1, jogvi, feor) VALUES (?, ?, ?, "
                           "2024, 30318, 1, 1, 1, "
                           "1, 'N', 'N', ?, ?, ?, ?, '7621', 'Pécs', 'Király utca 5.', '41', 2, '5111')"));
        QSqlQuery address = prepared(QStringLiteral("INSERT INTO zrk_cim (tipus, szem_id, irsz, varos, utca) "
                                                    "VALUES ('AL', ?, '7621', 'Pécs', 'Király utca "
                                                    "5.')"));
        QSqlQuery year =
            prepared(QStringLiteral("INSERT INTO zrk_havih (szem_id, id, ev, ver) VALUES (?, ?, 2024, 1)"));
        QSqlQuery leave = prepared(
            QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev, max11, maxbetn) VALUES (?, 2024, 0, 0)"));
        QSqlQuery month = prepared(QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, ver, adojo, "
                                                  "adojo5) VALUES (?, 2024, ?, 1, 'N', 'N')"));
        QSqlQuery base = prepared(
            QStringLiteral("INSERT INTO zrk_havi (szem_id, id, ev, honap, ver) VALUES (?, ?, 2024, ?, 1)"));
        QSqlQuery time = prepared(
            QStringLiteral("INSERT INTO zrk_ido (szem_id, ev, honap, kifsz, fokifsz, munkarend, napnm, "
                           "naprm, napp, napu, id, ver, "
                           "datt, dati) VALUES (?, 2024, ?, 0, 0, 'MMMMMPV', 21, 0, 5, 4, ?, 0, ?, ?)"));
        // The amount is fixed to suit the staged hours and rate: 7.5 * 1500 = 11250.
        QSqlQuery performance = prepared(QStringLiteral(
            "INSERT INTO zrk_dyx_telj (id, szem_id, ceg_id, ev, honap, ora, osszeg, besbero, besberj, ab, "
            "kifsz, "
            "fokifsz, jogc_id) VALUES (?, ?, 1, 2024, 3, 7.5, 11250, 1500, 'O', 'I', 0, 0, 0)"));
        QSqlQuery account = prepared(QStringLiteral(
            "INSERT INTO zrk_utalas (szem_id, kod, nev, acimi, acimv, acimu, bszam, szoveg, bank, id) VALUES "
            "(?, 1, "
            "?, '7621', 'Pécs', 'Király utca 5.', '117730160123456700000000', 'munkabér', 1, ?)"));
        QSqlQuery item = prepared(QStringLiteral(
            "INSERT INTO zrk_jogc (szemely, jogcim, osszeg, kezeles, id, honap, ev, fokifsz, kifsz, ab, "
            "szem_id, "
            "partner, dnap, adok_kapok_id) VALUES (?, ?, ?, 5, ?, 3, 2024, 0, 0, 'A', ?, ?, 30318, ?)"));
        QSqlQuery status = prepared(QStringLiteral("UPDATE adok_kapok SET tulajdonsagok = ? WHERE id = ?"));
        // Each worker uses 29 numbers: person, performance and year rows one each, the months 24,
        // the pay items two. Worker 1 gets 500001 to 500029 and worker 2 starts at 500030.
        // Starting from the same number every round causes no duplicates, since the reset has
        // emptied the tables that take these ids.
        int id = 500000;
        for (int i = 1; i <= env().workers; ++i) {
            // Taken first, because every row inserted below for this worker carries it.
            const int personId = ++id;
            performance.bindValue(0, ++id);
            performance.bindValue(1, personId);
            exec(performance);
            person.bindValue(0, i);
            person.bindValue(1, personId);
            person.bindValue(2, QStringLiteral("Diák  %1").arg(i));
            person.bindValue(3, QStringLiteral("Diák"));
            person.bindValue(4, QStringLiteral("%1").arg(i));
            // Pads the number to eight digits, so worker 7 gets 8400000007, ten characters.
            // fillCompany builds the staged record's value the same way, and the two must stay
            // alike.
            person.bindValue(5, QStringLiteral("84%1").arg(i, 8, 10, QLatin1Char('0')));
            person.bindValue(6, QStringLiteral("123456788"));
            exec(person);
            address.bindValue(0, personId);
            exec(address);
            year.bindValue(0, personId);
            year.bindValue(1, ++id);
            exec(year);
            leave.bindValue(0, personId);
            exec(leave);
            for (int m = 1; m <= 12; ++m) {
                month.bindValue(0, personId);
                month.bindValue(1, m);
                exec(month);
                base.bindValue(0, personId);
                base.bindValue(1, ++id);
                base.bindValue(2, m);
                exec(base);
                const QDate first(2024, m, 1);
                time.bindValue(0, personId);
                time.bindValue(1, m);
                time.bindValue(2, ++id);
                time.bindValue(3, first);
                // Gives the last day of the month whatever its length: for February, 1 March less
                // one day is 29 February 2024, and for December the step passes through 1 January
                // 2025.
                time.bindValue(4, first.addMonths(1).addDays(-1));
                exec(time);
            }
            account.bindValue(0, personId);
            account.bindValue(1, QStringLiteral("Diák  %1").arg(i));
            // The account row reuses the person's id as its own, so it takes no number from the
            // counter.
            account.bindValue(2, personId);
            exec(account);
            // One wage item with an amount and no partner, and one transfer item with amount 0 and
            // partner 1, under the same element numbers as in settings().
            for (const auto& [element, amount, partner] : {std::tuple{101, 8000, 0}, std::tuple{106, 0, 1}}) {
                item.bindValue(0, i);
                item.bindValue(1, element);
                item.bindValue(2, amount);
                item.bindValue(3, ++id);
                item.bindValue(4, personId);
                item.bindValue(5, partner);
                item.bindValue(6, i);
                exec(item);
            }
            // Replaces only the first character, so the text keeps its 32 characters. The update
            // goes to the local staging table; the outside table is not written on this side.
            status.bindValue(0, QStringLiteral("1") + pending.mid(1));
            status.bindValue(1, i);
            exec(status);
        }
        transaction.commit();
    }
}

const bench::Operation operations[] = {
    {"take new workers over", &takeoverOurs, &takeoverBare},
};

void fillCompany(int workers)
{
    Environment& e = env();
    platform::Connection& db = e.dm->adoPeldany;
    platform::TransactionGuard transaction(db);
    db.execute(
        QStringLiteral("INSERT INTO zrk_ceg (id, megnevezes, adoszam, ertekhatar) VALUES (1, 'Alma Kft.', "
                       "10000001, 200000)"));
    db.execute(
        QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (1, 'K', 1, 'Bank'), (2, 'S', 1, "
                       "'Iroda')"));
    db.execute(QStringLiteral(
        "INSERT INTO zrk_jt (jogcim, nev, kezeles, felveszvele) VALUES (101, 'Diákbér', 5, 0), "
        "(106, 'Átutalás', 90, 0)"));
    // The bare side repeats these calendar values ('MMMMMPV', 21, 0, 5, 4) as literals in its
    // zrk_ido insert, so change both together.
    for (int m = 1; m <= 12; ++m)
        db.execute(
            QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho, munkarend, napnm, naprm, napp, napu) "
                           "VALUES (0, 2024, %1, 'MMMMMPV', 21, 0, 5, 4)")
                .arg(m));
    // The records carry company tax number 10000001, the one given to the company above, and ids
    // from 1 to the worker count, which main() also puts into the id list.
    platform::Query local(
        db, QStringLiteral("INSERT INTO adok_kapok (id, szem_id, szemely, tulajdonsagok, adoazon, "
                           "ceg_adoszam, ev, ho, ora, besbero, nev, lnev, anev, neme, szuldat, "
                           "tajsz, irsz, varos, utca, bszam, kifmod, adojov) VALUES (:id, 0, 0, "
                           ":t, :a, 10000001, 2024, 3, 7.5, 1500, :nev, 'Diák', :anev, 'N', "
                           "'2003.04.05', '123456788', '7621', 'Pécs', 'Király utca 5.', "
                           "'117730160123456700000000', 1, '0')"));
    for (int i = 1; i <= workers; ++i)
        local.bind(QStringLiteral("id"), i)
            .bind(QStringLiteral("t"), pending)
            .bind(QStringLiteral("a"), QStringLiteral("84%1").arg(i, 8, 10, QLatin1Char('0')))
            .bind(QStringLiteral("nev"), QStringLiteral("Diák  %1").arg(i))
            .bind(QStringLiteral("anev"), QString::number(i))
            .execSql();
    transaction.commit();
    // The outside database gets a cut-down table with just four columns, and adoazon is left null
    // by the insert below. Its ids must equal the local ones, as they are what ties the two copies
    // of a record together.
    e.outside->execute(QStringLiteral("CREATE TABLE adok_kapok (id INTEGER, tulajdonsagok VARCHAR(40), "
                                      "szemely INTEGER, adoazon VARCHAR(10))"));
    e.outside->execute(QStringLiteral("CREATE UNIQUE INDEX adok_kapok_id ON adok_kapok (id)"));
    platform::TransactionGuard outside(*e.outside);
    platform::Query row(*e.outside,
                        QStringLiteral("INSERT INTO adok_kapok (id, tulajdonsagok, szemely) VALUES (:id, "
                                       ":t, 0)"));
    for (int i = 1; i <= workers; ++i)
        row.bind(QStringLiteral("id"), i).bind(QStringLiteral("t"), pending).execSql();
    outside.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    int workers = 500;
    for (int i = 1; i < argc; ++i) {
        // The prefix is ten characters long, so the number starts at offset 10. If the option is
        // repeated the last one wins, and text that is not a number gives 0 workers.
        if (std::strncmp(argv[i], "--workers=", 10) == 0)
            workers = std::atoi(argv[i] + 10);
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    Environment e;
    // Has to come before fillCompany and the timed runs, which all reach the environment through
    // env().
    current = &e;
    e.workers = workers;
    for (int i = 1; i <= workers; ++i)
        e.ids << i;
    e.outsideDb = std::make_unique<testsupport::ScratchDatabase>(QStringLiteral("zq"));
    bench::openSchemaCompany(e.common, e.instance, e.dm, e.procedures);
    e.outside->setConnectionString(e.outsideDb->connectionString());
    e.outside->open();
    fillCompany(workers);

    bench::runAndPrintPairs(operations, workers);

    e.outside.reset(); // closed before the application goes, not at the program's exit
    // The connections go first and the databases they were opened on afterwards, in the reverse of
    // the order of declaration.
    e.dm.reset();
    e.outsideDb.reset();
    e.instance.reset();
    e.common.reset();
    benchmark::Shutdown();
    return 0;
}
