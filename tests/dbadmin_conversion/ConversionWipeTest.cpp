// The wipe of the converted tables: every person row everywhere, the settings and codes back as a new
// instance has them, and nothing of a wipe that fails.
#include "dbadmin/conversion/ConversionWipe.h"
#include "database/SchemaModel.h"
#include "platform/data/DbError.h"
#include "tests/dbadmin_conversion/ConversionFixture.h"

#include <gtest/gtest.h>

namespace {

using conversion::ConversionWipe;

class ConversionWipeTest : public conversiontest::ConversionFixture {
protected:
    // A converted instance in small: a person with rows in the tables of the conversion and beyond,
    // a changed and a new setting, a code and a pay element.
    int fillInstance()
    {
        const int person = addPerson(101);
        const QString p = QString::number(person);
        // Statements with %1 get the person's id; the others run as they are, since arg() on a
        // text without a place for it would only give a warning.
        for (const QString& sql :
             {QStringLiteral("INSERT INTO zrk_cim (szem_id, tipus, varos) VALUES (%1, 'AL', 'Győr')"),
              QStringLiteral(
                  "INSERT INTO zrk_utalas (id, szem_id, kod, nev) VALUES (900001, %1, 1, 'Saját')"),
              QStringLiteral("INSERT INTO zrk_bvmtk (id, szem_id, hat_szam) VALUES (900002, %1, 'B.123')"),
              QStringLiteral("INSERT INTO zrk_alarm (id, szem_id, szoveg) VALUES (900003, %1, 'Figyelem')"),
              QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev, max11) VALUES (%1, 2009, 20)"),
              QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap) VALUES (%1, 2009, 1)"),
              QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus) VALUES (900004, %1, 'K')"),
              QStringLiteral(
                  "INSERT INTO zrk_tido (id, szem_id, ev, honap, kod) VALUES (900005, %1, 2009, 1, 10)"),
              QStringLiteral(
                  "INSERT INTO zrk_pszlatuk (id, szlaszam, szoveg) VALUES (900006, '461', 'Tartozás')"),
              QStringLiteral("INSERT INTO zrk_jt (jogcim, nev) VALUES (101, 'Alapbér')"),
              QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (900007, 'K', 9, 'Központ')"),
              QStringLiteral("INSERT INTO zrk_puy (id, nev, tipus, kod) VALUES (900008, 'PWCEGNEV', 'C', "
                             "'Árvíztűrő Kft.')"),
              QStringLiteral("UPDATE zrk_puy SET kod = '30000' WHERE nev = 'PWMINNYUG'")})
            instanceSql(sql.contains(QStringLiteral("%1")) ? sql.arg(p) : sql);
        return person;
    }

    // The rows of the person in every table of the instance that has a szem_id.
    int personRows(int person)
    {
        int rows = 0;
        // Goes by the instance's schema and not by a list kept here, so a new table with a szem_id
        // is covered as soon as the schema has it.
        for (const database::TableDef& table : database::instanceSchema().tables()) {
            if (table.column(QStringLiteral("szem_id")))
                rows += instanceCount(
                    QStringLiteral("SELECT COUNT(*) FROM %1 WHERE szem_id = %2").arg(table.name).arg(person));
        }
        return rows;
    }

    // The number of rows a new instance starts with in the table, added up over every schema step,
    // since more than one step may seed the same table. The name is compared without regard to
    // case.
    static int seededRows(const QString& table)
    {
        int rows = 0;
        for (const database::SchemaStep& step : database::instanceSchema().steps()) {
            for (const database::SeedRows& seeds : step.seeds) {
                if (seeds.table.compare(table, Qt::CaseInsensitive) == 0)
                    rows += static_cast<int>(seeds.rows.size());
            }
        }
        return rows;
    }
};

TEST_F(ConversionWipeTest, NoPersonRowIsLeftAndTheSeededSettingsAndCodesAreBack)
{
    const int person = fillInstance();
    // The person's own row and the eight inserted with its id: cim, utalas, bvmtk, alarm, pszab,
    // kszt2, kszt3 and tido. Without them the zero below would prove nothing.
    ASSERT_GE(personRows(person), 9);
    QStringList steps;
    // The wipe takes 20 steps beside those of the person tables; a step added to or taken from it
    // changes this number.
    const qsizetype all = ConversionWipe::personTables().size() + 20;
    ConversionWipe(dm().adoPeldany).run([&](int step, int count, const QString& table) {
        EXPECT_EQ(count, all);
        steps << QStringLiteral("%1:%2").arg(step).arg(table);
    });
    EXPECT_EQ(steps.size(), all);
    // Steps count from 0, so the last one is the size less 1, and zrk_pszab has to be the table it
    // names.
    EXPECT_EQ(steps.last(), QStringLiteral("%1:zrk_pszab").arg(steps.size() - 1));
    EXPECT_TRUE(ConversionWipe::personTables().contains(QStringLiteral("zrk_utalas")));
    EXPECT_TRUE(ConversionWipe::personTables().contains(QStringLiteral("zrk_bvmtk")));

    EXPECT_EQ(personRows(person), 0);
    // These tables end up empty; the next three are filled again from the seeds.
    for (const char* table : {"zrk_kszt", "zrk_jt", "zrk_pszlatuk"})
        EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)), 0)
            << table;
    // Only the number of rows is compared here; the two settings read below check the contents.
    for (const char* table : {"zrk_puy", "zrk_kod", "zrk_kodtar"})
        EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)),
                  seededRows(QString::fromLatin1(table)))
            << table;
    // Guards the comparison above: with no seeds found, an emptied table would match 0 with 0.
    EXPECT_GT(seededRows(QStringLiteral("zrk_puy")), 0);
    // fillInstance() had changed this one to 30000, so the seeded value has to return. PWCEGNEV
    // was added and is in no seed, so it reads as empty.
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWMINNYUG")), QStringLiteral("28500"));
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWCEGNEV")), QString());
}

TEST_F(ConversionWipeTest, AWipeThatFailsMidwayEmptiesNothing)
{
    const int person = fillInstance();
    // Counted before the wipe, as the rows have to be the same in number afterwards.
    const int rows = personRows(person);
    const int settings = instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_puy"));
    // The ledger accounts' table is emptied after the persons: its statement fails.
    instanceSql(QStringLiteral("DROP TABLE zrk_pszlatuk"));
    // The error reaches the caller; run() is called without a progress function here.
    EXPECT_THROW(ConversionWipe(dm().adoPeldany).run(), platform::DbError);
    // The person tables had been emptied by the time the statement failed, so their rows are back
    // only if the whole wipe is one transaction.
    EXPECT_EQ(personRows(person), rows);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jt")), 1);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_puy")), settings);
    // The row count alone would also hold if the settings had been swapped for others; the added
    // name shows they are the old ones.
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWCEGNEV")), QStringLiteral("Árvíztűrő Kft."));
}

} // namespace
