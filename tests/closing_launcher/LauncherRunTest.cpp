// The start button's operations without the window: a recording host stands in for the batch runner
// and the person printer.
#include "closing/launcher/LauncherRun.h"
#include "closing/launcher/LauncherData.h"
#include "closing/procedures/launcher/LauncherProcedures.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "tests/closing_run/ClosingFixture.h"

#include <gtest/gtest.h>

namespace {

using launcher::LauncherData;
using launcher::LauncherRun;
using launcher::StartValues;

// Notes each call that LauncherRun makes to its host, so that the tests can check the job, the
// year and the print code without opening a window.
struct RecordingHost : launcher::LauncherHost {
    struct Run {
        QString job;
        QString yearText;
        int selectedYear;
        int persons;
    };
    // Must be set before the first run, because `runBatch` queries through it. The host does not
    // own it.
    TDataModule1* dm = nullptr;
    // The answer that the next `runBatch` gives. A run is recorded in either case.
    bool succeed = true;
    // Optional work done in the middle of a run, for tests that need rows written after the
    // launcher's preparation and before it reads the result.
    std::function<void()> duringRun;
    QList<Run> runs;
    QList<std::tuple<int, int, QChar>> prints;

    // Carries out the selection against the database at the moment of the call and keeps the
    // number of persons found. The tests thus check what the selection really yields, not the
    // count that the start values claim.
    bool runBatch(const QString& job, const query::Select& selection, const QString& yearText,
                  int selectedYear) override
    {
        platform::Query q(dm->adoPeldany);
        selection.render().applyTo(q);
        q.open();
        runs << Run{job, yearText, selectedYear, q.recordCount()};
        if (duringRun)
            duringRun();
        return succeed;
    }
    // A fixed number by which the tests find the journal rows of their closing, through `fokifsz`.
    int mainPaymentNumber() override { return 42; }
    void printDocuments(int listId, int orderFlag, QChar code) override
    {
        prints << std::make_tuple(listId, orderFlag, code);
    }
};

class LauncherRunTest : public testsupport::ClosingFixture {
protected:
    void SetUp() override
    {
        ClosingFixture::SetUp();
        database::registerLauncherProcedures(procedures);
        host.dm = &dm();
    }
    // Start values for a mode in March 2024, with the person ranges taken from the defaults in the
    // database. `personCount` is set to 3 by hand and not counted from the selection, so a test
    // can change it without adding persons.
    StartValues values(QChar mode)
    {
        launcher::PersonFilter filter;
        filter.mode = mode;
        filter.defaults = LauncherData(dm().adoPeldany, [this] { return dm().NextId(); }).defaults();
        filter.exitDate = QDate(2024, 3, 27);
        filter.year = 2024;
        StartValues v;
        v.mode = mode;
        v.persons = LauncherData::persons(filter);
        v.personCount = 3;
        v.year = 2024;
        v.currentYear = 2024;
        v.currentMonth = 3;
        return v;
    }
    RecordingHost host;
};

TEST_F(LauncherRunTest, TheJournalRowIsWrittenForEveryRunThatClosedAnyone)
{
    LauncherRun run(
        dm().adoPeldany, [this] { return dm().NextId(); }, host);
    StartValues v = values(u'B');
    // The ranges are pairs of a lower and an upper end. The 103 comes back from the journal as
    // `sz_szemig`.
    v.ranges = {101, 103, 1, 2, 1, 2};
    v.remark = QStringLiteral("  március zárás  ");
    // The run fails while no item belongs to closing 42. Nobody was closed, so no journal row may
    // appear.
    host.succeed = false;
    EXPECT_FALSE(run.closePayments(v));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_naplo WHERE fokifsz = 42")), 0);
    host.succeed = true;
    EXPECT_TRUE(run.closePayments(v));
    // The failed run was recorded too, so the successful one is at index 1.
    ASSERT_EQ(host.runs.size(), 2);
    EXPECT_EQ(host.runs.at(1).job, QStringLiteral("A"));
    // The selection of mode B finds two persons although `personCount` says 3, which shows that
    // the runner works from the selection.
    EXPECT_EQ(host.runs.at(1).persons, 2) << "only the calculated persons of the month-end run";
    // One row after two calls confirms that the failed one left none. The remark is stored without
    // the blanks around it.
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("SELECT ev, ho, sz_szemig, sz_kifhig, megjegyzes, dbver FROM "
                                     "zrk_naplo WHERE fokifsz = 42"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(0).asInt(), 2024);
    EXPECT_EQ(q.field(1).asInt(), 3);
    EXPECT_EQ(q.field(2).asInt(), 103);
    EXPECT_EQ(q.field(3).asInt(), 2);
    EXPECT_EQ(q.field(4).asString(), QStringLiteral("március zárás"));
    EXPECT_EQ(q.field(5).asString(), QStringLiteral("120.08"));

    // The mode letter is not the job letter: mode B starts job A, and mode E starts job B.
    v.mode = u'E';
    run.closePayments(v);
    EXPECT_EQ(host.runs.last().job, QStringLiteral("B"));
    // The row of the first closing is still in the table under the same number, so the newest one
    // has to be picked by its id.
    EXPECT_TRUE(instanceValue(
                    QStringLiteral("SELECT dbver FROM zrk_naplo WHERE fokifsz = 42 ORDER BY id DESC LIMIT 1"))
                    .toString()
                    .isEmpty())
        << "the ad-hoc closing records no versions";

    // A run that stopped after closing one of the three persons is a payout and says so.
    instanceSql(QStringLiteral("DELETE FROM zrk_naplo"));
    // An item of person 1 already under closing 42 makes the failing run count as partly done. The
    // remark then gets "1 / 3": one person found with an item of this closing, out of the three in
    // `personCount`.
    addItem(90, 1, 101, 2024, 3, QStringLiteral("A"), 42);
    host.succeed = false;
    v.mode = u'B';
    EXPECT_FALSE(run.closePayments(v));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT megjegyzes FROM zrk_naplo WHERE fokifsz = 42")).toString(),
              QStringLiteral("március zárás [megszakadt: 1 / 3 dolgozó lezárva]"));
}

TEST_F(LauncherRunTest, TheChoiceStatementMakesOneCallPerCopyWithAFreshKeyOnlyFor2013)
{
    // Counts the separate documents in a list by the distinct keys of the rows with n0 = 0.
    const auto documents = [this](int listId) {
        return instanceCount(
            QStringLiteral("SELECT COUNT(DISTINCT n13) FROM zrk_wlist WHERE id = %1 AND n0 = 0").arg(listId));
    };
    LauncherRun run(
        dm().adoPeldany, [this] { return dm().NextId(); }, host);
    StartValues v = values(u'M');
    // The number of copies is obeyed for 2013: three persons with two copies give six keys. Half
    // of them, three rows, carry '2' as the copy number.
    v.year = 2013;
    v.copiesSetting = 2;
    const int twoCopies = run.printStatements(v);
    EXPECT_EQ(documents(twoCopies), 6) << "three persons, two copies each";
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = %1 AND n0 = 0 AND nt0 = '2'")
                          .arg(twoCopies)),
        3);
    v.copiesSetting = 1;
    EXPECT_EQ(documents(run.printStatements(v)), 3);
    // For 2012 the same setting of two copies has no effect, and the list still has three
    // documents.
    v.year = 2012;
    v.copiesSetting = 2;
    const int older = run.printStatements(v);
    EXPECT_EQ(documents(older), 3) << "one statement per person, each under its own key";
    // The list was handed to the printer once for each of the three calls, not once per document.
    ASSERT_EQ(host.prints.size(), 3);
    EXPECT_EQ(std::get<2>(host.prints.at(0)), QChar(u'M'));
}

TEST_F(LauncherRunTest, StatementModesPassTheirYearAndPrintCode)
{
    LauncherRun run(
        dm().adoPeldany, [this] { return dm().NextId(); }, host);
    // The start values say 2024, yet mode o writes 2012 into the title row and prints with code J.
    // Both follow from the mode and not from the chosen year.
    StartValues v = values(u'o');
    v.orderFlag = 1;
    const int listId = run.printStatements(v);
    // The list number fills both places of the text, since a title row has the list number in
    // `n0`.
    EXPECT_EQ(instanceValue(
                  QStringLiteral("SELECT ch1 FROM zrk_wlist WHERE id = %1 AND n0 = %1 LIMIT 1").arg(listId))
                  .toString(),
              QStringLiteral("2012"));
    ASSERT_EQ(host.prints.size(), 1);
    EXPECT_EQ(host.prints.at(0), std::make_tuple(listId, 1, QChar(u'J')));

    // U prints whatever the list holds.
    v = values(u'U');
    // A person count of 0 must not stop the printing in this mode.
    v.personCount = 0;
    run.printExpectedRise(v);
    EXPECT_EQ(std::get<2>(host.prints.last()), QChar(u'U'));
}

TEST_F(LauncherRunTest, TheCertificatesGoToTheRunnerFrom30000Persons)
{
    LauncherRun run(
        dm().adoPeldany, [this] { return dm().NextId(); }, host);
    StartValues v = values(u'm');
    // One person below the limit the certificates are still made directly: a list number comes
    // back, the runner stays idle and the print code is y, although the mode is m.
    v.personCount = LauncherRun::runnerThreshold - 1;
    EXPECT_GT(run.certifyContributions(v), 0);
    EXPECT_TRUE(host.runs.isEmpty());
    EXPECT_EQ(std::get<2>(host.prints.last()), QChar(u'y'));
    // At exactly the limit the work goes to the runner as job m. The return value of 0 tells the
    // caller that there is no list number.
    v.personCount = LauncherRun::runnerThreshold;
    EXPECT_EQ(run.certifyContributions(v), 0);
    ASSERT_EQ(host.runs.size(), 1);
    EXPECT_EQ(host.runs.at(0).job, QStringLiteral("m"));
    EXPECT_EQ(host.runs.at(0).selectedYear, 2024);

    v.mode = u'S';
    // The sick leave choice is appended to the year as a digit, so 2024 and 1 become "20241".
    v.sickLeave = 1;
    run.runJob(v);
    EXPECT_EQ(host.runs.last().yearText, QStringLiteral("20241"));
    // Mode L passes the year only as a number and leaves the text empty, so the two year arguments
    // cannot replace each other.
    v.mode = u'L';
    run.runJob(v);
    EXPECT_EQ(host.runs.last().selectedYear, 2024);
    EXPECT_TRUE(host.runs.last().yearText.isEmpty());
}

TEST_F(LauncherRunTest, TheStudentFileCoversEveryPersonWithCertificateRowsWhateverTheList)
{
    // Person 2 has two rows, 10 + 5 = 15, and person 3 has one. Person 1 has none and must be
    // missing from the run.
    instanceSql(QStringLiteral("INSERT INTO zrk_ado_tetel (id, gyf_id, szem_id, o1) VALUES (1, 1, 2, 10), "
                               "(2, 2, 2, 5), (3, 1, 3, 7)"));
    // A line left from an earlier run. It has to be gone before the new run writes, or the result
    // would hold three lines.
    instanceSql(QStringLiteral("INSERT INTO zrk_ww_diak_m30 (sorszam, sor) VALUES (1, 'régi sor')"));
    LauncherRun run(
        dm().adoPeldany, [this] { return dm().NextId(); }, host);
    StartValues v = values(u'd');
    // Writes the lines as the batch job would. It has to happen inside the run, because
    // `studentM30Lines` clears the old lines before it and reads the new ones after it.
    host.duringRun = [this] {
        for (int person : {2, 3}) {
            platform::StoredProc proc(dm().adoPeldany, QStringLiteral("ZRK_diak_m30_feladas"));
            proc.declareParameters();
            proc.param(1).setValue(2023);
            proc.param(2).setValue(person);
            proc.execProc();
        }
    };
    const std::optional<QStringList> found = run.studentM30Lines(v);
    // An optional without a value stands for a failed run, so this is checked before the lines are
    // used.
    ASSERT_TRUE(found);
    const QStringList& lines = *found;
    ASSERT_EQ(host.runs.size(), 1);
    EXPECT_EQ(host.runs.at(0).job, QStringLiteral("d"));
    // The start values select from all three persons, but the run gets the two with certificate
    // rows. Two rows of one person do not make that person appear twice.
    EXPECT_EQ(host.runs.at(0).persons, 2) << "each person with rows once";
    EXPECT_EQ(lines.size(), 2) << "the old lines were removed first";
    // The field between the year and the name is empty because this person has no tax number. The
    // 2 is the number of rows and the 15 their sum.
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("M30;2023;;Nagy Béla;2;15;")));

    // A run that failed or never started gives no lines to write.
    host.succeed = false;
    EXPECT_FALSE(run.studentM30Lines(v));
}

TEST_F(LauncherRunTest, CollapsingNamesLeavesSingleBlanksAndNoneAtTheEnds)
{
    // The name has blanks in front, inside and at the end, and the second column has a double
    // blank inside, so both columns and each position are covered.
    instanceSql(
        QStringLiteral("UPDATE zrk_kszt SET nev = '  Nagy   Béla ', anev = 'Kiss  Ilona' WHERE szem_id = 2"));
    const StartValues v = values(u's');
    platform::Query listed(dm().adoPeldany);
    // The selection is carried out before the names change. A leading blank affects how a name
    // sorts, so it could otherwise drop out of the default name range and never be corrected.
    v.persons.render().applyTo(listed);
    listed.open();
    EXPECT_EQ(listed.recordCount(), 3) << "a name with blanks around it stays in the default range";
    // Takes the same selection as the list, so only the persons chosen there are changed.
    LauncherData(dm().adoPeldany, [this] { return dm().NextId(); }).collapseNames(v.persons);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT nev FROM zrk_kszt WHERE szem_id = 2")).toString(),
              QStringLiteral("Nagy Béla"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT anev FROM zrk_kszt WHERE szem_id = 2")).toString(),
              QStringLiteral("Kiss Ilona"));
}

} // namespace
