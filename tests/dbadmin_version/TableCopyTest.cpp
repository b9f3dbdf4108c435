/*
 * Tests the two ways of taking tables out of a source database: TableScript writes a table as a
 * script file, TableCopier creates and fills it in a second database. Both take an affix for the
 * target names, and both return an empty text on success and the reason otherwise. The script can
 * be narrowed by a row filter, which is parsed against the table's columns and refused if it is
 * anything but comparisons with values.
 */
#include "dbadmin/version/TableCopy.h"

#include "platform/data/Catalog.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "tests/support/TestServer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// An unreadable file gives empty bytes, not an error, so the tests assert the result of write()
// before they compare contents.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray golden(const char* name)
{
    return fileBytes(QDir(QStringLiteral(COPY_GOLDEN_DIR)).filePath(QString::fromLatin1(name)));
}

// A source database with the table puy: quotes, blanks, nulls, decimals and times in its rows; and an
// empty target.
class TableCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        source = open(sourceDb);
        target = open(targetDb);
        // The column types are asked from the dialect of the connection, so the same tables can be
        // created on whichever engine the test server offers.
        const platform::Dialect& d = source->dialect();
        source->execute(QStringLiteral("CREATE TABLE puy (id %1, nev %2, osszeg %3, datum %4)")
                            .arg(d.columnType(platform::ColumnType::Integer, 0, 0),
                                 d.columnType(platform::ColumnType::Text, 30, 0),
                                 d.columnType(platform::ColumnType::Decimal, 9, 2),
                                 d.columnType(platform::ColumnType::DateTime, 0, 0)));
        source->execute(QStringLiteral("CREATE TABLE kod (kod %1)")
                            .arg(d.columnType(platform::ColumnType::Integer, 0, 0)));
        source->execute(QStringLiteral("INSERT INTO kod (kod) VALUES (5)"));
        // The name has an apostrophe, accents and a blank at its end; a copy that trims or fails
        // to escape would change it.
        insert(1, QStringLiteral("O'Brien Ádám "), 1234.5, QDateTime(QDate(2026, 3, 4), QTime(8, 9, 10)));
        // A name of blanks only is not the same as a null. The empty QVariants are stored as
        // nulls, which the copy test finds again in osszeg.
        insert(2, QStringLiteral("   "), QVariant(), QVariant());
        // Ő lies outside Latin-1, and the time is exactly midnight.
        insert(3, QStringLiteral("Őz"), 0.25, QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
    }

    std::unique_ptr<platform::Connection> open(const testsupport::ScratchDatabase& db)
    {
        auto c = std::make_unique<platform::Connection>(db.connectionString());
        c->open();
        return c;
    }

    // The values are bound, not written into the statement, so the apostrophe needs no doubling
    // here.
    void insert(int id, const QString& nev, const QVariant& osszeg, const QVariant& datum)
    {
        platform::Query q(
            *source, QStringLiteral("INSERT INTO puy (id, nev, osszeg, datum) VALUES (:id, :nev, :o, :d)"));
        q.bind(QStringLiteral("id"), id)
            .bind(QStringLiteral("nev"), nev)
            .bind(QStringLiteral("o"), osszeg)
            .bind(QStringLiteral("d"), datum);
        q.execSql();
    }

    // The databases are declared before the connections. Members are destroyed in reverse order,
    // so the connections go first.
    testsupport::ScratchDatabase sourceDb{QStringLiteral("cs")};
    testsupport::ScratchDatabase targetDb{QStringLiteral("ct")};
    std::unique_ptr<platform::Connection> source;
    std::unique_ptr<platform::Connection> target;
    QTemporaryDir folder;
};

TEST_F(TableCopy, WritesTheScriptFilesByteForByte)
{
    const dbadmin::TableScript script(*source);
    ASSERT_EQ(
        script.write(folder.path(), QStringLiteral("puy"), {{QStringLiteral("A01"), true}, true, true}, {}),
        QString());
    EXPECT_EQ(fileBytes(QDir(folder.path()).filePath(QStringLiteral("puy.txt"))),
              golden("puy_create_delete.txt"));

    // The file is named after the source table whatever the affix is, so this run writes puy.txt
    // again, and the first comparison has to come before it. Of the three rows only id 3 meets
    // both conditions: id 1 fails the first, and the name of id 2 is blank.
    ASSERT_EQ(script.write(folder.path(), QStringLiteral("puy"),
                           {{QStringLiteral("A01"), false}, false, true},
                           QStringLiteral("where id > 1 AND nev = 'Őz'")),
              QString());
    EXPECT_EQ(fileBytes(QDir(folder.path()).filePath(QStringLiteral("puy.txt"))),
              golden("puy_filtered_suffix.txt"));
}

TEST_F(TableCopy, AcceptsOnlyComparisonsOfTheTablesColumnsWithValues)
{
    const QList<dbadmin::CopyColumn> columns = dbadmin::copyColumns(*source, QStringLiteral("puy"));
    struct Case {
        QString filter;
        bool accepted;
    };
    // WHERE may be left out, a quote inside a text is doubled, and dates are written with points.
    // Refused are an or, a second statement, an unknown column, a text for a number column, an
    // unclosed quote, a month 13 and a subquery.
    const QList<Case> cases{
        {QStringLiteral("WHERE id=1"), true},
        {QStringLiteral("id <> 2 and nev = 'O''Brien Ádám'"), true},
        {QStringLiteral("osszeg >= 10.5 and datum < '2026.05.01'"), true},
        {QStringLiteral("id = 1 or 1 = 1"), false},
        {QStringLiteral("id = 1; DELETE FROM puy"), false},
        {QStringLiteral("nincs = 1"), false},
        {QStringLiteral("id = 'x'"), false},
        {QStringLiteral("nev = 'nyitva"), false},
        {QStringLiteral("datum = '2026.13.01'"), false},
        {QStringLiteral("id in (select id from puy)"), false},
    };
    for (const Case& c : cases) {
        const dbadmin::RowFilter filter = dbadmin::RowFilter::parse(c.filter, columns);
        EXPECT_EQ(filter.ok(), c.accepted) << c.filter.toStdString() << " " << filter.refusal.toStdString();
        if (filter.ok()) {
            // The parsed text is put straight behind the table name, so it has to bring its own
            // blank and WHERE. The values travel separately as bindings.
            platform::Query q(*source, QStringLiteral("SELECT COUNT(*) FROM puy") + filter.sql);
            for (const auto& [name, value] : filter.bindings)
                q.bind(name, value);
            // Opening shows that the engine accepts the statement and its bindings; the count
            // itself is not checked.
            EXPECT_NO_THROW(q.open()) << c.filter.toStdString();
        }
    }
    // A refused filter writes no file rather than every row.
    const dbadmin::TableScript script(*source);
    // "1=1" has no column on its left side. The returned text is the refusal, and no file may
    // appear.
    EXPECT_FALSE(script.write(folder.path(), QStringLiteral("puy"), {}, QStringLiteral("1=1")).isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("puy.txt"))));
}

TEST_F(TableCopy, CopiesTablesWithTheirRowsUnderTheAffixedNames)
{
    const dbadmin::TableCopier copier(*source, *target);
    ASSERT_EQ(copier.copy({QStringLiteral("puy"), QStringLiteral("kod")}, {QStringLiteral("A01"), true}),
              QString());
    const platform::Catalog catalog(*target);
    // The catalog lists the new tables in lower case although the affix was given as A01, and kod
    // before puy although puy was copied first.
    EXPECT_EQ(catalog.tables(), (QStringList{QStringLiteral("a01_kod"), QStringLiteral("a01_puy")}));
    platform::Query rows(*target, QStringLiteral("SELECT id, nev, osszeg, datum FROM a01_puy ORDER BY id"));
    rows.open();
    ASSERT_EQ(rows.recordCount(), 3);
    // Rows and fields count from 0, so row 0 is id 1, with its closing blank, and row 1 is id 2,
    // whose osszeg must still be null and not 0.
    EXPECT_EQ(rows.value(0, 1).toString(), QStringLiteral("O'Brien Ádám "));
    EXPECT_DOUBLE_EQ(rows.value(0, 2).toDouble(), 1234.5);
    EXPECT_EQ(platform::variantToDateTime(rows.value(0, 3)), QDateTime(QDate(2026, 3, 4), QTime(8, 9, 10)));
    EXPECT_TRUE(rows.value(1, 2).isNull());
}

TEST_F(TableCopy, AnExistingTargetTableStopsTheWholeCopy)
{
    // This is the name puy gets with the suffix x, so the copy below meets a table that is already
    // there.
    target->execute(QStringLiteral("CREATE TABLE puy_x (id INTEGER)"));
    const dbadmin::TableCopier copier(*source, *target);
    EXPECT_EQ(copier.copy({QStringLiteral("kod"), QStringLiteral("puy")}, {QStringLiteral("x"), false}),
              QStringLiteral("A(z) puy_x tábla már létezik !"));
    // kod comes first in the list and its own target name is free, yet it must not be left behind
    // when puy is refused.
    EXPECT_FALSE(platform::Catalog(*target).hasTable(QStringLiteral("kod_x")));
}

// The flag puts the affix in front when true and behind when false, joined by an underscore. An
// empty affix adds no underscore. The affix becomes part of a table name, so problem() must object
// to a quote in it, and to six characters, while A01 is good enough for the copies above.
TEST(TableAffix, NamesTheTargetTables)
{
    EXPECT_EQ((dbadmin::TableAffix{QStringLiteral("A01"), true}.apply(QStringLiteral("PUY"))),
              QStringLiteral("A01_PUY"));
    EXPECT_EQ((dbadmin::TableAffix{QStringLiteral("A01"), false}.apply(QStringLiteral("PUY"))),
              QStringLiteral("PUY_A01"));
    EXPECT_EQ((dbadmin::TableAffix{QString(), false}.apply(QStringLiteral("PUY"))), QStringLiteral("PUY"));
    EXPECT_FALSE((dbadmin::TableAffix{QStringLiteral("a\"b"), true}.problem().isEmpty()));
    EXPECT_FALSE((dbadmin::TableAffix{QStringLiteral("abcdef"), true}.problem().isEmpty()));
}

} // namespace
