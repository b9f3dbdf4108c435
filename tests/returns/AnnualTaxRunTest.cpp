/*
 * Checks the annual tax jobs from the calls they plan to the lists they print. stepCalls is asked
 * directly which procedures a job letter gives for a person and year. The other tests go through a
 * whole run: setUp takes the letters, the selection of persons and a year text, run makes the
 * calls person by person, and printing follows only when no person has failed. The fixture records
 * progress and print requests, while rows written under the run's list id are counted in the
 * instance database.
 */
#include "returns/certificate/AnnualTaxRun.h"
#include "closing/procedures/ClosingProcedures.h"
#include "core/query/Select.h"
#include "database/ProcParameters.h"
#include "payroll/procedures/PayrollProcedures.h"
#include "platform/data/DbError.h"
#include "platform/data/StoredProc.h"
#include "returns/certificate/AnnualCertificate.h"
#include "tests/returns/CertificateFixture.h"

#include <gtest/gtest.h>

namespace {

using returns::AnnualCall;
using returns::AnnualTaxRun;

// Reduces the calls to their procedure names, used as the failure text when a case expects no
// call.
QStringList names(const QList<AnnualCall>& calls)
{
    QStringList n;
    for (const AnnualCall& c : calls)
        n << c.procedure;
    return n;
}

TEST(AnnualTaxRunJobsTest, EachLetterCallsItsProcedureOnlyInTheYearsOfItsTable)
{
    struct Case {
        char letter;
        int thirdYear;
        int selectedYear;
        const char* procedure; // empty: nothing for this year
    };
    // The letter decides which year counts: 'a' goes by thirdYear, 'b', 'd', 'f' and 't' by
    // selectedYear, so 'b' with 2023 only in thirdYear gives nothing. 'c' and 'e' are called even
    // with both years 0. The year in a procedure's name need not be the one asked for: 'f' in 2013
    // calls the 12M29 procedure.
    const Case cases[] = {
        {'a', 2023, 0, "ZRK_ado_m30_gyujt_2023"},
        {'a', 2020, 0, "ZRK_ado_m30_gyujt_2020"},
        {'a', 2019, 0, ""},
        {'a', 2024, 0, ""},
        {'b', 0, 2023, "ZRK_lista_ado_23M30_nyomtat"},
        {'b', 0, 2020, "ZRK_lista_ado_20M30_nyomtat"},
        {'b', 0, 2019, ""},
        {'b', 2023, 0, ""},
        {'c', 0, 0, "ZRK_lista_ado_2008_ny1"},
        {'d', 0, 2022, "ZRK_diak_m30_feladas"},
        {'e', 0, 0, "ZRK_lista_kulonado_igazolas"},
        {'f', 0, 2013, "ZRK_lista_ado_12M29_nyomtat_2"},
        {'f', 0, 2012, ""},
        {'t', 0, 2011, "ZRK_lista_ado_11T29_nyomtat"},
        {'t', 0, 2012, ""},
        {'J', 0, 2023, ""},
        {'x', 2023, 2023, ""},
    };
    for (const Case& c : cases) {
        // The six values are list id, person, third year, selected year, current year and current
        // month. No case uses 77 or 5 as a year, so both can be recognised among a call's values.
        const QList<AnnualCall> calls = AnnualTaxRun::stepCalls(
            QChar::fromLatin1(c.letter), {77, 5, c.thirdYear, c.selectedYear, 2024, 4});
        SCOPED_TRACE(std::string(1, c.letter) + " " + std::to_string(c.thirdYear) + " " +
                     std::to_string(c.selectedYear));
        // An empty name expects no call at all, and the loop moves on because the checks below
        // need a first element.
        if (!*c.procedure) {
            EXPECT_TRUE(calls.isEmpty()) << names(calls).join(u' ').toStdString();
            continue;
        }
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls.at(0).procedure, QString::fromLatin1(c.procedure));
        EXPECT_TRUE(calls.at(0).values.contains(5)); // the person
    }
    // The list jobs pass the run's list id first; the collection and the student lines the year.
    EXPECT_EQ(AnnualTaxRun::stepCalls(u'b', {77, 5, 0, 2023, 2024, 4}).at(0).values, (QVariantList{77, 5}));
    EXPECT_EQ(AnnualTaxRun::stepCalls(u'a', {77, 5, 2022, 0, 2024, 4}).at(0).values, (QVariantList{2022, 5}));
    EXPECT_EQ(AnnualTaxRun::stepCalls(u'd', {77, 5, 0, 2021, 2024, 4}).at(0).values, (QVariantList{2021, 5}));

    // Re-accumulation: twelve month pairs for a closed year, as many as the current month for this one.
    EXPECT_EQ(AnnualTaxRun::stepCalls(u'L', {77, 5, 0, 2023, 2024, 4}).size(), 1 + 2 * 12);
    // One opening call is followed by two calls a month: 2023 gives 1 + 2 * 12 = 25, while 2024
    // with current month 4 gives 9. The pair of month m stands at 2m - 1 and 2m, so the one for
    // month 4 is at 7 and 8, the end of the list.
    const QList<AnnualCall> current = AnnualTaxRun::stepCalls(u'L', {77, 5, 0, 2024, 2024, 4});
    ASSERT_EQ(current.size(), 1 + 2 * 4);
    EXPECT_EQ(current.at(0), (AnnualCall{QStringLiteral("ZRK_ghhalm00"), {5, 2024}}));
    EXPECT_EQ(current.at(7), (AnnualCall{QStringLiteral("ZRK_ghhavitorlese"), {5, 2024, 4}}));
    EXPECT_EQ(current.at(8), (AnnualCall{QStringLiteral("ZRK_gkhalm"), {5, 2024, 4}}));
}

// Turns the progress callbacks into texts in order of arrival, so a single list comparison checks
// counts, labels and sequence. Calls to remaining leave no entry and must not be expected in
// events.
class RecordedProgress : public closing::RunProgress {
public:
    void begin(int total) override { events << QStringLiteral("begin %1").arg(total); }
    void person(int done, const QString& label) override
    {
        events << QStringLiteral("%1 %2").arg(done).arg(label);
    }
    void remaining(const QString&) override {}
    void finished() override { events << QStringLiteral("finished"); }
    QStringList events;
};

class AnnualTaxRunTest : public testsupport::CertificateFixture {
protected:
    // The closing and payroll procedures are registered before the base set-up, which adds the
    // returns procedures and then sets up the session. The run is made last, from the connection
    // of that session.
    void SetUp() override
    {
        database::registerClosingProcedures(procedures);
        database::registerPayrollProcedures(procedures);
        CertificateFixture::SetUp();
        run = std::make_unique<AnnualTaxRun>(dm().adoPeldany, [this] { return dm().NextId(); });
    }
    // Gives the three persons of 2023 whatever year a test then runs the job for. With AllListed
    // the person argument 0 singles nobody out.
    query::Select everyone() const
    {
        return returns::AnnualCertificate::runnerSelection(
            returns::AnnualCertificate::personList(2023, returns::PersonListChoice::Everyone),
            returns::RunScope::AllListed, 0);
    }
    // Print requests are written down instead of printed: certificates as list id, form and year,
    // declarations as list id and kind. The callbacks capture the fixture, so they must not be
    // kept beyond the test.
    returns::AnnualPrinters printers()
    {
        returns::AnnualPrinters p;
        p.certificates = [this](int listId, const QString& form, int year) {
            printed << QStringLiteral("%1 %2 %3").arg(listId).arg(form).arg(year);
        };
        p.declarations = [this](int listId, int kind) {
            printed << QStringLiteral("%1 kind %2").arg(listId).arg(kind);
        };
        return p;
    }

    std::unique_ptr<AnnualTaxRun> run;
    RecordedProgress progress;
    QStringList printed;
};

TEST_F(AnnualTaxRunTest, PrintingWritesEachPersonsRowsUnderTheRunsListIdThenPrintsThatList)
{
    // With an empty year text the caption starts at the slash. This job takes its year from
    // selectedYear, which must be set before run: without a year from its table it would have no
    // call to make.
    run->setUp(QStringLiteral("b"), everyone(), QString());
    run->selectedYear = 2023;
    EXPECT_EQ(run->caption(), QStringLiteral("/M30-as nyomtatása"));
    run->run(progress, printers());
    EXPECT_TRUE(run->succeeded());
    // The three persons of 2023 by name; the one who left in 2022 is not listed.
    EXPECT_EQ(progress.events,
              (QStringList{QStringLiteral("begin 3"),
                           QStringLiteral("1 102 Árvíztűrő Tükörfúrógép Őrzője Ödönnéné"),
                           QStringLiteral("2 103 Balogh Béla"), QStringLiteral("3 101 Kovács Anna"),
                           QStringLiteral("finished")}));
    // The rows of all three persons share this list id, so one print request covers them all.
    const int listId = run->listId();
    EXPECT_EQ(printed, QStringList{QStringLiteral("%1 M30 2023").arg(listId)});
    EXPECT_EQ(instanceCount(
                  QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = %1 AND nt0 = '10'").arg(listId)),
              3);
}

TEST_F(AnnualTaxRunTest, AYearOutsideTheJobsTableRunsNothingAndSaysSo)
{
    // The row already holds 5, so a run that cleared or collected it again would show.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_ado_tetel (id, gyf_id, szem_id, ho, o1, o2, o3, o4) VALUES (1, 1, 1, 0, "
        "5, 0, 0, 0)"));
    setRule(1, QStringLiteral("o1 = elem(100-199)"));
    run->setUp(QStringLiteral("a"), everyone(), QStringLiteral("2019"));
    EXPECT_EQ(run->caption(), QStringLiteral("2019/M30-as nyomtatvány gyűjtése"));
    run->run(progress, printers());
    // The total is 0 although three persons are selected, because the job has no call for 2019.
    EXPECT_EQ(progress.events, (QStringList{QStringLiteral("begin 0"), QStringLiteral("finished")}));
    ASSERT_EQ(run->notices().size(), 1);
    EXPECT_TRUE(run->notices().at(0).contains(QStringLiteral("2019"))) << run->notices().at(0).toStdString();
    EXPECT_EQ(row(1, 1), QStringLiteral("0 5 0 0 0"));
    EXPECT_TRUE(printed.isEmpty());

    // The same job for 2023 collects, and tells the lines it had to skip.
    setRule(2, QStringLiteral("o1 = valami(1)"));
    run->setUp(QStringLiteral("a"), everyone(), QStringLiteral("2023"));
    run->run(progress, printers());
    // Rule 1 adds up person 1's elements 100 to 199 of 2023: 300000 + 300000 + 12345.50 =
    // 612345.50, stored as 612346. Left out are 50000 for element 200, 310000 from the item that
    // is not closed and 290000 from 2022. The old 5 is replaced, not added to.
    EXPECT_EQ(row(1, 1), QStringLiteral("0 612346 0 0 0"));
    ASSERT_EQ(run->notices().size(), 1);
    EXPECT_TRUE(run->notices().at(0).contains(QStringLiteral("2."))) << run->notices().at(0).toStdString();
}

TEST_F(AnnualTaxRunTest, AFailingPersonEndsTheRunAndKeepsWhatItHadWhileThoseBeforeItKeepTheirResults)
{
    // The declaration's stand-in fails for the third person of the run, after a row written.
    procedures.add({QStringLiteral("ZRK_lista_ado_2008_ny1"),
                    {database::procparams::in(QStringLiteral("@id")),
                     database::procparams::in(QStringLiteral("@szem_id"))},
                    [](platform::ProcedureContext& ctx) {
                        platform::Query q(ctx.connection(),
                                          QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id) "
                                                         "VALUES (:id, 1, :p)"));
                        q.bind(QStringLiteral("id"), ctx.inInt(QStringLiteral("@id")))
                            .bind(QStringLiteral("p"), ctx.inInt(QStringLiteral("@szem_id")))
                            .execSql();
                        // Person 1 comes last by name, after 2 and 3. The insert above has already
                        // run, so the throw leaves a written row that the run has to undo.
                        if (ctx.inInt(QStringLiteral("@szem_id")) == 1)
                            throw platform::DbError(QStringLiteral("A nyilatkozat nem készíthető el."));
                    }});
    run->setUp(QStringLiteral("c"), everyone(), QString());
    // The error passes out of run instead of becoming a notice, and printing is not reached, so no
    // partial list is printed.
    EXPECT_THROW(run->run(progress, printers()), platform::DbError);
    EXPECT_FALSE(run->succeeded());
    EXPECT_EQ(run->personsDone(), 2);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = %1").arg(run->listId())), 2);
    // Person 1's row is gone while those of 2 and 3 remain, so each person's work has to be undone
    // on its own. One transaction around the whole run would lose all three.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE szem_id = 1")), 0);
}

TEST_F(AnnualTaxRunTest, TheDeclarationAndTheSpecialTaxCertificatePrintTheListTheirCallsFilled)
{
    // Both jobs print through the declarations callback and differ in the kind: 1 for 'c', 2 for
    // 'e'. The same run object serves both passes, so printed is emptied first to hold only the
    // current job's request.
    for (const auto& [letter, kind] : {std::pair{u'c', 1}, std::pair{u'e', 2}}) {
        printed.clear();
        run->setUp(QString(QChar(letter)), everyone(), QString());
        run->run(progress, printers());
        EXPECT_EQ(printed, QStringList{QStringLiteral("%1 kind %2").arg(run->listId()).arg(kind)});
        // With three persons, more than three rows means that at least one of them got several
        // rows under the list id.
        EXPECT_GT(
            instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = %1").arg(run->listId())),
            3);
    }
}

} // namespace
