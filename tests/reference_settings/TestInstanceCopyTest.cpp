#include "reference/settings/TestInstanceCopy.h"

#include "core/session/SessionState.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "tests/support/SessionFixture.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

using testsupport::SchemaDatabase;

// The fixture's instance is the live database; a second instance database is the test instance. Both
// are databases of the instances register.
class TestInstanceCopyTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        test = std::make_unique<SchemaDatabase>(SchemaDatabase::Kind::Instance, QStringLiteral("zt"));
        target = std::make_unique<platform::Connection>(test->connectionString());
        target->open();
        commonSql(QStringLiteral("INSERT INTO zrk_peldany (id, pld, fiznev) VALUES (1, 'Éles', '%1'), "
                                 "(2, 'Teszt', '%2')")
                      .arg(instance->name(), test->name()));
        // The live database: two persons with their month rows, pay items closed under 1 to 4, the
        // calendar of the year and of the year before.
        for (platform::Connection* db : {&dm().adoPeldany, target.get()})
            db->execute(QStringLiteral("DELETE FROM zrk_pszak"));
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kszt (szem_id, szemely, nev, ev) VALUES (1, 1, 'Kovács Anna', 2024), "
            "(2, 2, 'Nagy Péter', 2024), (3, 3, 'Régi Rezső', 2023)"));
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, dtb_s) VALUES (1, 2024, 1, 18.5), "
                           "(1, 2024, 2, 18.5), (2, 2024, 1, 18.5), (3, 2023, 12, 18.5)"));
        instanceSql(
            QStringLiteral("INSERT INTO zrk_havi (id, szem_id, ev, honap, ver) VALUES (11, 1, 2024, 1, 1), "
                           "(12, 2, 2024, 1, 1)"));
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_havih (id, szem_id, ev, ver) VALUES (21, 1, 2024, 1), (22, 2, 2024, 1)"));
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, osszeg) VALUES "
            "(31, 1, 100, 2024, 1, 'A', 1, 1, 612000.50), (32, 1, 100, 2024, 2, 'A', 2, 2, 612000), "
            "(33, 2, 100, 2024, 2, 'A', 3, 3, 498000), (34, 2, 150, 2024, 3, 'A', 4, 4, 50000), "
            "(35, 2, 100, 2023, 12, 'A', 9, 9, 1)"));
        instanceSql(
            QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho, munkarend) VALUES (0, 2024, 1, 'M'), "
                           "(0, 2024, 2, 'M'), (0, 2023, 12, 'M')"));
    }
    void TearDown() override
    {
        target.reset();
        test.reset();
        SessionFixture::TearDown();
    }

    TestInstanceCopy copier() { return TestInstanceCopy(dm().adoKozos, &DatabaseConnectionString); }

    int targetCount(const QString& sql)
    {
        platform::Query q(*target, sql);
        q.open();
        return q.field(0).asInt();
    }

    std::unique_ptr<SchemaDatabase> test;
    std::unique_ptr<platform::Connection> target;
};

TEST_F(TestInstanceCopyTest, CopiesTheYearsMissingRowsAndOnlyHigherClosingNumbers)
{
    target->execute(QStringLiteral(
        "INSERT INTO zrk_kszt (szem_id, szemely, nev, ev) VALUES (1, 1, 'Kovács Anna', 2024)"));
    target->execute(
        QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, osszeg) "
                       "VALUES (31, 1, 100, 2024, 1, 'A', 1, 1, 612000.50), "
                       "(32, 1, 100, 2024, 2, 'A', 2, 2, 612000)"));
    target->execute(
        QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho, munkarend) VALUES (0, 2024, 1, 'X')"));
    QList<int> steps;
    const TestInstanceCopy::Result result =
        copier().run(instance->name(), test->name(), 2024, [&steps](int step) { steps << step; });

    EXPECT_EQ(steps, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Pay items closed under 3 and 4 (above the test database's 2), not those of another year.
    EXPECT_EQ(result.rows.at(0), 2);
    EXPECT_EQ(targetCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE fokifsz IN (3, 4)")), 2);
    EXPECT_EQ(targetCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc")), 4);
    // The year's calendar is the live one; another year's rows stay out.
    EXPECT_EQ(
        targetCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pszak WHERE ev = 2024 AND munkarend = 'M'")), 2);
    EXPECT_EQ(targetCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pszak")), 2);
    // The person the test database lacks, with the year's month rows, year row and bases.
    EXPECT_EQ(targetCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt")), 2);
    EXPECT_EQ(targetCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt2")), 3);
    EXPECT_EQ(targetCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havih")), 2);
    EXPECT_EQ(targetCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havi")), 2);
    EXPECT_GT(result.newRows(), 0);
    // The closing journal has its closing numbers; without a payout of the year in the test database
    // nothing compares greater, so no journal row is copied.
    EXPECT_FALSE(result.skipped.contains(QStringLiteral("zrk_naplo")));
    EXPECT_EQ(result.rows.at(2), 0);

    // A second run finds nothing new and writes the same calendar.
    const TestInstanceCopy::Result again = copier().run(instance->name(), test->name(), 2024);
    EXPECT_EQ(again.newRows(), 0);
    EXPECT_EQ(targetCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc")), 4);
    EXPECT_EQ(targetCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pszak")), 2);
}

TEST_F(TestInstanceCopyTest, TestDatabaseWithoutPayItemsOfTheYearGetsNone)
{
    const TestInstanceCopy::Result result = copier().run(instance->name(), test->name(), 2024);
    EXPECT_EQ(result.rows.at(0), 0);
    EXPECT_EQ(targetCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc")), 0);
    EXPECT_EQ(targetCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt")), 2);
}

TEST_F(TestInstanceCopyTest, RefusesEqualAndUnregisteredNames)
{
    for (const auto& [source, goal] :
         {std::pair{instance->name(), instance->name().toUpper()},
          std::pair{instance->name(), QStringLiteral("zrk_mas")},
          std::pair{QStringLiteral("postgres"), test->name()}, std::pair{QString(), test->name()}}) {
        EXPECT_THROW(copier().run(source, goal, 2024), TestInstanceCopy::Refused) << source.toStdString();
    }
    EXPECT_EQ(targetCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt")), 0);
}

// A failing step leaves the test database as it was: the calendar removed in step 4 comes back.
TEST_F(TestInstanceCopyTest, FailureLeavesTheTestDatabaseUnchanged)
{
    target->execute(
        QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho, munkarend) VALUES (0, 2024, 1, 'X')"));
    // Personnel number 2 belongs to another person in the test database.
    target->execute(
        QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, ev) VALUES (9, 2, 'Más Máté', 2024)"));
    EXPECT_THROW(copier().run(instance->name(), test->name(), 2024), platform::DbError);
    EXPECT_EQ(targetCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pszak WHERE munkarend = 'X'")), 1);
    EXPECT_EQ(targetCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt")), 1);
}

} // namespace
