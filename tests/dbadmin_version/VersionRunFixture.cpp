/*
 * Gives the version tests a database to work on and a way to compare schemas. A test first picks a
 * database with one of the use...Database methods, which also connects and fills the setup, then
 * calls run() with a version file and looks at the result, lastRun or the tables. schemaSnapshot
 * writes a database out as sorted text lines, and snapshotDifference compares two such lists.
 */
#include "tests/dbadmin_version/VersionRunFixture.h"

#include "dbadmin/version/VersionColumns.h"

#include "database/SchemaBuilder.h"
#include "platform/data/Catalog.h"
#include "platform/data/Query.h"

#include <QMap>
#include <QSet>

namespace versiontest {

// Needs db to be set already. The database is both source and target of the run. The setup is
// filled anew here, so a test that wants another log folder must set it afterwards.
void VersionRunFixture::connect()
{
    connection = std::make_unique<platform::Connection>(db->connectionString());
    connection->open();
    setup.sourceName = db->name();
    setup.targetName = db->name();
    setup.logFolder = folder.path();
    setup.administratorLogin = QStringLiteral("sa_teszt");
}

void VersionRunFixture::useProgramDatabase()
{
    db = std::make_unique<testsupport::SchemaDatabase>(testsupport::SchemaDatabase::Kind::Instance,
                                                       QStringLiteral("zv"));
    connect();
}

void VersionRunFixture::useEmptyDatabase()
{
    db = std::make_unique<testsupport::ScratchDatabase>(QStringLiteral("zv"));
    connect();
}

// Starts from an empty database and lets the builder stop at the given version, so with 20 the
// later steps are still to be done.
void VersionRunFixture::useDatabaseAt(int version)
{
    useEmptyDatabase();
    database::SchemaBuilder(*connection, database::instanceSchema()).upgrade(version);
}

dbadmin::VersionRunResult VersionRunFixture::run(const std::optional<dbadmin::VersionFile>& versionFile,
                                                 const QString& mask)
{
    setup.mask = mask;
    // Each run gets a new object, kept in lastRun so that its log and issued statements can be
    // read after run() returns. The next run replaces it.
    lastRun = std::make_unique<dbadmin::VersionRun>(*connection, setup, nullptr, [] { return qint64(0); });
    return lastRun->run(versionFile);
}

// Puts the same header at both ends, since a file counts as intact only when its first and last
// lines agree.
dbadmin::VersionFile VersionRunFixture::file(const QString& version, const QStringList& records)
{
    const QString header = QStringLiteral("$$V$$%1$$teszt$$").arg(version);
    return dbadmin::VersionFile(QStringList{header} + records + QStringList{header});
}

// Gives the first field of the first row, or an empty QVariant when the statement finds no row.
QVariant VersionRunFixture::value(const QString& statement)
{
    platform::Query q(*connection, statement);
    q.open();
    return q.isEmpty() ? QVariant() : q.value(0, 0);
}

void VersionRunFixture::sql(const QString& statement)
{
    connection->execute(statement);
}

// Two databases with the same structure and row counts give the same lines, whatever order the
// catalog lists things in.
QStringList schemaSnapshot(platform::Connection& connection)
{
    const platform::Catalog catalog(connection);
    QStringList out;
    QSet<QString> keyColumns;
    QSet<QString> keys;
    for (const platform::CatalogIndex& index : catalog.indexes()) {
        // A unique index is written without its name, in the same form as a primary key further
        // down, so a key compares equal whichever way it was made.
        if (index.unique) {
            keys.insert(
                QStringLiteral("unique %1 (%2)").arg(index.table, index.columns.join(QLatin1Char(','))));
            for (const QString& c : index.columns)
                keyColumns.insert(index.table + QLatin1Char('.') + c);
        } else {
            out << QStringLiteral("index %1 on %2 (%3)")
                       .arg(index.name, index.table, index.columns.join(QLatin1Char(',')));
        }
    }
    out << keys.values();
    // Only the row counts of these tables are left out; their columns and keys are still compared.
    const QSet<QString> ownRecords{QStringLiteral("zrk_obj_ver"),     QStringLiteral("zrk_sys_sa"),
                                   QStringLiteral("zrk_sema_verzio"), QStringLiteral("zrk_obj_fej"),
                                   QStringLiteral("zrk_obj_gyerek"),  QStringLiteral("zrk_obj_szoveg")};
    for (const QString& table : catalog.tables()) {
        // Sorted by position within the key, since the order of the columns in the table may
        // differ from it.
        QMap<int, QString> keyOrder;
        for (const platform::CatalogColumn& c : catalog.columns(table)) {
            if (c.keyPosition > 0)
                keyOrder.insert(c.keyPosition, c.name);
        }
        const QStringList primaryKey = keyOrder.values();
        if (!primaryKey.isEmpty())
            out << QStringLiteral("unique %1 (%2)").arg(table, primaryKey.join(QLatin1Char(',')));
        for (const platform::CatalogColumn& c : catalog.columns(table)) {
            const bool key = c.keyPosition > 0 || keyColumns.contains(table + QLatin1Char('.') + c.name);
            QString text = dbadmin::describe(connection.dialect(), c);
            // For a key column only the first two words of the description count, so differences
            // further on in it are ignored.
            if (key)
                text = text.section(QLatin1Char(' '), 0, 1);
            out << table + QLatin1Char('.') + text;
        }
        if (!ownRecords.contains(table)) {
            platform::Query rows(connection, QStringLiteral("SELECT COUNT(*) FROM ") + table);
            rows.open();
            out << QStringLiteral("%1 rows %2").arg(table).arg(rows.field(0).asInt());
        }
    }
    for (const QString& view : catalog.views())
        out << QStringLiteral("view ") + view;
    // A primary key that the catalog also lists as a unique index has been written twice by now.
    out.removeDuplicates();
    out.sort();
    return out;
}

// "- " marks lines found only in a, "+ " those only in b. Order and repetitions do not matter, and
// an empty result means neither list has a line the other lacks.
QStringList snapshotDifference(const QStringList& a, const QStringList& b)
{
    QStringList out;
    for (const QString& line : a) {
        if (!b.contains(line))
            out << QStringLiteral("- ") + line;
    }
    for (const QString& line : b) {
        if (!a.contains(line))
            out << QStringLiteral("+ ") + line;
    }
    return out;
}

} // namespace versiontest
