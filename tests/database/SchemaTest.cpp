#include "database/SchemaBuilder.h"
#include "database/SchemaModel.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace database;
using platform::Connection;
using platform::Query;

namespace {

// Every table and its columns in order, as the engine's catalog reports them.
QStringList catalog(Connection& c, const SchemaDefinition& schema)
{
    QStringList out;
    for (const TableDef& t : schema.tables()) {
        Query q(c, c.dialect().columnNamesQuery());
        q.bind(QStringLiteral("table"), t.name);
        q.open();
        QStringList columns;
        for (q.first(); !q.eof(); q.next())
            columns << q.field(QStringLiteral("name")).asString().toLower();
        out << t.name + QLatin1Char(':') + columns.join(QLatin1Char(','));
    }
    return out;
}

class SchemaKinds : public ::testing::TestWithParam<const SchemaDefinition*> {};

// An older database brought up step by step ends exactly like a fresh one.
TEST_P(SchemaKinds, UpgradeFromEveryVersionMatchesAFreshDatabase)
{
    const SchemaDefinition& schema = *GetParam();
    testsupport::ScratchDatabase fresh;
    Connection freshConnection(fresh.connectionString());
    freshConnection.open();
    buildDatabase(freshConnection, schema);
    const QStringList expected = catalog(freshConnection, schema);
    EXPECT_EQ(SchemaBuilder(freshConnection, schema).storedVersion(), schema.currentVersion());

    for (int from = 1; from < schema.currentVersion(); ++from) {
        testsupport::ScratchDatabase old;
        Connection c(old.connectionString());
        c.open();
        SchemaBuilder(c, schema).upgrade(from);
        EXPECT_EQ(SchemaBuilder(c, schema).storedVersion(), from);
        upgradeDatabase(c, schema);
        EXPECT_EQ(catalog(c, schema), expected) << "upgraded from version " << from;
    }
}

TEST_P(SchemaKinds, UpgradeOfACurrentDatabaseChangesNothing)
{
    const SchemaDefinition& schema = *GetParam();
    testsupport::ScratchDatabase db;
    Connection c(db.connectionString());
    c.open();
    buildDatabase(c, schema);
    upgradeDatabase(c, schema);
    EXPECT_EQ(SchemaBuilder(c, schema).storedVersion(), schema.currentVersion());
}

TEST_P(SchemaKinds, TwoClientsUpgradingAtOnceBothSucceed)
{
    const SchemaDefinition& schema = *GetParam();
    testsupport::ScratchDatabase db;
    {
        Connection c(db.connectionString());
        c.open();
        SchemaBuilder(c, schema).upgrade(1);
    }
    std::atomic<int> failures{0};
    auto upgrade = [&] {
        try {
            Connection c(db.connectionString());
            c.open();
            upgradeDatabase(c, schema);
        } catch (...) {
            ++failures;
        }
    };
    std::thread a(upgrade);
    std::thread b(upgrade);
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    Connection c(db.connectionString());
    c.open();
    EXPECT_EQ(SchemaBuilder(c, schema).storedVersion(), schema.currentVersion());
}

INSTANTIATE_TEST_SUITE_P(Both, SchemaKinds, ::testing::Values(&commonSchema(), &instanceSchema()),
                         [](const auto& c) { return c.param->kind().toStdString(); });

TEST(Schema, RefusesADatabaseOfANewerVersion)
{
    testsupport::ScratchDatabase db;
    Connection c(db.connectionString());
    c.open();
    buildDatabase(c, instanceSchema());
    c.execute(QStringLiteral("UPDATE zrk_sema_verzio SET verzio = 999"));
    EXPECT_THROW(upgradeDatabase(c, instanceSchema()), platform::DbError);
}

TEST(Schema, PayElementMasterHasTheFortyNineColumnsOfACopy)
{
    EXPECT_EQ(instanceSchema().table(QStringLiteral("zrk_jt")).columns.size(), 49);
}

TEST(Schema, CreateDatabaseRefusesAnExistingOneAndKeepsIt)
{
    testsupport::ScratchDatabase db;
    EXPECT_THROW(createDatabase(db.connectionString(), db.name(), instanceSchema()), platform::DbError);
    Connection c(db.connectionString());
    EXPECT_NO_THROW(c.open());
}

} // namespace
