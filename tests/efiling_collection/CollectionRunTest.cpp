// The collection run: the persons of the month, the deletion of the month, the refusal of a year
// without a collector, one transaction per person, the older-year path and the accumulation.
#include "efiling/collection/CollectionRun.h"
#include "efiling/returns/ReturnError.h"
#include "tests/efiling_collection/CollectionFixture.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

using efiling::CollectionRun;
using efiling::ReturnCollectors;

// Records what the run shows.
class RecordedProgress : public efiling::CollectionProgress {
public:
    void begin(int count) override { total = count; }
    void person(int, const QString& name) override { names << name; }
    void remaining(const QString&) override {}
    void personFailed(const QString& message) override { failures << message; }
    void finished() override { done = true; }

    int total = -1;
    QStringList names;
    QStringList failures;
    bool done = false;
};

// A collector of the tests: a row per person, then a failure for the person named to fail.
class TestCollector : public efiling::YearCollector {
public:
    explicit TestCollector(int failing = 0) : failing_(failing) {}
    void collect(efiling::PersonCollection& c) const override
    {
        c.store.deletePersonMonth(c.person.person);
        c.steps.storePeriodRows(c.person);
        c.store.storeRow(c.person, 512, {1000});
        if (c.person.person == failing_)
            throw efiling::ReturnError(QStringLiteral("próba."));
    }

private:
    int failing_;
};

class CollectionRunTest : public testsupport::CollectionFixture {
protected:
    void SetUp() override
    {
        CollectionFixture::SetUp();
        addPerson({1, QStringLiteral("Zöld Ödön"), QStringLiteral("20"), 1, {2015, 1, 1}, {9999, 12, 31}, 0});
        addPerson({2, QStringLiteral("Ábel Éva"), QStringLiteral("20"), 1, {2015, 1, 1}, {9999, 12, 31}, 0});
        addPerson(
            {3, QStringLiteral("Csonka Béla"), QStringLiteral("20"), 1, {2015, 1, 1}, {9999, 12, 31}, 5});
        addPayItem(1, 2024, 3, 100, 1000);
        addTimeRow(2, 2024, 3, 24, 1, 5);
        addPayItem(3, 2024, 3, 100, 1000);
    }
    ReturnCollectors collectors(int failing = 0)
    {
        ReturnCollectors c;
        c.add(2024, std::make_shared<TestCollector>(failing));
        return c;
    }
    CollectionRun run(int year = 2024, ReturnCollectors c = {})
    {
        return CollectionRun(dm().adoPeldany, {year, 3}, c);
    }
};

TEST_F(CollectionRunTest, PersonsOfTheMonthInReturnOrderThenByName)
{
    // A leave date in a later month brings a person in; an open employment or a time code outside the
    // list does not.
    addPerson({4, QStringLiteral("Dénes Dóra"), QStringLiteral("20"), 1, {2015, 1, 1}, {2024, 7, 15}, 0});
    addPerson({5, QStringLiteral("Bodnár Bea"), QStringLiteral("20"), 1, {2015, 1, 1}, {9999, 12, 31}, 0});
    addPerson({6, QStringLiteral("Elek Emma"), QStringLiteral("20"), 1, {2015, 1, 1}, {2024, 2, 29}, 0});
    addTimeRow(5, 2024, 3, 99, 1, 5);
    QStringList names;
    for (const efiling::RunPerson& p : run().persons())
        names << p.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("Ábel Éva"), QStringLiteral("Dénes Dóra"),
                                  QStringLiteral("Zöld Ödön"), QStringLiteral("Csonka Béla")}));
}

TEST_F(CollectionRunTest, ACollectionDeletesTheWholeMonthFirst)
{
    addPerson({7, QStringLiteral("Régi Rita")});
    sheetRow(7, 2024, 3, 512, {{3, 5}});
    sheetRow(1, 2024, 3, 512, {{3, 5}}, 2); // a page added by hand
    sheetRow(1, 2024, 2, 512, {{3, 5}});
    CollectionRun r = run(2024, collectors());
    EXPECT_TRUE(r.monthHasRows());
    RecordedProgress progress;
    EXPECT_EQ(r.collect(progress), 0);
    EXPECT_EQ(progress.total, 3);
    EXPECT_TRUE(progress.done);
    EXPECT_TRUE(rowCodes(7, 2024, 3).isEmpty());
    EXPECT_EQ(rowCodes(1, 2024, 3), (QList<int>{512, 550}));
    EXPECT_EQ(rowCodes(1, 2024, 2), QList<int>{512});
}

TEST_F(CollectionRunTest, AYearWithoutACollectorIsRefusedBeforeAnythingIsDeleted)
{
    for (int year : {2021, 2022, 2025, 2026, 2024}) {
        SCOPED_TRACE(year);
        sheetRow(1, year, 3, 512, {{3, 5}});
        RecordedProgress progress;
        CollectionRun r = run(year);
        EXPECT_FALSE(r.refusal().isEmpty());
        EXPECT_THROW(r.collect(progress), efiling::ReturnError);
        EXPECT_EQ(progress.total, -1);
        EXPECT_EQ(monthRowCount(year, 3), 1);
    }
    EXPECT_TRUE(run(2024, collectors()).refusal().isEmpty());
    EXPECT_TRUE(run(2019).refusal().isEmpty());
}

TEST_F(CollectionRunTest, EachPersonIsOneTransaction)
{
    sheetRow(2, 2024, 3, 300, {{4, 5}});
    RecordedProgress progress;
    EXPECT_EQ(run(2024, collectors(2)).collect(progress), 1);
    // The failing person's rows roll back; the others keep theirs.
    EXPECT_TRUE(rowCodes(2, 2024, 3).isEmpty());
    EXPECT_EQ(rowText(1, 2024, 3, 512), QStringLiteral("3=1000"));
    EXPECT_EQ(rowText(3, 2024, 3, 512), QStringLiteral("3=1000"));
    ASSERT_EQ(progress.failures.size(), 1);
    EXPECT_EQ(progress.failures.first(),
              QStringLiteral(
                  "A(z) 1. lépés (Gyüjtés) nem sikerült: ## Ábel Éva (szem_id: 2): próba. A dolgozó sorai "
                  "nem változtak, a futás a következő dolgozóval folytatódik."));
    EXPECT_EQ(progress.names.size(), 3);
}

// Persons go into the month a batch to a transaction; a batch in which someone fails is collected
// again person by person, so across batches every other person keeps its rows and each is told once.
TEST_F(CollectionRunTest, AFailureInALaterBatchRollsBackOnlyThatPerson)
{
    for (int id = 4; id <= 120; ++id) {
        addPerson({id,
                   QStringLiteral("Dolgozó %1").arg(id, 3, 10, QLatin1Char('0')),
                   QStringLiteral("20"),
                   1,
                   {2015, 1, 1},
                   {9999, 12, 31},
                   0});
        addPayItem(id, 2024, 3, 100, 1000);
    }
    RecordedProgress progress;
    EXPECT_EQ(run(2024, collectors(75)).collect(progress), 1);
    EXPECT_TRUE(rowCodes(75, 2024, 3).isEmpty());
    for (const int id : {1, 4, 50, 74, 76, 100, 120})
        EXPECT_EQ(rowText(id, 2024, 3, 512), QStringLiteral("3=1000")) << id;
    ASSERT_EQ(progress.failures.size(), 1);
    EXPECT_TRUE(progress.failures.first().contains(QStringLiteral("(szem_id: 75)")));
    EXPECT_EQ(progress.names.size(), 120);
    EXPECT_EQ(QSet<QString>(progress.names.begin(), progress.names.end()).size(), 120) << "each shown once";
}

TEST_F(CollectionRunTest, OlderYearsGetTheWindowRowAndBlankRows)
{
    addPayItem(1, 2015, 3, 100, 1000);
    addPayItem(1, 2009, 3, 100, 1000);
    instanceSql(QStringLiteral(
        "UPDATE zrk_kszt SET feor = '8211x', mrendn = 8, mrendr = 4, allom = 1 WHERE szem_id = 1"));
    addTimeRow(1, 2015, 3, 24, 2, 6);
    RecordedProgress progress;
    run(2015).collect(progress);
    EXPECT_EQ(rowCodes(1, 2015, 3), (QList<int>{526, 550}));
    EXPECT_EQ(rowText(1, 2015, 3, 550), QStringLiteral("1=20150301 2=20150331"));
    EXPECT_EQ(rowText(1, 2015, 3, 526), QString());
    run(2009).collect(progress);
    // 2008-2012: the occupation row 520 and the weekly hours (4 x 8 + 4 = 36) in 524.
    EXPECT_EQ(rowCodes(1, 2009, 3), (QList<int>{520, 524, 550}));
}

TEST_F(CollectionRunTest, TheAccumulationWalksThePersonsAndChangesNothing)
{
    sheetRow(1, 2024, 3, 512, {{3, 5}});
    RecordedProgress progress;
    EXPECT_EQ(run(2024).accumulate(progress), 0);
    EXPECT_EQ(progress.names.size(), 3);
    EXPECT_EQ(monthRowCount(2024, 3), 1);
}

} // namespace
