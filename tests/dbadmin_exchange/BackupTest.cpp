/*
 * Checks how the path of a backup file is proposed, and that a real backup can be restored or
 * fails without harm to what was there. The path cases are plain text comparisons and need no
 * database. The database tests write into a temporary folder, restore under a unique database name
 * and compare both databases as sorted text, table by table. A failing backup has to raise
 * BackupError and leave the earlier file as the folder's single entry.
 */
#include "dbadmin/backup/BackupName.h"
#include "dbadmin/backup/DatabaseBackup.h"

#include "platform/data/Catalog.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseServer.h"
#include "platform/data/Query.h"
#include "tests/support/SessionFixture.h"
#include "tests/support/TestServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One case: five inputs and the path expected from them, all read as UTF-8. The date is no part of
// a case, since the test fixes it at 19 December 2026, which gives the 20261219 in each expected
// name.
struct NameCase {
    const char* lastBackup;
    const char* company;
    const char* year;
    const char* month;
    const char* version;
    const char* proposed;
};

class ProposedBackupName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProposedBackupName, IsBuiltFromTheSettingsTheDateAndTheVersion)
{
    const NameCase& c = GetParam();
    const backup::BackupNameParts parts{
        QString::fromUtf8(c.lastBackup), QString::fromUtf8(c.company), QDate(2026, 12, 19),
        QString::fromUtf8(c.year),       QString::fromUtf8(c.month),   QString::fromUtf8(c.version)};
    EXPECT_EQ(backup::proposedBackupPath(parts), QString::fromUtf8(c.proposed));
}

// The last backup gives only its folder: "d:\mentes\regi.bak" leads to "d:\mentes\", and an empty
// one to a bare file name. An empty version still keeps its underscores, so that name ends in
// "__.bak".
INSTANTIATE_TEST_SUITE_P(Cases, ProposedBackupName,
                         ::testing::Values(NameCase{"d:\\mentes\\regi.bak", "Minta Kft", "2024", "4", "v",
                                                    "d:\\mentes\\Minta Kft_20261219__2024_4__v.bak"},
                                           NameCase{"", "Minta Kft", "2024", "4", "0800",
                                                    "Minta Kft_20261219__2024_4__0800.bak"},
                                           NameCase{"/srv/mentes/", "Árvíztűrő Bt.", "2026", "11", "",
                                                    "/srv/mentes/Árvíztűrő Bt._20261219__2026_11__.bak"},
                                           // A separator in the company name stays in the folder.
                                           NameCase{"/srv/mentes/x.bak", "A/B\\C", "2026", "1", "v",
                                                    "/srv/mentes/A_B_C_20261219__2026_1__v.bak"}));

// What a database holds, table by table: each table's rows in one text, ordered.
QMap<QString, QStringList> contents(platform::Connection& db)
{
    // The map is ordered by table name, so two databases compare equal even if their catalogs list
    // the tables in a different order.
    QMap<QString, QStringList> tables;
    for (const QString& table : platform::Catalog(db).tables()) {
        platform::Query q(db, QStringLiteral("SELECT * FROM ") + table);
        q.open();
        QStringList rows;
        for (q.first(); !q.eof(); q.next()) {
            QStringList cells;
            for (int c = 0; c < q.fieldCount(); ++c)
                cells << q.field(c).asString();
            rows << cells.join(QLatin1Char('|'));
        }
        // A SELECT without ORDER BY promises no row order, and a restored table may return its
        // rows differently. Sorting the texts makes the comparison depend on the rows alone.
        rows.sort();
        tables.insert(table, rows);
    }
    return tables;
}

class DatabaseBackupTest : public testsupport::SessionFixture {
protected:
    // Reads the tools' folder from the setting at each call and returns a new object, so the tests
    // share no state through it.
    backup::DatabaseBackup tools()
    {
        return backup::DatabaseBackup(dm().GetSetting(QStringLiteral("PWPG_BIN")).trimmed());
    }
    QTemporaryDir folder;
};

TEST_F(DatabaseBackupTest, ABackupRestoresToEqualTables)
{
    // The accented letters and the apostrophe, doubled as SQL requires, show whether text survives
    // the way out to the file and back.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev) VALUES (1, 101, 'Árvíztűrő Tükörfúró'), "
                       "(2, 102, 'O''Brien Őrs')"));
    const QString path = QDir(folder.path()).filePath(QStringLiteral("Minta Kft_20261219__2024_4__v.bak"));
    tools().backup(dm().adoPeldany, path);
    ASSERT_TRUE(QFile::exists(path));
    // Hidden files are counted too, so a leftover whose name starts with a dot would also raise
    // the count above 1.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no part file stays

    const QString restored = testsupport::TestServer::uniqueName(QStringLiteral("zr"));
    const QString connection = testsupport::TestServer::connectionString(restored);
    tools().restore(path, connection, restored);
    {
        // The copy lives in a block of its own so that its connection is closed before the drop
        // below; PostgreSQL refuses to drop a database that still has connections.
        platform::Connection copy(connection);
        copy.open();
        EXPECT_EQ(contents(copy), contents(dm().adoPeldany));
        // A restore never overwrites a database.
        EXPECT_THROW(tools().restore(path, connection, restored), backup::BackupError);
    }
    platform::DatabaseServer(connection).drop(restored);
}

TEST_F(DatabaseBackupTest, AFailedBackupLeavesTheEarlierFileAsItWas)
{
    const QString path = QDir(folder.path()).filePath(QStringLiteral("mentes.bak"));
    {
        // The block closes the file, which puts the buffered bytes on disk before a backup is
        // tried.
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    // The folder "nincs" does not exist, so the target cannot be created.
    EXPECT_THROW(
        tools().backup(dm().adoPeldany, QDir(folder.path()).filePath(QStringLiteral("nincs/mentes.bak"))),
        backup::BackupError);
    if (testsupport::TestServer::isPostgres()) {
        // The tools are missing: refused with the setting to look at.
        try {
            // The temporary folder stands in for the tools' folder and holds no tools. This
            // attempt aims at the earlier file itself, so the content check below shows that the
            // refusal left it untouched.
            backup::DatabaseBackup(folder.path()).backup(dm().adoPeldany, path);
            FAIL() << "backed up";
        } catch (const backup::BackupError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("PWPG_BIN"))) << e.message().toStdString();
        }
    }
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

} // namespace
