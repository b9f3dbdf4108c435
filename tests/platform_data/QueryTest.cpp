/*
 * Exercises the database layer against a scratch database: binding and reading values, Hungarian
 * collations, error reporting, nested transactions, and opening or creating databases that are not
 * there. The fixture opens one connection, runs the dialect's setup statements and creates the
 * person table; its tests then write rows and query them back. The tests at the end use no
 * fixture, because they need an open or a create that fails. Expected values are the same for
 * whichever engine the test server supplies, and the code branches on the engine once, to turn on
 * foreign keys.
 */
#include "platform/data/Query.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseServer.h"
#include "platform/data/DbError.h"
#include "tests/support/TestServer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;
using testsupport::ScratchDatabase;

namespace {

// GoogleTest builds a new fixture object for each test, so a test starts with an empty person
// table and does not see the rows of another.
class QueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.open();
        // The dialect's setup statements run before the table is created, whose nev column names
        // the hu_ci_ai collation.
        for (const QString& s : db.dialect().databaseSetup())
            db.execute(s);
        // The type of crd is asked from the dialect, as engines differ in their date-time type.
        db.execute(
            QStringLiteral("CREATE TABLE person (id INTEGER PRIMARY KEY, nev VARCHAR(50) COLLATE hu_ci_ai, "
                           "belep DATE, crd %1, osszeg NUMERIC(15,2))")
                .arg(db.dialect().columnType(ColumnType::DateTime, 0, 0)));
    }

    // belep defaults to an invalid QVariant, which arrives in the table as NULL. execSql returns
    // the number of affected rows, so an insert that wrote nothing shows up here and not in a
    // later check.
    void insert(int id, const QString& nev, const QVariant& belep = {})
    {
        Query q(db, QStringLiteral("INSERT INTO person (id, nev, belep) VALUES (:id, :nev, :belep)"));
        q.bind(QStringLiteral("id"), id)
            .bind(QStringLiteral("nev"), nev)
            .bind(QStringLiteral("belep"), belep);
        EXPECT_EQ(q.execSql(), 1);
    }

    // scratch is declared before db: its connection string initialises db, and on teardown db is
    // destroyed first, while scratch still exists.
    ScratchDatabase scratch;
    Connection db{scratch.connectionString()};
};

TEST_F(QueryTest, OpensRowsWithCaseInsensitiveFieldsAndNulls)
{
    insert(1, QStringLiteral("Kovács Ödön"), QDate(2024, 2, 29));
    insert(2, QStringLiteral("Árvai Éva"));

    Query q(db, QStringLiteral("SELECT id, nev, belep, osszeg FROM person ORDER BY id"));
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    // open leaves the query on the first row, so fields can be read without a call to first.
    EXPECT_EQ(q.field(QStringLiteral("NEV")).asString(), QStringLiteral("Kovács Ödön"));
    EXPECT_EQ(q.field(QStringLiteral("Belep")).asDate(), QDate(2024, 2, 29));
    EXPECT_TRUE(q.field(QStringLiteral("osszeg")).isNull());
    // A NULL reads as the default of the requested type: 0 for asInt, an invalid QDate for asDate,
    // an empty string for asString. isNull is what tells it from a real 0.
    EXPECT_EQ(q.field(QStringLiteral("osszeg")).asInt(), 0);
    q.next();
    EXPECT_EQ(q.field(QStringLiteral("id")).asInt(), 2);
    EXPECT_TRUE(q.field(QStringLiteral("belep")).isNull());
    EXPECT_FALSE(q.field(QStringLiteral("belep")).asDate().isValid());
    EXPECT_EQ(q.field(QStringLiteral("belep")).asString(), QString());
    // The second next steps past the last of the two rows, which sets eof.
    q.next();
    EXPECT_TRUE(q.eof());
    EXPECT_THROW(q.field(QStringLiteral("nincs")), DbError);
}

TEST_F(QueryTest, DateTimeReadsBackTheSameOnEveryEngine)
{
    Query q(db, QStringLiteral("INSERT INTO person (id, crd) VALUES (1, :crd)"));
    q.bind(QStringLiteral("crd"), QDateTime(QDate(2024, 3, 1), QTime(12, 30, 5)));
    q.execSql();
    Query read(db, QStringLiteral("SELECT crd FROM person"));
    read.open();
    EXPECT_EQ(read.field(QStringLiteral("crd")).asDateTime(), QDateTime(QDate(2024, 3, 1), QTime(12, 30, 5)));
    // The text form has a blank between date and time and includes the seconds, whatever form the
    // engine stores.
    EXPECT_EQ(read.field(QStringLiteral("crd")).asString(), QStringLiteral("2024-03-01 12:30:05"));
}

TEST_F(QueryTest, BoundTextStaysData)
{
    // Pasted into the SQL text, the quote would end the literal and the rest would be read as
    // another statement. Bound, the string is stored and compared whole.
    const QString hostile = QStringLiteral("x'); DROP TABLE person; --");
    insert(1, hostile);
    Query q(db, QStringLiteral("SELECT nev FROM person WHERE nev = :nev"));
    // The name is accepted with its leading colon too; other tests bind without it.
    q.bind(QStringLiteral(":nev"), hostile);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(QStringLiteral("nev")).asString(), hostile);
}

TEST_F(QueryTest, ANulInBoundTextIsDroppedAlikeOnEveryEngine)
{
    // U+0000 sits after the sixth letter. The inserted value and the search value both lose it, so
    // the row is found and reads back without it.
    const QString typed = QStringLiteral("Kovács") + QChar(u'\0') + QStringLiteral(" Ödön");
    insert(1, typed);
    Query q(db, QStringLiteral("SELECT nev FROM person WHERE nev = :nev"));
    q.bind(QStringLiteral("nev"), typed);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(QStringLiteral("nev")).asString(), QStringLiteral("Kovács Ödön"));
}

TEST_F(QueryTest, FoldedColumnMatchesWithoutCaseAndAccents)
{
    insert(1, QStringLiteral("ÁRVÍZTŰRŐ"));
    Query q(db, QStringLiteral("SELECT id FROM person WHERE nev = :nev"));
    // hu_ci_ai ignores case and accents. The collation belongs to the column, so the query need
    // not ask for it.
    q.bind(QStringLiteral("nev"), QStringLiteral("arvizturo"));
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
}

TEST_F(QueryTest, OrdersByHungarianRules)
{
    int id = 0;
    for (const char* n : {"csak", "dió", "cukor", "czár", "Ábel", "abc"})
        insert(++id, QString::fromUtf8(n));
    // COLLATE hu replaces the column's own collation for this sort, and id would settle ties, so
    // the order is fixed.
    Query q(db, QStringLiteral("SELECT nev FROM person ORDER BY nev COLLATE hu, id"));
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names << q.field(QStringLiteral("nev")).asString();
    // abc precedes Ábel because the accent counts for less than the third letter, c before e. cz
    // is not a Hungarian letter, so czár sorts under c after cukor, while cs is one and puts csak
    // after both.
    EXPECT_EQ(names, (QStringList{QStringLiteral("abc"), QStringLiteral("Ábel"), QStringLiteral("cukor"),
                                  QStringLiteral("czár"), QStringLiteral("csak"), QStringLiteral("dió")}));
}

TEST_F(QueryTest, ErrorsCarryTheEngineMessageAndStatement)
{
    Query q(db, QStringLiteral("SELECT nincs_ilyen FROM person"));
    try {
        q.open();
        // FAIL returns from the test, so an open that succeeds by mistake cannot pass unnoticed.
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("nincs_ilyen"))) << e.message().toStdString();
        EXPECT_EQ(e.statement(), q.sql());
    }
    // The connection stays usable after the error.
    insert(1, QStringLiteral("a"));
}

TEST_F(QueryTest, NestedTransactionRollsBackOnlyItsPart)
{
    {
        TransactionGuard outer(db);
        insert(1, QStringLiteral("kept"));
        {
            // inner leaves its block without a commit, so its destructor rolls back row 2. Row 1
            // was written by outer before it and is committed.
            TransactionGuard inner(db);
            insert(2, QStringLiteral("dropped"));
        }
        outer.commit();
    }
    {
        // This outermost guard is not committed either, so row 3 goes with its whole transaction.
        TransactionGuard failed(db);
        insert(3, QStringLiteral("never"));
    }
    Query q(db, QStringLiteral("SELECT id FROM person ORDER BY id"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(QStringLiteral("id")).asInt(), 1);
    // Depth 0 shows that the three guards gave back the levels they took, with or without a
    // commit.
    EXPECT_EQ(db.transactionDepth(), 0);
}

TEST_F(QueryTest, FailedCommitLeavesNoTransactionOpen)
{
    // A constraint checked only at COMMIT makes the COMMIT itself fail.
    if (db.engine() == Engine::Sqlite)
        db.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    db.execute(QStringLiteral("CREATE TABLE child (id INTEGER PRIMARY KEY, person_id INTEGER "
                              "REFERENCES person (id) DEFERRABLE INITIALLY DEFERRED)"));
    {
        TransactionGuard transaction(db);
        // There is no person 99, yet the deferred reference lets the insert pass. The violation
        // surfaces at the commit.
        db.execute(QStringLiteral("INSERT INTO child (id, person_id) VALUES (1, 99)"));
        EXPECT_THROW(transaction.commit(), DbError);
    }
    // By now the guard has been destroyed after its failed commit, so the level must have been
    // given back exactly once.
    EXPECT_EQ(db.transactionDepth(), 0);
    // The engine's transaction is gone too: a new one starts, and the failed row was not kept.
    TransactionGuard next(db);
    Query q(db, QStringLiteral("SELECT COUNT(*) AS n FROM child"));
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("n")).asInt(), 0);
    next.commit();
}

TEST(Connection, NeverCreatesAMissingDatabase)
{
    // The process id keeps test runs at the same time from using one name.
    const QString name = QStringLiteral("zt_missing_%1").arg(QCoreApplication::applicationPid());
    Connection c(testsupport::TestServer::connectionString(name));
    EXPECT_THROW(c.open(), DbError);
    EXPECT_FALSE(c.isOpen());
    // Opening must not create the database as a side effect, which is what SQLite does by default
    // with a missing file.
    EXPECT_FALSE(DatabaseServer(testsupport::TestServer::connectionString(name)).exists(name));
}

TEST(Connection, ErrorsNeverShowThePassword)
{
    const QString secret = QStringLiteral("Titkos-Jelszo-123");
    Connection c(ConnectionParams::build(testsupport::TestServer::server(), QStringLiteral("zt_nodb"),
                                         QStringLiteral("nincs_ilyen_login"), secret));
    try {
        c.open();
        FAIL() << "opened with a wrong login";
    } catch (const DbError& e) {
        // The message and what() are both searched, since a caller may show or log either.
        EXPECT_FALSE(e.message().contains(secret));
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(secret));
    }
}

TEST(Connection, RejectsDatabaseNamesThatLeaveTheFolder)
{
    // The folder of the databases follows the sqlite: prefix; this name would resolve outside
    // /tmp.
    Connection c(ConnectionParams::build(QStringLiteral("sqlite:/tmp"), QStringLiteral("../etc/passwd"),
                                         QString(), QString()));
    EXPECT_THROW(c.open(), DbError);
}

TEST(DatabaseServer, FailedSqliteCreateLeavesNoConnectionBehind)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A dangling link: the file does not exist, and the engine cannot create it either.
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("nowhere/zt_link.db")),
                            folder.filePath(QStringLiteral("zt_link.db"))));
    const DatabaseServer server(ConnectionParams::build(QStringLiteral("sqlite:") + folder.path(),
                                                        QStringLiteral("master"), QString(), QString()));
    EXPECT_THROW(server.create(QStringLiteral("zt_link")), DbError);
    // Qt keeps its connections in a process-wide list by name, so one left over from the failed
    // create would still be listed here.
    for (const QString& name : QSqlDatabase::connectionNames())
        EXPECT_FALSE(name.startsWith(QLatin1String("zrk_create_"))) << name.toStdString();
}

} // namespace
