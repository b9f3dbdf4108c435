/*
 * Checks the work around a version run on a real server: listing the registered companies,
 * creating a company's database and creating the common database. The fixture gives each test a
 * fresh common database with an open connection, which InstanceList and NewCompany receive, while
 * the company databases are reached through connection strings. Databases that a test has created
 * go under a ShortName, which drops them at the end. Results are mostly read back as joined text
 * through column(), so one comparison covers a whole row.
 */
#include "dbadmin/version/CommonDatabase.h"
#include "dbadmin/version/InstanceList.h"
#include "dbadmin/version/NewCompany.h"
#include "dbadmin/version/OwnVersionFile.h"

#include "core/login/PasswordHash.h"
#include "database/SchemaModel.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseServer.h"
#include "platform/data/Query.h"
#include "tests/support/SessionFixture.h"
#include "tests/support/TestServer.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <memory>

using testsupport::TestServer;

namespace {

QString serverString()
{
    return TestServer::connectionString(QStringLiteral("master"));
}

// A database name short enough for "Új cég" that no other test uses; dropped when the object goes.
class ShortName {
public:
    // The name has at most 2 + 5 + 1 + 4 = 12 characters and at least 5, between the lengths 3 and
    // 16 that are refused further down. The process id keeps test programs that run side by side
    // apart.
    ShortName()
        : name_(QStringLiteral("nc%1_%2")
                    .arg(QCoreApplication::applicationPid() % 100000)
                    .arg(QRandomGenerator::global()->bounded(10000)))
    {
    }
    // Declare the object before any connection to its database: locals go in reverse order, so the
    // connection closes first, and a server may refuse to drop a database in use. Nothing may
    // leave a destructor as an exception, and a test may never have created the database, so every
    // failure is swallowed.
    ~ShortName()
    {
        try {
            platform::DatabaseServer(serverString()).drop(name_);
        } catch (...) {
            // A test that failed may leave it; nothing to do here.
        }
    }
    // A copy would drop the same database a second time.
    ShortName(const ShortName&) = delete;
    ShortName& operator=(const ShortName&) = delete;
    const QString& name() const { return name_; }

private:
    QString name_;
};

// Returns the first value of each row in the order of the result, so the SQL must yield at least
// one column. In fields joined with ||, one NULL makes the whole text NULL and the comparison
// fails.
QVariantList column(platform::Connection& connection, const QString& sql)
{
    platform::Query q(connection, sql);
    q.open();
    QVariantList values;
    for (const QVariantList& row : q.rows())
        values.append(row.at(0));
    return values;
}

class VersionTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        common = std::make_unique<testsupport::SchemaDatabase>(testsupport::SchemaDatabase::Kind::Common,
                                                               QStringLiteral("vc"));
        commonConnection = std::make_unique<platform::Connection>(common->connectionString());
        commonConnection->open();
    }

    // Stores name and database exactly as given, blanks included, which lets a test register
    // padded or missing databases.
    void registerInstance(int id, const QString& name, const QString& database)
    {
        platform::Query insert(*commonConnection,
                               QStringLiteral("INSERT INTO zrk_peldany (id, pld, fiznev, tilt) "
                                              "VALUES (:id, :pld, :db, 'N')"));
        insert.bind(QStringLiteral("id"), id)
            .bind(QStringLiteral("pld"), name)
            .bind(QStringLiteral("db"), database);
        insert.execSql();
    }

    // Hands out 41, 42 and so on, starting anew in each test. The function keeps a pointer to the
    // fixture and must not outlive it.
    std::function<int()> ids()
    {
        return [this] { return ++lastId; };
    }

    // Declared before the connection, so that it is destroyed after it and no session is open when
    // the database goes.
    std::unique_ptr<testsupport::SchemaDatabase> common;
    std::unique_ptr<platform::Connection> commonConnection;
    int lastId = 40;
};

TEST_F(VersionTool, ListsEachInstanceWithItsVersionPeriodAndPersonsInNameOrder)
{
    testsupport::SchemaDatabase instance(testsupport::SchemaDatabase::Kind::Instance, QStringLiteral("vi"));
    testsupport::ScratchDatabase empty(QStringLiteral("ve"));
    {
        platform::Connection c(instance.connectionString());
        c.open();
        // The two period rows become "/2026_11", with the blank after 11 removed, and the two
        // persons become the "/2" at the end of the line.
        c.execute(QStringLiteral("INSERT INTO zrk_puy (id, nev, kod) VALUES (1, 'PWNAPEV', '2026'), "
                                 "(2, 'PWNAPHO', '11 ')"));
        c.execute(QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev) VALUES (1, 1, 'Árvíztűrő'), "
                                 "(2, 2, 'Tükörfúró')"));
    }
    // Stored names keep their blanks; a long name is cut.
    registerInstance(7, QStringLiteral(" Kovács és Társa Kft. "),
                     QLatin1Char(' ') + instance.name() + QLatin1Char(' '));
    // Registered with the higher id but sorted first, which shows that the list goes by name. The
    // database has no tables, hence "#nincs adat#" and an empty version.
    registerInstance(8, QStringLiteral(" Alfa "), empty.name());

    const dbadmin::InstanceListing listing =
        dbadmin::InstanceList(*commonConnection, &TestServer::connectionString).load();
    EXPECT_TRUE(listing.error.isEmpty()) << listing.error.toStdString();
    ASSERT_EQ(listing.lines.size(), 2);
    EXPECT_EQ(listing.lines.at(0).id, 8);
    EXPECT_EQ(listing.lines.at(0).line, QStringLiteral(" Alfa         #nincs adat#"));
    EXPECT_TRUE(listing.lines.at(0).version.isEmpty());
    EXPECT_EQ(listing.lines.at(1).id, 7);
    // The name is cut after 14 characters, its leading blank counted: " Kovács és Tár".
    EXPECT_EQ(listing.lines.at(1).line, QStringLiteral(" Kovács és Tár /2026_11/2"));
    // The database name was registered with a blank on either side and comes back without them,
    // ready for a connection string.
    EXPECT_EQ(listing.lines.at(1).database, instance.name());
    EXPECT_EQ(listing.lines.at(1).version, QStringLiteral("120.08")); // as the schema builder seeds it
}

TEST_F(VersionTool, AnInstanceThatCannotBeOpenedEndsTheListWithItsErrorKeepingTheLinesBefore)
{
    testsupport::ScratchDatabase empty(QStringLiteral("ve"));
    registerInstance(1, QStringLiteral("A cég"), empty.name());
    // Sorts between two databases that can be opened. Only A is listed, so loading stops at the
    // first failure and does not skip ahead to C.
    registerInstance(2, QStringLiteral("B cég"), QStringLiteral("nincs_ilyen_db"));
    registerInstance(3, QStringLiteral("C cég"), empty.name());

    const dbadmin::InstanceListing listing =
        dbadmin::InstanceList(*commonConnection, &TestServer::connectionString).load();
    ASSERT_EQ(listing.lines.size(), 1);
    EXPECT_EQ(listing.lines.at(0).id, 1);
    EXPECT_FALSE(listing.error.isEmpty());
}

TEST_F(VersionTool, NewCompanyBuildsTheProgramsSchemaAndRegistersItOnce)
{
    ShortName db;
    const dbadmin::NewCompany company(*commonConnection, serverString(), ids(), QStringLiteral("sa_teszt"));
    const dbadmin::NewCompanyOutcome outcome = company.create(QStringLiteral("Új Cég Kft."), db.name());
    ASSERT_TRUE(outcome.failure.isEmpty()) << outcome.failure.toStdString();
    EXPECT_TRUE(outcome.created);
    EXPECT_TRUE(outcome.notice.isEmpty());
    // The first number that ids() gives out.
    EXPECT_EQ(outcome.instanceId, 41);

    platform::Connection made(TestServer::connectionString(db.name()));
    made.open();
    EXPECT_EQ(column(made, QStringLiteral("SELECT szam FROM zrk_obj_ver")),
              QVariantList{dbadmin::ownVersionText(database::instanceSchema().currentVersion())});
    // Both names are stored with a blank on each side, so a search for them has to trim.
    EXPECT_EQ(column(*commonConnection,
                     QStringLiteral("SELECT pld || '|' || fiznev || '|' || tilt FROM zrk_peldany")),
              QVariantList{QStringLiteral(" Új Cég Kft. | %1 |N").arg(db.name())});

    // The same database again: named as existing, not registered a second time.
    const dbadmin::NewCompanyOutcome again = company.create(QStringLiteral("Új Cég Kft."), db.name());
    // An existing database is no failure: the outcome has a notice, created is false and the id is
    // that of the row registered before.
    EXPECT_TRUE(again.failure.isEmpty()) << again.failure.toStdString();
    EXPECT_FALSE(again.created);
    EXPECT_EQ(again.notice, QStringLiteral("A %1 adatbázis már létezik!!").arg(db.name()));
    EXPECT_EQ(again.instanceId, 41);
    EXPECT_EQ(column(*commonConnection, QStringLiteral("SELECT COUNT(*) FROM zrk_peldany")).value(0).toInt(),
              1);
}

TEST_F(VersionTool, NewCompanyRefusesBadNamesBeforeTouchingTheServer)
{
    struct Case {
        const char* company;
        QString database;
    };
    // Each row breaks one rule and has the other name in order, so no other rule can cause the
    // refusal. "Postgres" has a valid form and length and is refused despite its capital letter.
    const QList<Case> cases{
        {"Jó Cég Kft.", QStringLiteral("abc")},              // too short
        {"Jó Cég Kft.", QStringLiteral("abcdefghijklmnop")}, // too long
        {"Jó Cég Kft.", QStringLiteral("ab;drop")},          // not a name
        {"Jó Cég Kft.", QStringLiteral("1abc")},             // starts with a digit
        {"Jó Cég Kft.", QStringLiteral("Postgres")},         // the server's own
        {"Kft", QStringLiteral("jo_ceg")},                   // company name too short
    };
    const dbadmin::NewCompany company(*commonConnection, serverString(), ids());
    for (const Case& c : cases) {
        const dbadmin::NewCompanyOutcome outcome = company.create(QString::fromUtf8(c.company), c.database);
        EXPECT_TRUE(outcome.failure.contains(QStringLiteral(" !"))) << outcome.failure.toStdString();
        EXPECT_FALSE(platform::DatabaseServer(serverString()).exists(c.database)) << c.database.toStdString();
    }
    EXPECT_EQ(column(*commonConnection, QStringLiteral("SELECT COUNT(*) FROM zrk_peldany")).value(0).toInt(),
              0);
}

TEST(CommonDatabaseCreation, SeedsTheInstallationsAdministratorAndTheFirstCompany)
{
    ShortName common;
    // Only the hash is handed over. The check against the plain password below shows that it is
    // stored in a form that login can verify.
    const QString hash = HashPassword(QStringLiteral("Kezdő-jelszó1"));
    // An empty string means success; otherwise the returned text is the reason.
    ASSERT_EQ(dbadmin::CreateCommonDatabase(serverString(), common.name(), QStringLiteral("Első Kft."),
                                            QStringLiteral("elso_db"), hash),
              QString());
    platform::Connection c(TestServer::connectionString(common.name()));
    c.open();
    EXPECT_EQ(
        column(c, QStringLiteral("SELECT id || '|' || pld || '|' || fiznev || '|' || tilt FROM zrk_peldany")),
        QVariantList{QStringLiteral("1| Első Kft. | elso_db |N")});
    EXPECT_EQ(column(c, QStringLiteral("SELECT id || '|' || nev || '|' || u_nev || '|' || tilt || '|' || rg "
                                       "FROM zrk_user")),
              QVariantList{QStringLiteral("2|RENDSZERGAZDA|ZRKQV|N|I")});
    EXPECT_TRUE(PasswordMatches(column(c, QStringLiteral("SELECT u_pwd FROM zrk_user")).value(0).toString(),
                                QStringLiteral("Kezdő-jelszó1")));
    // Ties the first company, id 1, to the administrator, id 2. Both ids are fixed, so the rows
    // agree without a lookup.
    EXPECT_EQ(column(c, QStringLiteral("SELECT pld_id || '|' || user_id FROM zrk_pld_user")),
              QVariantList{QStringLiteral("1|2")});
    EXPECT_EQ(column(c, QStringLiteral("SELECT kod || '|' || nev || '|' || ertek FROM zrk_param")),
              QVariantList{QStringLiteral("ZRK|ID|30")});

    // A second creation of the same name is refused and leaves the database as it is.
    EXPECT_EQ(dbadmin::CreateCommonDatabase(serverString(), common.name(), QStringLiteral("Más Kft."),
                                            QStringLiteral("mas_db"), hash),
              QStringLiteral("A %1 adatbázis már létezik!!").arg(common.name()));
    EXPECT_EQ(column(c, QStringLiteral("SELECT COUNT(*) FROM zrk_peldany")).value(0).toInt(), 1);
}

TEST(CommonDatabaseCreation, WithoutTheInstallationsPasswordCreatesNothing)
{
    ShortName common;
    // An empty hash is refused before the database is made, so no common database can exist
    // without an administrator's password.
    EXPECT_EQ(dbadmin::CreateCommonDatabase(serverString(), common.name(), QStringLiteral("Első Kft."),
                                            QStringLiteral("elso_db"), QString()),
              dbadmin::NoAdministratorPasswordMessage);
    EXPECT_FALSE(platform::DatabaseServer(serverString()).exists(common.name()));
}

} // namespace
