/*
 * Checks that the version file made from the program's own instance schema leads to the same
 * database as SchemaBuilder does. It is run over an empty database, a current one and one at
 * schema version 20. Each time the schema is turned into text lines and compared, and an empty
 * difference means the two are equal. The version texts and the file's round trip through bytes
 * are checked without a run.
 */
#include "dbadmin/version/OwnVersionFile.h"

#include "database/SchemaBuilder.h"
#include "platform/data/Query.h"
#include "tests/dbadmin_version/VersionRunFixture.h"
#include "tests/support/QtPrinters.h"

#include <QFile>

using namespace dbadmin;
using namespace versiontest;

namespace {

class OwnVersionFile : public VersionRunFixture {
protected:
    // The engine comes from the open connection, so one of the use...Database methods has to be
    // called first.
    VersionFile own() const { return ownVersionFile(database::instanceSchema(), connection->engine()); }

    // Builds a second database as the reference and returns its description as text, which
    // outlives it. The connection is declared after the database and so is destroyed before it.
    QStringList programSnapshot()
    {
        testsupport::SchemaDatabase built(testsupport::SchemaDatabase::Kind::Instance, QStringLiteral("zb"));
        platform::Connection c(built.connectionString());
        c.open();
        return schemaSnapshot(c);
    }

    int storedSchemaVersion()
    {
        return database::SchemaBuilder(*connection, database::instanceSchema()).storedVersion();
    }

    // Reads the statements of the last run, so run() must come first. Only the beginning of a
    // statement counts, and "CREATE INDEX " with its blank does not match CREATE UNIQUE INDEX.
    bool issuedTableOrIndexStatement() const
    {
        for (const QString& s : lastRun->issuedStatements()) {
            if (s.contains(QLatin1String("IF NOT EXISTS")))
                continue; // the scripts' keys, made only where missing
            if (s.startsWith(QLatin1String("CREATE TABLE")) || s.startsWith(QLatin1String("ALTER TABLE")) ||
                s.startsWith(QLatin1String("CREATE INDEX ")) || s.startsWith(QLatin1String("DROP INDEX")))
                return true;
        }
        return false;
    }
};

} // namespace

// The schema version is padded to four digits behind 120.08, since versions are compared as text:
// 120.080009 sorts before 120.080010, while a bare 9 would sort after 10. The plain 120.08 is a
// beginning of them all and sorts first. Texts without the four digits give no schema version
// back.
TEST(OwnVersionText, SortsAsTheSchemaVersionsAndAfterAnUnversionedDatabase)
{
    EXPECT_EQ(ownVersionText(28), QStringLiteral("120.080028"));
    EXPECT_TRUE(isNewerVersion(QStringLiteral("120.08"), ownVersionText(1)));
    EXPECT_TRUE(isNewerVersion(ownVersionText(9), ownVersionText(10)));
    EXPECT_EQ(ownSchemaVersion(ownVersionText(123)), 123);
    EXPECT_FALSE(ownSchemaVersion(QStringLiteral("120.08")).has_value());
    EXPECT_FALSE(ownSchemaVersion(QStringLiteral("2.10")).has_value());
}

TEST_F(OwnVersionFile, OnAnEmptyDatabaseBuildsTheDatabaseTheBuilderBuilds)
{
    useEmptyDatabase();
    // ZRK_VERSION_SAMPLES names a folder that receives the file and the run's log, to be read by eye.
    const QString samples = qEnvironmentVariable("ZRK_VERSION_SAMPLES");
    // Has to follow useEmptyDatabase, which sets the log folder to the temporary one.
    if (!samples.isEmpty())
        setup.logFolder = samples;
    const VersionRunResult result = run(own());
    if (!samples.isEmpty()) {
        QFile out(
            samples +
            QStringLiteral("/verzio_%1.ver").arg(connection->dialect().keepsProcedures() ? "pg" : "sqlite"));
        // The file is written before the run's result is asserted, so a failed run still leaves it
        // to be read.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(own().toBytes());
    }
    ASSERT_FALSE(result.failed) << result.reason.toStdString() << "\n"
                                << lastRun->logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(snapshotDifference(schemaSnapshot(*connection), programSnapshot()), QStringList());
    // The stored version is the padded text, for example 120.080028 for schema version 28.
    EXPECT_EQ(value(QStringLiteral("SELECT szam FROM zrk_obj_ver")).toString(),
              ownVersionText(database::instanceSchema().currentVersion()));
    // The schema's record follows the version: the database opens as one of this program.
    EXPECT_EQ(database::checkDatabase(*connection, database::instanceSchema()),
              database::instanceSchema().currentVersion());
}

TEST_F(OwnVersionFile, OverADatabaseOfTheProgramIssuesNoTableOrIndexStatementAndKeepsEveryRow)
{
    useProgramDatabase();
    // Taken before the run. The snapshot also has a row count for most tables, so a lost or added
    // row there shows up as a difference.
    const QStringList before = schemaSnapshot(*connection);
    const VersionRunResult result = run(own());
    ASSERT_FALSE(result.failed) << lastRun->logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(issuedTableOrIndexStatement())
        << lastRun->issuedStatements().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(snapshotDifference(schemaSnapshot(*connection), before), QStringList());
    EXPECT_EQ(storedSchemaVersion(), database::instanceSchema().currentVersion());
}

TEST_F(OwnVersionFile, UpgradesAnOlderDatabaseAsTheBuildersUpgrade)
{
    useDatabaseAt(20);
    // Inserted at version 20, so the later upgrade steps run over a table that holds a row.
    sql(QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev) VALUES (7, 7, 'Kovács Éva')"));
    const VersionRunResult result = run(own());
    ASSERT_FALSE(result.failed) << lastRun->logLines().join(QLatin1Char('\n')).toStdString();

    // The reference takes the same path through the builder alone: up to 20, the same row, then
    // the rest. Without the row the row counts of the two snapshots would differ.
    testsupport::ScratchDatabase upgraded(QStringLiteral("zu"));
    platform::Connection c(upgraded.connectionString());
    c.open();
    database::SchemaBuilder(c, database::instanceSchema()).upgrade(20);
    c.execute(QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev) VALUES (7, 7, 'Kovács Éva')"));
    database::SchemaBuilder(c, database::instanceSchema()).upgrade();

    EXPECT_EQ(snapshotDifference(schemaSnapshot(*connection), schemaSnapshot(c)), QStringList());
    EXPECT_EQ(storedSchemaVersion(), database::instanceSchema().currentVersion());
    // The snapshot counts rows but does not read them, so the content is checked on its own.
    EXPECT_EQ(value(QStringLiteral("SELECT nev FROM zrk_kszt WHERE szem_id = 7")).toString(),
              QStringLiteral("Kovács Éva"));
}

TEST_F(OwnVersionFile, HoldsNoProcedureAndReadsBackWhole)
{
    // No run happens here; the database only supplies the engine that own() asks for.
    useEmptyDatabase();
    const VersionFile file = own();
    EXPECT_TRUE(file.intact());
    EXPECT_EQ(VersionFile::fromBytes(file.toBytes()).lines(), file.lines());
    for (const ObjectHeader& h : readObjects(file).headers)
        EXPECT_NE(h.kind, QStringLiteral("P")) << h.name.toStdString();
}
