// Every list and year-end job of the batch runner runs through on the demo company's closed month with
// the procedures the program registers, and leaves the rows its printer reads. The demo has four persons.
#include "DemoFolder.h"
#include "closing/payment/PaymentReports.h"
#include "closing/run/BatchRun.h"
#include "closing/run/PaymentClosingData.h"
#include "closing/run/RunJobs.h"
#include "core/demo/DemoSeeds.h"
#include "core/registry/ProgramRegistry.h"
#include "core/session/DataModule.h"
#include "core/startup/Subsystems.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "platform/report/ReportExporter.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Ignores every report of a run, for tests that look only at the outcome.
class NoProgress : public closing::RunProgress {
    void begin(int) override {}
    void person(int, const QString&) override {}
    void remaining(const QString&) override {}
    void finished() override {}
};

// What the job's closing step handed to a printer: the list id and the layout letter.
struct Printed {
    QString printer;
    int listId = 0;
    // Stays a null character for the pay card, whose printer callback receives no letter.
    QChar code;
};

// Gives each test a fresh, signed-in demo company whose month is already calculated and paid out.
// Tests take a runner from runner(), choose the persons with everyPerson(), catch the printing in
// printed and read the resulting rows with count().
class DemoRunJobs : public ::testing::Test {
protected:
    // The order matters: the procedures are registered before the data module receives them, the
    // folder exists before the sign-in, and the payout needs the open data module.
    void SetUp() override
    {
        RegisterSubsystems(program);
        folder = std::make_unique<DemoFolder>(QStringLiteral("zj"));
        ASSERT_TRUE(signInAsDemoAdministrator(folder->path()));
        dm = std::make_unique<TDataModule1>(program.procedures());
        dm->DataModuleCreate();
        closeTheDemoMonthsPayout();
    }

    // The demo month calculated and paid out, so that the lists have closed items to show.
    void closeTheDemoMonthsPayout()
    {
        // Calculates the month for persons 1 to 3, one call each. The parameters are declared
        // before they are set, and they are numbered from 1: person, year, month.
        for (int person = 1; person <= 3; ++person) {
            platform::StoredProc sp(dm->adoPeldany, QStringLiteral("ZRK_b_szamfejta;1"));
            sp.declareParameters();
            sp.param(1).setValue(person);
            sp.param(2).setValue(demo::PeriodYear);
            sp.param(3).setValue(demo::PeriodMonth);
            sp.execProc();
        }
        // Without a WHERE clause this marks every row of the table, not just the three persons
        // calculated above. It comes after the calculation and before the closing run selects its
        // persons.
        platform::Query(dm->adoPeldany, QStringLiteral("UPDATE zrk_kszt SET szamfa = 'I'")).execSql();
        const closing::PaymentClosingData data(dm->adoPeldany, closing::PaymentRun::MonthEnd);
        // The selection uses the closing's own default ranges and order, so the fixture closes
        // what the month-end payout offers by default.
        const closing::ClosingRanges r = data.defaults();
        closing::BatchRun run = runner();
        run.setUp(QStringLiteral("A"),
                  data.persons(r.personFrom.value.toInt(), r.personTo.value.toInt(), r.unitFrom.value.toInt(),
                               r.unitTo.value.toInt(), r.pointFrom.value.toInt(), r.pointTo.value.toInt(),
                               closing::PaymentClosingData::defaultOrder(closing::PaymentRun::MonthEnd)),
                  {});
        NoProgress progress;
        // Runs without printers, so printed is still empty when the test body starts.
        run.run(progress);
        ASSERT_TRUE(run.succeeded());
    }

    // Returns a new runner on the demo's connection. Its list ids come from the same NextId() that
    // tests call for lists of their own, so both draw on one sequence. The callback holds the
    // fixture's pointer, so a runner must not outlive the test.
    closing::BatchRun runner()
    {
        return closing::BatchRun(dm->adoPeldany, [this] { return dm->NextId(); });
    }

    // Has no condition, so the whole person table is selected. The alias given to personAlias must
    // stay the one used in the column names and in the FROM clause.
    query::Select everyPerson() const
    {
        query::Select s;
        s.columns({QStringLiteral("k.szem_id"), QStringLiteral("k.szemely"), QStringLiteral("k.nev")})
            .from(QStringLiteral("zrk_kszt k"))
            .personAlias(QStringLiteral("k"))
            .orderBy(QStringLiteral("k.szemely"));
        return s;
    }

    // Stands in for the real printers: each callback appends the list id and letter it was given
    // to printed, in the order of the calls, and prints nothing. A test can then compare what the
    // job handed over.
    closing::RunPrinters recordingPrinters()
    {
        closing::RunPrinters p;
        p.payCard = [this](int id) { printed.push_back({QStringLiteral("payCard"), id, QChar()}); };
        p.paymentList = [this](int id, QChar c) {
            printed.push_back({QStringLiteral("paymentList"), id, c});
        };
        p.workList = [this](int id, QChar c) { printed.push_back({QStringLiteral("workList"), id, c}); };
        // The middle number is dropped, since no test compares it.
        p.personDocuments = [this](int id, int, QChar c) {
            printed.push_back({QStringLiteral("personDocuments"), id, c});
        };
        return p;
    }

    // Returns the first column of the first row as a number, or 0 when there is no row. It
    // therefore serves for plain values such as "SELECT n1" as well as for COUNT(*). The id is
    // bound only if the statement names :id; the year-end checks on zrk_havi do not, and their
    // listId is ignored.
    int count(const QString& sql, int listId = 0)
    {
        platform::Query q(dm->adoPeldany, sql);
        if (sql.contains(QLatin1String(":id")))
            q.bind(QStringLiteral("id"), listId);
        q.open();
        return q.isEmpty() ? 0 : q.field(0).asInt();
    }

    // Members are destroyed in reverse order: the data module goes first, then the folder with its
    // databases, and last the registry whose procedures the module was given. Keep this order when
    // adding members.
    ProgramRegistry program;
    std::unique_ptr<DemoFolder> folder;
    std::unique_ptr<TDataModule1> dm;
    std::vector<Printed> printed;
};

// Sets up each job and asks which procedures it lacks, without running any. Upper and lower case
// letters are different jobs, such as K and k. The check is not fatal, so one pass reports every
// letter with a gap.
TEST_F(DemoRunJobs, EveryJobOfTheTableHasItsProceduresInTheProgram)
{
    closing::BatchRun run = runner();
    for (const char letter :
         {'A', 'B', 'E', 'F', 'G', 'H', 'I', 'K', 'k', 's', 'L', 'S', 'T', 'U', 'd', 'g', 'm'}) {
        run.setUp(QString(QLatin1Char(letter)), everyPerson(), QString::number(demo::PeriodYear));
        EXPECT_EQ(run.missingProcedures(), QStringList()) << letter;
    }
}

// One row of the job table: what to run, what the printer should receive, and a query with the
// exact number it must return.
struct JobCase {
    const char* name;
    QString job;
    // Handed to the job as its year text; it is empty for the jobs that are set up without one.
    QString yearText;
    QString printer; // empty: the job prints nothing
    QChar code;
    // Counted over the printed list (:id); for the pay card the data list its header names.
    QString printedRows;
    // An exact count, not a minimum, so additional demo data may change it.
    int expected;
};

class DemoRunJob : public DemoRunJobs, public ::testing::WithParamInterface<JobCase> {};

// Runs one job over all persons, compares the first call to a printer with the expected one, then
// counts the rows left in the database.
TEST_P(DemoRunJob, LeavesTheRowsItsPrinterReads)
{
    const JobCase& c = GetParam();
    closing::BatchRun run = runner();
    run.setUp(c.job, everyPerson(), c.yearText);
    // Set for every case, including those whose year text is empty.
    run.selectedYear = demo::PeriodYear;
    NoProgress progress;
    // Passed as a callback, which hands the run the choices for the time analytics. The code list
    // has a comma before and after each code.
    const auto analytics = [] {
        closing::AnalyticsChoices a;
        a.kind = u'H';
        a.year = demo::PeriodYear;
        a.period = demo::PeriodMonth;
        a.codes = QStringLiteral(",11,62,");
        return a;
    };
    run.run(progress, recordingPrinters(), analytics);
    ASSERT_TRUE(run.succeeded());
    if (c.printer.isEmpty()) {
        EXPECT_TRUE(printed.empty());
    } else {
        // Fatal, because front() on an empty list is undefined.
        ASSERT_FALSE(printed.empty());
        EXPECT_EQ(printed.front().printer, c.printer);
        EXPECT_EQ(printed.front().code, c.code);
    }
    const int listId = run.listId();
    // The pay card works with two lists. The printer receives the id of a header list, and the
    // header's n1 holds the id of the data list, which is also run.listId(). If the data list is
    // 40, the row under the printed id must have n1 = 40.
    if (c.printer == QLatin1String("payCard")) {
        EXPECT_EQ(count(QStringLiteral("SELECT n1 FROM zrk_wlist WHERE id = :id"), printed.front().listId),
                  listId)
            << "the header names the data list";
        // In the data list, rows with ssz = 0 stand for persons and the detail lines have ssz
        // above 0, which is why the pay card queries filter on it.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = :id AND ssz = 0"), listId),
                  count(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt")))
            << "a person row for every person";
    }
    // Counts by the run's own list id, not the printed one, so that pay card cases read the data
    // list.
    EXPECT_EQ(count(c.printedRows, listId), c.expected) << c.printedRows.toStdString();
}

// For the year 2024 this is "2024"; the leave case appends "1" and passes "20241".
const QString year = QString::number(demo::PeriodYear);

// The name of each case becomes the end of the test name, as in
// Jobs/DemoRunJob.LeavesTheRowsItsPrinterReads/PayCard, so it must be unique and made of letters
// and digits. Some cases expect 0: the condensed card counts rows whose year column n99 differs
// from the sum of n1 to n12, so a single wrong total fails it, and the two 2010 preparations must
// leave their list empty.
INSTANTIATE_TEST_SUITE_P(
    Jobs, DemoRunJob,
    ::testing::Values(
        // Nagy Péter's base wage of the closed month on his card, in the month's column and the year's.
        JobCase{"PayCard", QStringLiteral("K"), year, QStringLiteral("payCard"), QChar(),
                QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = :id AND ssz > 0 AND nt0 = '0' AND "
                               "jogcim = 100 AND n3 > 0 AND n3 = n99"),
                3},
        JobCase{"PayCardWithoutKind", QStringLiteral("k"), year, QStringLiteral("payCard"), QChar(),
                QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = :id AND ssz > 0 AND nt0 = '1' AND "
                               "ch0 = 'Alapszabadság' AND ch1 = '2 nap'"),
                1},
        JobCase{"CondensedPayCard", QStringLiteral("s"), year, QStringLiteral("payCard"), QChar(),
                QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = :id AND ssz > 0 AND nt0 = '0' AND "
                               "n99 <> n1 + n2 + n3 + n4 + n5 + n6 + n7 + n8 + n9 + n10 + n11 + n12"),
                0},
        // Two days of basic leave, and the total of the year, for Nagy Péter; sick leave asked too.
        JobCase{"LeaveAnalytics", QStringLiteral("S"), year + QStringLiteral("1"),
                QStringLiteral("paymentList"), u'S',
                QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = :id AND n3 = 2 AND "
                               "(ch0 = 'Alapszabadság' OR ch0 = 'Összesen:') AND ch3 <> ''"),
                1},
        JobCase{"AbsenceFeeAnalytics", QStringLiteral("T"), year, QStringLiteral("personDocuments"), u'T',
                QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = :id AND n0 = 0 AND "
                               "ch0 = 'Egy órára jutó átlag:'"),
                5}, // one per person of the demo: the staff, the former one and the year's leaver
        // Codes 11 and 62 of the month: Nagy Péter's leave and Kovács Anna's overtime.
        JobCase{
            "TimeAnalytics", QStringLiteral("I"), QString(), QStringLiteral("workList"), u'I',
            QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = :id AND ssz > 0 AND n0 IN (11, 62)"),
            2},
        // A month row for each of the five demo persons.
        JobCase{"YearPreparation", QStringLiteral("E"), QString(), QString(), QChar(),
                QStringLiteral("SELECT COUNT(*) FROM zrk_havi WHERE ev = 2024 AND honap = 1"), 5},
        JobCase{"YearClose2009", QStringLiteral("F"), QString(), QString(), QChar(),
                QStringLiteral("SELECT COUNT(*) FROM zrk_havi WHERE ev = 2010 AND honap = 1"), 5},
        JobCase{"Preparation2010", QStringLiteral("G"), QString(), QString(), QChar(),
                QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = :id"), 0},
        JobCase{"BasicLeave2010", QStringLiteral("g"), QString(), QString(), QChar(),
                QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = :id"), 0}),
    [](const ::testing::TestParamInfo<JobCase>& caseInfo) { return std::string(caseInfo.param.name); });

// The demo's March pay slips of the closed payout, with the time data and the settlement block. With
// ZRK_REPORT_SAMPLES set to a folder they are written there as "demo_payslips.pdf".
TEST_F(DemoRunJobs, TheDemoPaySlipsShowTheirTimeDataAndSettlement)
{
    const int listId = dm->NextId();
    // This row is stored under the same list id that the procedure receives as its first value, so
    // it has to be there before the procedure runs.
    platform::Query percentages(dm->adoPeldany,
                                QStringLiteral("INSERT INTO zrk_wlist (id, ssz, nt0, ch0, n0) "
                                               "VALUES (:id, 0, '101', 'A', :ho)"));
    percentages.bind(QStringLiteral("id"), listId).bind(QStringLiteral("ho"), demo::PeriodMonth).execSql();
    platform::StoredProc slips(dm->adoPeldany, QStringLiteral("ZRK_hkegy"));
    slips.declareParameters();
    // The values stand in the order of the procedure's parameters. The last is 8:00 on the 5th of
    // the month after the demo month, 5 April for March; adding 1 to the month gives a valid date
    // only up to November.
    const QVariantList values{listId,
                              demo::PeriodYear,
                              1,
                              0,
                              999999,
                              0,
                              999999,
                              0,
                              999999,
                              0,
                              QDateTime(QDate(demo::PeriodYear, demo::PeriodMonth + 1, 5), QTime(8, 0))};
    // The list counts from 0 and the parameters from 1: values.at(0) goes to parameter 1 and
    // values.at(10) to parameter 11.
    for (int i = 0; i < values.size(); ++i)
        slips.param(i + 1).setValue(values.at(i));
    slips.execProc();

    const platform::ReportDocument document = payment::PayslipReport::build(dm->adoPeldany, listId);
    QStringList texts;
    for (const platform::ReportPage& page : document.pages)
        texts << page.texts();
    // The separator keeps neighbouring texts apart, so an expected string cannot be matched across
    // the end of one and the start of the next.
    const QString all = texts.join(QLatin1Char('|'));
    for (const QString& expected :
         {QStringLiteral("Időszak: 2024. március"), QStringLiteral("Időadatok:"),
          QStringLiteral("11 Alapszabadság"), QStringLiteral("Adóelőleg és járulék elszámolása"),
          QStringLiteral("Személyi jövedelemadó"), QStringLiteral("Halmozott "),
          QStringLiteral("Nettó jövedelem")})
        EXPECT_TRUE(all.contains(expected)) << expected.toStdString() << "\n" << all.toStdString();
    // The checks above are not fatal, so the sample is written even when one of them failed, which
    // helps to see why. The folder is created if it does not exist.
    if (!qEnvironmentVariableIsEmpty("ZRK_REPORT_SAMPLES")) {
        const QDir samples(qEnvironmentVariable("ZRK_REPORT_SAMPLES"));
        QDir().mkpath(samples.path());
        platform::ReportExporter::exportToFile(document, platform::ExportFormat::Pdf,
                                               samples.filePath(QStringLiteral("demo_payslips.pdf")));
    }
}

// The demo's taxes and contributions carry their tax types, so its closed month collects their rows.
TEST_F(DemoRunJobs, TheDemoMonthCollectsItsTaxPayments)
{
    const int runId = dm->NextId();
    platform::StoredProc collect(dm->adoPeldany, QStringLiteral("ZRK_Adonemut_2012"));
    collect.declareParameters();
    // Again in parameter order, starting with the id under which the rows are read back below.
    const QVariantList values{runId,
                              demo::PeriodYear,
                              demo::PeriodMonth,
                              1,
                              QStringLiteral("2024.04.10"),
                              QStringLiteral("2024.04.12")};
    for (int i = 0; i < values.size(); ++i)
        collect.param(i + 1).setValue(values.at(i));
    collect.execProc();
    // Takes only rows that belong to a person and carry an amount. The order makes the comparison
    // stable, and as nothing is grouped, a second row for the same code would fail the test.
    platform::Query codes(dm->adoPeldany,
                          QStringLiteral("SELECT partner FROM zrk_wotpugiro WHERE id = :id AND "
                                         "szem_id > 0 AND osszeg > 0 ORDER BY partner"));
    codes.bind(QStringLiteral("id"), runId).open();
    QStringList collected;
    // Padding around a code is cut off, so that the plain codes can be compared.
    for (codes.first(); !codes.eof(); codes.next())
        collected << codes.field(0).asString().trimmed();
    EXPECT_EQ(collected, (QStringList{QStringLiteral("103"), QStringLiteral("258"), QStringLiteral("407")}));
}

// Takes one needed procedure away from the connection and checks that the run is refused with a
// message naming the job and the procedure, before a list is started or anything is printed.
TEST_F(DemoRunJobs, AJobWhoseProcedureIsMissingIsRefusedBeforeItStarts)
{
    platform::ProcedureRegistry without;
    // Copies this one procedure out of the program's registry, which must contain it because the
    // result of find() is dereferenced. ZRK_bak5 is then the only one reported missing.
    for (const char* name : {"ZRK_naplo_monitor"})
        without.add(*program.procedures().find(QString::fromLatin1(name)));
    // The connection now points to a local registry, while the data module lives on after the test
    // body. The program's registry therefore has to be put back before the body ends.
    dm->adoPeldany.setProcedures(&without);
    closing::BatchRun run = runner();
    run.setUp(QStringLiteral("K"), everyPerson(), year);
    EXPECT_EQ(run.missingProcedures(), QStringList{QStringLiteral("ZRK_bak5")});
    NoProgress progress;
    try {
        run.run(progress, recordingPrinters());
        // Reached only if nothing was thrown; without it a run that starts normally would pass
        // unnoticed.
        ADD_FAILURE() << "the run started";
    } catch (const platform::DbError& e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("A(z) \"Bérkarton\" futtatás nem indítható, mert hiányzik az adatbázisból a(z) "
                           "ZRK_bak5 tárolt eljárás. Nem történt változás."));
    }
    dm->adoPeldany.setProcedures(&program.procedures());
    // The list id is still 0, which fits the message's closing words that nothing was changed.
    EXPECT_EQ(run.listId(), 0) << "no list was started";
    EXPECT_TRUE(printed.empty());
}

} // namespace
