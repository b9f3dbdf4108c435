/*
 * Checks how the connection string of an outside database is derived from that of the instance. A
 * valid outside name paired with the matching instance name swaps only the database, a blank or
 * unmatched pair gives the instance's string back, and a malformed or system name throws.
 * reachesInstance must agree with connectionString on the first two outcomes.
 */
#include "core/settings/OutsideDatabase.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DbError.h"

#include <gtest/gtest.h>

namespace {

const QString instance =
    platform::ConnectionParams::build(QStringLiteral("db.example:5433"), QStringLiteral("ZRK_Demo"),
                                      QStringLiteral("quvex"), QStringLiteral("titok"));

TEST(OutsideDatabaseTest, TheOutsideNameReplacesTheInstanceDatabaseOnTheSameServerAndLogin)
{
    // Parsed back, so the test depends on the fields and not on their order in the string.
    const platform::ConnectionParams built = platform::ConnectionParams::parse(
        outsidedb::connectionString(instance, QStringLiteral("Konyveles"), QStringLiteral("ZRK_Demo")));
    EXPECT_EQ(built.server, QStringLiteral("db.example:5433"));
    EXPECT_EQ(built.database, QStringLiteral("Konyveles"));
    EXPECT_EQ(built.login, QStringLiteral("quvex"));
    EXPECT_EQ(built.password, QStringLiteral("titok"));
    EXPECT_FALSE(
        outsidedb::reachesInstance(instance, QStringLiteral("Konyveles"), QStringLiteral("ZRK_Demo")));
}

TEST(OutsideDatabaseTest, ABlankOrUnmatchedSettingReachesTheInstanceItself)
{
    // Two equal names of spaces are among the pairs: equality alone must not redirect the
    // connection.
    struct Case {
        const char* outside;
        const char* instanceName;
    };
    // The instance name is compared exactly: a different letter case names another database.
    for (const Case& c : {Case{"", "ZRK_Demo"}, Case{"Konyveles", ""}, Case{"  ", "  "},
                          Case{"Konyveles", "zrk_demo"}, Case{"Konyveles", "ZRK_Dem"}}) {
        SCOPED_TRACE(std::string(c.outside) + " / " + c.instanceName);
        EXPECT_EQ(outsidedb::connectionString(instance, QString::fromLatin1(c.outside),
                                              QString::fromLatin1(c.instanceName)),
                  instance);
        EXPECT_TRUE(outsidedb::reachesInstance(instance, QString::fromLatin1(c.outside),
                                               QString::fromLatin1(c.instanceName)));
    }
}

TEST(OutsideDatabaseTest, AnOutsideNameThatIsNoPlainDatabaseNameIsRefused)
{
    // The instance name matches here, so the outside name is really examined. Template1 shows that
    // system names are recognised in mixed case.
    for (const char* refused : {"Konyveles;Server=evil", "a b", "postgres", "Template1", "master"}) {
        SCOPED_TRACE(refused);
        try {
            outsidedb::connectionString(instance, QString::fromLatin1(refused), QStringLiteral("ZRK_Demo"));
            // Records the failure without leaving the loop, so the remaining names are still
            // tried.
            ADD_FAILURE() << "accepted";
        } catch (const platform::DbError& e) {
            // The refusal never shows the login's password.
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("titok")));
        }
    }
}

} // namespace
