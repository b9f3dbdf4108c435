/*
 * Checks how ConnectionParams writes and reads a connection string and how it derives the engine,
 * folder, host and port from the server field. The round-trip tests pass values through build()
 * and then parse(), and the last test lets DatabaseServer put another database into an existing
 * string. No connection is opened, so no server is needed.
 */
#include "platform/data/ConnectionString.h"
#include "platform/data/DatabaseServer.h"

#include <gtest/gtest.h>

using platform::ConnectionParams;
using platform::Engine;

TEST(ConnectionParams, ReadsBackWhatBuildWrote)
{
    // The equals sign in the password belongs to the value and must not split it.
    const QString s = ConnectionParams::build(QStringLiteral("db1:5433"), QStringLiteral("ZRK_Quvex"),
                                              QStringLiteral("sa"), QStringLiteral("p=w"));
    const ConnectionParams p = ConnectionParams::parse(s);
    EXPECT_EQ(p.server, QStringLiteral("db1:5433"));
    EXPECT_EQ(p.database, QStringLiteral("ZRK_Quvex"));
    EXPECT_EQ(p.login, QStringLiteral("sa"));
    EXPECT_EQ(p.password, QStringLiteral("p=w"));
    EXPECT_EQ(p.engine(), Engine::Postgres);
    EXPECT_EQ(p.postgresHost(), QStringLiteral("db1"));
    EXPECT_EQ(p.postgresPort(), 5433);
}

// folderOrHost is the expected SQLite folder or PostgreSQL host, depending on the row's engine.
struct EngineCase {
    const char* server;
    Engine engine;
    const char* folderOrHost;
};

class ServerField : public ::testing::TestWithParam<EngineCase> {};

TEST_P(ServerField, PicksTheEngine)
{
    // A known default folder makes the result of the first three rows predictable. It is set
    // through a static call and would outlast the test, so it is cleared at the end.
    platform::DataLocation::setDefaultFolder(QStringLiteral("/defaults/data"));
    ConnectionParams p;
    p.server = QString::fromUtf8(GetParam().server);
    EXPECT_EQ(p.engine(), GetParam().engine);
    const QString expected = QString::fromUtf8(GetParam().folderOrHost);
    EXPECT_EQ(p.engine() == Engine::Sqlite ? p.sqliteFolder() : p.postgresHost(), expected);
    platform::DataLocation::setDefaultFolder(QString());
}

INSTANTIATE_TEST_SUITE_P(Cases, ServerField,
                         ::testing::Values(EngineCase{"", Engine::Sqlite, "/defaults/data"},
                                           EngineCase{"local", Engine::Sqlite, "/defaults/data"},
                                           EngineCase{"LOCAL", Engine::Sqlite, "/defaults/data"},
                                           EngineCase{"sqlite:/srv/payroll", Engine::Sqlite, "/srv/payroll"},
                                           EngineCase{"dbhost", Engine::Postgres, "dbhost"},
                                           EngineCase{"10.0.0.5:6543", Engine::Postgres, "10.0.0.5"}));

TEST(ConnectionParams, DefaultPortIs5432)
{
    ConnectionParams p;
    p.server = QStringLiteral("dbhost");
    EXPECT_EQ(p.postgresPort(), 5432);
}

struct RoundTripCase {
    const char* name;
    const char* database;
    const char* login;
    const char* password;
};

class ConnectionValues : public ::testing::TestWithParam<RoundTripCase> {};

// A value that holds the separator or a quote must come back whole and must not set another key.
TEST_P(ConnectionValues, ReadBackWhole)
{
    const RoundTripCase& c = GetParam();
    const QString s = ConnectionParams::build(QStringLiteral("dbhost"), QString::fromUtf8(c.database),
                                              QString::fromUtf8(c.login), QString::fromUtf8(c.password));
    const ConnectionParams p = ConnectionParams::parse(s);
    // The server is the same in each row, so a value that breaks out of its field shows here: the
    // password "x;Server=elsewhere" would change it to elsewhere.
    EXPECT_EQ(p.server, QStringLiteral("dbhost"));
    EXPECT_EQ(p.database, QString::fromUtf8(c.database));
    EXPECT_EQ(p.login, QString::fromUtf8(c.login));
    EXPECT_EQ(p.password, QString::fromUtf8(c.password));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionValues,
    ::testing::Values(RoundTripCase{"SemicolonInPassword", "ZRK", "sa", "ab;cd"},
                      RoundTripCase{"PasswordSetsServer", "ZRK", "sa", "x;Server=elsewhere"},
                      RoundTripCase{"DatabaseSetsServer", "ZRK;Server=elsewhere;", "sa", "pw"},
                      RoundTripCase{"LoginSetsPassword", "ZRK", "sa;Password=other", "pw"},
                      RoundTripCase{"QuotesInPassword", "ZRK", "sa", "\"a\";'b'"},
                      RoundTripCase{"LeadingQuote", "ZRK", "sa", "'pw"}),
    [](const ::testing::TestParamInfo<RoundTripCase>& row) { return std::string(row.param.name); });

TEST(DatabaseServer, OtherDatabaseKeepsAPasswordThatNamesACatalog)
{
    // The password contains the very key that connectionStringFor() has to replace. A plain text
    // replacement could hit the password and leave the real catalog as it was, so both are
    // checked.
    const QString password = QStringLiteral("x;Initial Catalog=y");
    const platform::DatabaseServer server(ConnectionParams::build(
        QStringLiteral("dbhost"), QStringLiteral("ZRK"), QStringLiteral("sa"), password));
    const ConnectionParams p = ConnectionParams::parse(server.connectionStringFor(QStringLiteral("master")));
    EXPECT_EQ(p.database, QStringLiteral("master"));
    EXPECT_EQ(p.password, password);
    EXPECT_EQ(p.server, QStringLiteral("dbhost"));
}
