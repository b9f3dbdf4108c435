/*
 * Checks the keys, column widths and stored values of the person tables by writing rows through
 * SQL. A violated rule must arrive as DbError, and a nearly identical row that keeps the rule must
 * be accepted, which pins down the column at fault. Widths are read from the schema model and then
 * tried against the database.
 */
#include "core/text/BankAccount.h"
#include "database/SchemaModel.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "tests/support/SessionFixture.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

class PersonTables : public testsupport::SessionFixture {};

TEST_F(PersonTables, PersonnelNumberIsUniquePerInstance)
{
    instanceSql(QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev) VALUES (1, 7, 'Kiss Anna')"));
    EXPECT_THROW(instanceSql(QStringLiteral(
                     "INSERT INTO zrk_kszt (szem_id, szemely, nev) VALUES (2, 7, 'Kiss Béla')")),
                 platform::DbError);
    // The same row with another szemely is accepted, so the repeated 7 was what failed above. The
    // count of two shows that the refused insert left nothing.
    instanceSql(QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev) VALUES (2, 8, 'Kiss Béla')"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt")), 2);
}

TEST_F(PersonTables, TransferTargetNumberIsUniquePerPerson)
{
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_utalas (id, szem_id, kod, bszam) VALUES (1, 1, 1, '1177301660000006')"));
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_utalas (id, szem_id, kod, bszam) VALUES (2, 2, 1, '1177301660000006')"));
    // A new id and no bszam, yet refused: the clash is on szem_id and kod together. The two rows
    // above share kod and bszam but belong to different persons.
    EXPECT_THROW(instanceSql(QStringLiteral("INSERT INTO zrk_utalas (id, szem_id, kod) VALUES (3, 1, 1)")),
                 platform::DbError);
}

// The new columns of the person row keep their widths on both engines (SQLite rebuilt the table with
// its length checks), and the person's rows of other tables take their exact values.
TEST_F(PersonTables, NewColumnsKeepTheirWidthsAndValues)
{
    EXPECT_EQ(database::columnWidth(QStringLiteral("zrk_kszt"), QStringLiteral("acimu")), 30);
    EXPECT_EQ(database::columnWidth(QStringLiteral("zrk_kszt"), QStringLiteral("szulhirsz")), 5);
    EXPECT_EQ(database::columnWidth(QStringLiteral("zrk_bvmtk"), QStringLiteral("hat_kiado")), 100);

    platform::Query insert(
        dm().adoPeldany,
        QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, acimu, kilep, mrendn, dio) "
                       "VALUES (1, 1, 'Őri Ödön', :acimu, :kilep, 7.5, '0NN0N_NIN')"));
    // U+0151 takes two bytes in UTF-8, so the 30 accepted below are 60 bytes: the width has to
    // count characters and not bytes.
    insert.bind(QStringLiteral("acimu"), QString(31, QChar(0x0151)))
        .bind(QStringLiteral("kilep"), QDate(9999, 12, 31));
    EXPECT_THROW(insert.execSql(), platform::DbError);
    // Only the address is bound again; kilep keeps its value from the first attempt, as the date
    // read back shows.
    insert.bind(QStringLiteral("acimu"), QString(30, QChar(0x0151)));
    insert.execSql();
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT kilep FROM zrk_kszt WHERE szem_id = 1")).toDate(),
              QDate(9999, 12, 31));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT mrendn FROM zrk_kszt WHERE szem_id = 1")).toDouble(), 7.5);

    instanceSql(QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, dtb_s, besbero) "
                               "VALUES (1, 2024, 3, 18.5, 612000.50)"));
    // Repeats person, year and month, which together may occur once. The sum below still equals
    // the single amount, so nothing was added.
    EXPECT_THROW(
        instanceSql(QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap) VALUES (1, 2024, 3)")),
        platform::DbError);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT SUM(besbero) FROM zrk_kszt2")).toDouble(), 612000.5);
}

} // namespace
