// The person record on a generated company of 10,000 persons (see GeneratedCompany) with month rows,
// series, contacts and transfer targets for each: opening the window, sorting the list by name,
// filtering, the quick search and loading one person with all pages, each against the bare SQL of
// the same work (the list and the person's reads) on the same database in the same run. The engine
// is SQLite, or the PostgreSQL server that ZRK_TEST_SERVER names. Prints a table of the fastest
// rounds: our time, the bare time and their ratio.
//
//   bench_personnel                   10,000 persons
//   bench_personnel --persons=2000    another size
#include "bench/common/PairedRuns.h"
#include "bench/company/GeneratedCompany.h"
#include "core/query/Condition.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/ui/WindowContext.h"
#include "personnel/procedures/PersonnelProcedures.h"
#include "personnel/record/PersonRepository.h"
#include "personnel/record/PersonSearch.h"
#include "personnel/record/TfSzt1.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "tests/support/SessionFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int kYear = GeneratedCompany::kYear;
constexpr int kMonth = GeneratedCompany::kMonth;

// State shared by the benchmark functions, which receive nothing but the benchmark's own state
// object. main fills it in order and empties it again before it returns.
struct Environment {
    std::unique_ptr<testsupport::SchemaDatabase> common;
    std::unique_ptr<testsupport::SchemaDatabase> instance;
    platform::ProcedureRegistry procedures = testsupport::coreProcedures();
    std::unique_ptr<TDataModule1> dm;
    // Holds a plain pointer to the data module, so the window built from this context has to go
    // before dm does.
    WindowContext context;
    // Keyed by the statement's text: the same text used twice, even from different functions,
    // shares one prepared query.
    QHash<QString, std::shared_ptr<QSqlQuery>> barePrepared;
    std::unique_ptr<TfSzt1> window;
    int persons = 0;
};

Environment& env()
{
    // Built on the first call and destroyed after main has ended, when the QApplication is already
    // gone. That is why main releases the window, queries and connections itself.
    static Environment e;
    return e;
}

// A statement through bare Qt Sql on the same connection, prepared once, every row kept.
QList<QVariantList> bareRows(const QString& sql, const QVariantList& values = {})
{
    // Looking up an unknown text adds an empty entry, and the reference lets the block below fill
    // that entry in place. Preparation therefore costs time in the first round that uses a
    // statement and not in later ones.
    std::shared_ptr<QSqlQuery>& slot = env().barePrepared[sql];
    if (!slot) {
        slot = std::make_shared<QSqlQuery>(env().dm->adoPeldany.database());
        // Rows are read once from first to last, so Qt need not keep them for moving back.
        slot->setForwardOnly(true);
        // Makes Qt fetch high-precision numbers as strings, so no digits are lost in a conversion
        // to double.
        slot->setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!slot->prepare(sql))
            throw platform::DbError(slot->lastError().text(), sql);
    }
    QSqlQuery& q = *slot;
    // The order of the values must be the order of the question marks in the text.
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec())
        throw platform::DbError(q.lastError().text(), sql);
    QList<QVariantList> rows;
    // The column count is the same for the whole result, so the record is built once and not per
    // row.
    const int columns = q.record().count();
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < columns; ++c)
            row << q.value(c);
        rows << row;
    }
    // Ends the read while keeping the statement prepared, so the cached query does not hold an
    // open cursor until its next use.
    q.finish();
    return rows;
}

// nofeor is 1 for a person with jogvi = 1 and no 'F' row in zrk_kszt3. fillRecordTables gives
// everyone both, so the subquery runs but the result is 0. The text ends in a space because
// callers append their WHERE directly.
const QString listColumns = QStringLiteral("SELECT s.szem_id, s.szemely, s.nev, s.szuldat, s.enev, s.kilep, "
                                           "s.jogvi, s.dio, CASE WHEN s.jogvi = 1 AND NOT "
                                           "EXISTS (SELECT 1 FROM zrk_kszt3 f WHERE f.szem_id = s.szem_id "
                                           "AND f.tipus = 'F') THEN 1 ELSE 0 END AS nofeor "
                                           "FROM zrk_kszt s ");

// The reads of one person, as bare statements: the person row, the month row, the typed rows, the
// series, transfer targets, court orders, qualifications, the absence-fee base and the month data.
void bareLoad(int personId)
{
    const QVariantList id{personId};
    bareRows(QStringLiteral("SELECT * FROM zrk_kszt WHERE szem_id = ?"), id);
    // The three name lookups share one text and so one prepared statement, executed with different
    // keys.
    bareRows(QStringLiteral("SELECT nev FROM zrk_kod WHERE tipus = ? AND kod = ?"), {QStringLiteral("S"), 1});
    bareRows(QStringLiteral("SELECT nev FROM zrk_kod WHERE tipus = ? AND kod = ?"), {QStringLiteral("K"), 1});
    bareRows(QStringLiteral("SELECT nev FROM zrk_kod WHERE tipus = ? AND kod = ?"),
             {QStringLiteral("F"), 4122});
    // The outer joins keep the person's month even if zrk_havi has no row for it or the code has
    // no name. A null szochotipus is looked up as code 0.
    bareRows(
        QStringLiteral(
            "SELECT k2.*, h.nyugdij, m.nev FROM zrk_kszt2 k2 LEFT JOIN zrk_havi h ON h.szem_id = "
            "k2.szem_id AND h.ev = k2.ev AND h.honap = k2.honap LEFT JOIN zrk_kod m ON m.tipus = 'M2' "
            "AND m.kod = COALESCE(k2.szochotipus, 0) WHERE k2.szem_id = ? AND k2.ev = ? AND k2.honap = ?"),
        {personId, kYear, kMonth});
    // One execution per type. Of these five, fillRecordTables writes rows for CT alone, so the
    // other four measure a read that finds nothing.
    for (const char* type : {"TV", "VA", "08", "CT", "CE"})
        bareRows(
            QStringLiteral("SELECT kod, kodch, kodch2, kodhc2, tol, ig FROM zrk_kszt3 WHERE szem_id = ? AND "
                           "tipus = ? ORDER BY id"),
            {personId, QString::fromLatin1(type)});
    // Fetches three series in one read; sorting by tipus first keeps the rows of a series
    // together, in order of their start.
    bareRows(
        QStringLiteral("SELECT id, tipus, kod, kodch2, tol, ig FROM zrk_kszt3 WHERE szem_id = ? AND tipus IN "
                       "('K', 'S', 'F') ORDER BY tipus, tol"),
        id);
    bareRows(QStringLiteral(
                 "SELECT u.*, b.nev FROM zrk_utalas u LEFT JOIN zrk_kod b ON b.tipus = 'BA' AND b.kod = "
                 "u.bank WHERE u.szem_id = ? ORDER BY u.kod"),
             id);
    bareRows(QStringLiteral(
                 "SELECT v.*, u.nev FROM zrk_bvmtk v LEFT JOIN zrk_utalas u ON u.id = v.utalas_id WHERE "
                 "v.szem_id = ? ORDER BY v.id"),
             id);
    bareRows(
        QStringLiteral(
            "SELECT id, kodch, kodch2, kodhc2 FROM zrk_kszt3 WHERE szem_id = ? AND tipus = 'VK' ORDER BY id"),
        id);
    // Puts two years side by side, one row per month. With the generated rows, month 3 gives 3,
    // 400000, 168, 400000, 168. The year is bound six times: twice for each year's sums, then once
    // each for the IN list, after the person.
    bareRows(QStringLiteral(
                 "SELECT honap, SUM(CASE WHEN ev = ? THEN tavbao ELSE 0 END), SUM(CASE WHEN ev = ? THEN "
                 "tavbai ELSE 0 END), SUM(CASE WHEN ev = ? THEN tavbao ELSE 0 END), SUM(CASE WHEN ev = ? "
                 "THEN tavbai ELSE 0 END) FROM zrk_havi WHERE szem_id = ? AND ev IN (?, ?) GROUP BY honap "
                 "ORDER BY honap"),
             {kYear - 1, kYear - 1, kYear, kYear, personId, kYear - 1, kYear});
    bareRows(QStringLiteral(
                 "SELECT k2.honap, k2.dej_s, k2.dep_s, k2.dnj_s, k2.mvj_s, k2.mnj_s, k2.msh_s, k2.testi, "
                 "k2.szochotipus, m.nev FROM zrk_kszt2 k2 LEFT JOIN zrk_kod m ON m.tipus = 'M2' AND m.kod = "
                 "COALESCE(k2.szochotipus, 0) WHERE k2.szem_id = ? AND k2.ev = ? ORDER BY k2.honap"),
             {personId, kYear});
}

// Relies on szem_id being the first column of listColumns. An empty list gives 0, and bareLoad
// then still runs all its statements, with an id outside the generated ones, which start at 1.
int firstPersonId(const QList<QVariantList>& list)
{
    return list.isEmpty() ? 0 : list.first().value(0).toInt();
}

// --- opening the window: the set-up with its code lists, the list and the first person ----------

void openingOurs(benchmark::State& state)
{
    for (auto _ : state) {
        env().window->Init();
        // Closing is needed before the next opening but is not part of the measured work, so the
        // clock stands still for it.
        state.PauseTiming();
        env().window->close();
        state.ResumeTiming();
    }
}

void openingBare(benchmark::State& state)
{
    for (auto _ : state) {
        // The code lists come first, as separate reads, then the whole list and its first person;
        // together they stand against one Init of the window.
        for (const char* type : {"S1", "S2", "S3", "S4", "S5", "S6"})
            bareRows(QStringLiteral("SELECT nev FROM zrk_kod WHERE tipus = ? ORDER BY kod"),
                     {QString::fromLatin1(type)});
        bareRows(QStringLiteral("SELECT kod, nev FROM zrk_kod WHERE tipus = 'BA' ORDER BY kod"));
        bareRows(
            QStringLiteral(
                "SELECT DISTINCT azonosito, azonosito_nev FROM zrk_pszak WHERE ev = ? ORDER BY azonosito"),
            {kYear});
        bareRows(QStringLiteral("SELECT penztar, nev FROM zrk_ptar ORDER BY penztar"));
        bareRows(QStringLiteral("SELECT kod, nev FROM zrk_kod WHERE tipus = 'M2'"));
        const QList<QVariantList> list =
            bareRows(listColumns + QStringLiteral("WHERE 1 = 1 ORDER BY s.szemely"));
        bareLoad(firstPersonId(list));
    }
}

// --- sorting by name: a click on the "Név" title (the list again and its first person) ------------

void sortOurs(benchmark::State& state)
{
    for (auto _ : state) {
        // Without this reset a later round would sort a list that is already in name order. The
        // reset reloads through the window, so it is kept out of the time.
        state.PauseTiming();
        env().window->applyFilterCondition(query::Condition::always()); // back to the base order
        state.ResumeTiming();
        env().window->sortByTitle(1);
    }
}

void sortBare(benchmark::State& state)
{
    for (auto _ : state) {
        const QList<QVariantList> list =
            bareRows(listColumns + QStringLiteral("WHERE 1 = 1 ORDER BY s.nev COLLATE hu"));
        bareLoad(firstPersonId(list));
    }
}

// --- filtering: a range of units and names, back in personnel-number order ----------------------

query::Condition filterCondition()
{
    using query::Column;
    using query::Compare;
    using query::Condition;
    // Both unit bounds are inclusive: 10 and 40 stay, 9 and 41 drop out. The name bound compares
    // by Hungarian order. filterBare spells out the same three tests in SQL, and the two must
    // change together or the ratio compares different work.
    return Condition::compare(Column::person(QStringLiteral("szerv")), Compare::GreaterOrEqual, 10) &&
           Condition::compare(Column::person(QStringLiteral("szerv")), Compare::LessOrEqual, 40) &&
           Condition::compare(Column::person(QStringLiteral("nev")), Compare::GreaterOrEqual,
                              QStringLiteral("B"), query::Collation::Hungarian);
}

void filterOurs(benchmark::State& state)
{
    // The condition is built anew in each iteration, so its construction counts towards the
    // measured time.
    for (auto _ : state)
        env().window->applyFilterCondition(filterCondition());
}

void filterBare(benchmark::State& state)
{
    for (auto _ : state) {
        const QList<QVariantList> list = bareRows(
            listColumns +
                QStringLiteral(
                    "WHERE s.szerv >= ? AND s.szerv <= ? AND s.nev COLLATE hu >= ? ORDER BY s.szemely"),
            {10, 40, QStringLiteral("B")});
        bareLoad(firstPersonId(list));
    }
}

// --- the quick search by a name's beginning -----------------------------------------------------

void searchOurs(benchmark::State& state)
{
    for (auto _ : state)
        env().window->searchFor(QStringLiteral("Kov"), QuickSearchBox::Kind::Characters);
}

void searchBare(benchmark::State& state)
{
    for (auto _ : state) {
        // The count takes names whose first 3 characters equal the term. The 3 is the length of
        // "Kov" and has to follow it if the term changes.
        bareRows(
            QStringLiteral(
                "SELECT COUNT(*) FROM zrk_kszt s WHERE 1 = 1 AND SUBSTR(s.nev, 1, ?) COLLATE hu_ci_ai = ?"),
            {3, QStringLiteral("Kov")});
        // The list is not cut to the matching names: it starts at the term's place in name order
        // and runs to the end, so the first row is the nearest name at or after it.
        const QList<QVariantList> list =
            bareRows(listColumns + QStringLiteral("WHERE s.nev COLLATE hu >= ? ORDER BY s.nev COLLATE hu"),
                     {QStringLiteral("Kov")});
        bareLoad(firstPersonId(list));
    }
}

// --- loading one person with all pages (a row change of the list) --------------------------------

void loadOurs(benchmark::State& state)
{
    int row = 0;
    for (auto _ : state) {
        // The stride of 997 spreads the loads over the list rather than taking neighbours: with
        // 10,000 rows it visits 997, 1994 and so on to 9970, then 967. As 997 is prime, no row
        // repeats before all were visited, unless the count is a multiple of 997. The lower limit
        // of 1 avoids a division by zero on an empty list.
        row = (row + 997) % std::max(1, env().window->listRowCount());
        env().window->selectListRow(row);
    }
}

void loadBare(benchmark::State& state)
{
    int person = 0;
    for (auto _ : state) {
        // Same stride as loadOurs, but over person ids: the remainder starts at 0 and ids at 1,
        // hence the added 1 below. The walk starts afresh whenever the function is called, so
        // repetitions with equal iteration counts load the same persons.
        person = (person + 997) % env().persons;
        bareLoad(person + 1);
    }
}

// The reads alone, without filling the pages.
void readsOurs(benchmark::State& state)
{
    // Works on the repository directly, with no window involved, so the gap between this and
    // loadOurs shows what filling the pages costs.
    PersonRepository repository(env().dm->adoPeldany);
    int person = 0;
    for (auto _ : state) {
        person = (person + 997) % env().persons;
        // The result is not used otherwise; this keeps the compiler from dropping it.
        benchmark::DoNotOptimize(repository.load(person + 1, kYear, kMonth));
    }
}

// Pairs our function with its bare counterpart. loadBare serves twice, as the baseline for the
// full load and for the reads alone. Registration and the printed table use this same array, so a
// new pair is added here once.
const bench::Operation operations[] = {
    {"record window opening", &openingOurs, &openingBare},
    {"sort list by name", &sortOurs, &sortBare},
    {"filter", &filterOurs, &filterBare},
    {"quick search by name", &searchOurs, &searchBare},
    {"load one person", &loadOurs, &loadBare},
    {"person reads only", &readsOurs, &loadBare},
};

// What the record reads beside the person rows: the code lists, a bank, and for every person the
// month rows and bases of the year, the three series, a phone number and the own bank account.
void fillRecordTables(platform::Connection& db)
{
    platform::TransactionGuard transaction(db);
    const char* const codes[] = {
        "(9001, 'S1', 1, 'Munkaviszony')", "(9002, 'S2', 0, 'Aktív')", "(9003, 'S3', 1, 'Havibér')",
        "(9004, 'S3', 2, 'Órabér')",       "(9005, 'S4', 1, 'Férfi')", "(9006, 'S4', 2, 'Nő')",
        "(9007, 'S5', 1, 'Összevont')",    "(9008, 'S6', 1, 'Igen')",  "(9009, 'BA', 1, 'OTP Bank Nyrt.')"};
    for (const char* code : codes)
        db.execute(QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES ") +
                   QString::fromUtf8(code));
    // Emptied first so that the ids computed below cannot meet existing rows and each person ends
    // up with exactly the rows written here.
    for (const char* table : {"zrk_kszt2", "zrk_havi", "zrk_kszt3", "zrk_utalas"})
        db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    db.execute(QStringLiteral(
        "UPDATE zrk_kszt SET jogvi = 1, kilep = '9999-12-31', dio = 'NNNNNNNNN', a08 = 'I0N'"));
    for (int month = 1; month <= 12; ++month) {
        const QString m = QString::number(month);
        // One statement writes the month for all persons at once, by selecting from zrk_kszt.
        db.execute(QStringLiteral(
                       "INSERT INTO zrk_kszt2 (szem_id, ev, honap, besbero, besberj, dej_s, dnj_s, dio, "
                       "adomod, adojo, adojo5) SELECT szem_id, %1, %2, 400000, 'H', 7, 10, 'NNNNNNNN', 'I', "
                       "'I', 'N' FROM zrk_kszt")
                       .arg(kYear)
                       .arg(m));
        // The id packs person, month and year: for person 7 in March it is 703 for the earlier
        // year and 753 for kYear. The added part is at most 62, below the factor of 100, so ids
        // stay unique.
        for (int year : {kYear - 1, kYear})
            db.execute(QStringLiteral("INSERT INTO zrk_havi (id, szem_id, ev, honap, tavbao, tavbai) SELECT "
                                      "szem_id * 100 + %1 + %3, szem_id, %2, %1, 400000, 168 FROM zrk_kszt")
                           .arg(m)
                           .arg(year)
                           .arg(year == kYear ? 50 : 0));
    }
    // The number is the last digit of the row id, so it must be distinct and below 10: person 7
    // gets 71 to 74. All four kinds carry the same contact values, though the phone number matters
    // for CT.
    const std::pair<const char*, int> kinds[] = {{"K", 1}, {"S", 2}, {"F", 3}, {"CT", 4}};
    for (const auto& [type, n] : kinds)
        db.execute(QStringLiteral(
                       "INSERT INTO zrk_kszt3 (id, szem_id, tipus, kod, kodch, kodch2, tol, ig) SELECT "
                       "szem_id * 10 + %1, szem_id, '%2', 1, '+36 1 234 5678', 'sor', belep, '9999-12-31' "
                       "FROM zrk_kszt")
                       .arg(n)
                       .arg(QLatin1String(type)));
    // One account per person, so the person's id can serve as the account's id. Bank 1 is the 'BA'
    // code inserted above, which lets the bank join find a name.
    db.execute(QStringLiteral(
        "INSERT INTO zrk_utalas (id, szem_id, kod, nev, bszam, bank) SELECT szem_id, szem_id, 1, "
        "nev, '117730160000000000000006', 1 FROM zrk_kszt"));
    transaction.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    // Must happen before the QApplication is built, as Qt picks its platform plugin there. A value
    // set by the caller is kept, so the run can also be watched on a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int persons = 10000;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--persons=", 10) == 0)
            persons = std::atoi(argv[i] + 10);
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    Environment& e = env();
    e.persons = persons;
    // Both databases are created before the session connection is set, because it needs their
    // names.
    e.common = std::make_unique<testsupport::SchemaDatabase>(testsupport::SchemaDatabase::Kind::Common,
                                                             QStringLiteral("zp"));
    e.instance = std::make_unique<testsupport::SchemaDatabase>(testsupport::SchemaDatabase::Kind::Instance,
                                                               QStringLiteral("zp"));
    SetSessionConnection(testsupport::TestServer::server(), e.common->name(), e.instance->name(),
                         testsupport::TestServer::login(), testsupport::TestServer::password());
    database::registerPersonnelProcedures(e.procedures); // the record's checks
    e.dm = std::make_unique<TDataModule1>(e.procedures);
    e.dm->DataModuleCreate();
    e.context.dataModule = e.dm.get();
    // The stored year and month are the ones the bare statements bind, so both sides work on the
    // same period.
    e.dm->StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("C"), QString::number(kYear), 4);
    e.dm->StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("C"), QString::number(kMonth), 2);

    const char* engine = testsupport::TestServer::isPostgres() ? "postgres" : "sqlite";
    QElapsedTimer timer;
    timer.start();
    // The persons must exist before fillRecordTables runs: it derives its rows by selecting from
    // zrk_kszt and would write none per person from an empty table.
    GeneratedCompany::fill(e.dm->adoPeldany, persons);
    fillRecordTables(e.dm->adoPeldany);
    // Refreshes the planner's statistics after the bulk load, so PostgreSQL does not plan the
    // timed queries from outdated row counts.
    if (testsupport::TestServer::isPostgres())
        e.dm->adoPeldany.execute(QStringLiteral("ANALYZE"));
    std::fprintf(stderr, "generated %d persons on %s in %.1f s\n", persons, engine, timer.elapsed() / 1000.0);

    e.window = std::make_unique<TfSzt1>(e.context);
    // A first opening outside the timing, so that operations run on a window that is already set
    // up. If it fails there is nothing to measure and the program ends with 1.
    if (!e.window->Init())
        return 1;

    bench::RatioReporter reporter;
    bench::registerPairs(operations, persons);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printTable(engine, operations, {persons});

    // Users go before what they use: the window and the prepared queries before the data module
    // that owns their connection, and the databases last.
    e.window.reset();
    e.barePrepared.clear();
    e.dm.reset();
    e.instance.reset();
    e.common.reset();
    benchmark::Shutdown();
    return 0;
}
