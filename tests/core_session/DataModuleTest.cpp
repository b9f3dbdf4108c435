/*
 * Tests the session's data module against real databases: settings, state counts, the common id
 * counter, number checks and the copying of a shared pay-element table. The tests prepare rows
 * with instanceSql or commonSql, call methods through dm(), and often read the tables back to see
 * what was stored. StateCounts seeds one set of rows and asks for a different key in each case.
 * SharedPayElements adds a second instance database as the source: ConnectPayElementSource finds
 * it through a setting and a common parameter, while some tests connect by hand and call
 * CopySharedPayElements to see its answer.
 */
#include "core/session/DataModule.h"
#include "core/session/SessionCaption.h"
#include "core/session/SessionState.h"
#include "database/SchemaBuilder.h"
#include "database/SchemaModel.h"
#include "platform/data/DbError.h"
#include "tests/support/SessionFixture.h"

#include <QSet>

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

using platform::DbError;
using platform::Query;

namespace {

// Base of the other two fixtures below, so state counts and pay-element tests start from the same
// session setup.
class DataModule : public testsupport::SessionFixture {};

TEST_F(DataModule, SettingsReadTrimmedAndByKeyInAnyCase)
{
    // A key without a row is no error: the answer is an empty string.
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWNINCS")), QString());
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (1, 'PWHN', 'C', '  Demo Kft.  ', 40)"));
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWHN")), QStringLiteral("Demo Kft."));
    EXPECT_EQ(dm().GetSetting(QStringLiteral("pwhn")), QStringLiteral("Demo Kft."));
}

TEST_F(DataModule, StoreSettingInsertsOnceThenUpdatesOnlyTheValue)
{
    // The apostrophe is passed doubled and comes back single, so a caller hands over the value
    // already written for an SQL literal. The spaces around it are gone when it is read.
    dm().StoreSetting(QStringLiteral("PWHN"), QStringLiteral("C"), QStringLiteral(" O''Brien Kft. "), 40);
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWHN")), QStringLiteral("O'Brien Kft."));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT tipus FROM zrk_puy WHERE nev = 'PWHN'")).toString(),
              QStringLiteral("C"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT hossz FROM zrk_puy WHERE nev = 'PWHN'")), 40);

    // The key in small letters finds the existing row. Type X is not taken over, since tipus must
    // still be C below; just the value changes.
    dm().StoreSetting(QStringLiteral("pwhn"), QStringLiteral("X"), QStringLiteral("Új név"), 99);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_puy WHERE UPPER(nev) = 'PWHN'")), 1);
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWHN")), QStringLiteral("Új név"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT tipus FROM zrk_puy WHERE nev = 'PWHN'")).toString(),
              QStringLiteral("C"));

    // A value of nothing but spaces is stored as NULL, not as an empty text.
    dm().StoreSetting(QStringLiteral("PWHN"), QStringLiteral("C"), QStringLiteral("   "), 40);
    EXPECT_TRUE(instanceValue(QStringLiteral("SELECT kod FROM zrk_puy WHERE nev = 'PWHN'")).isNull());
    EXPECT_GT(instanceCount(QStringLiteral("SELECT id FROM zrk_puy WHERE nev = 'PWHN'")),
              10000); // from NextId
}

TEST_F(DataModule, StoringTheWorkListSwitchEmptiesTheWorkListAndKeepsNoRow)
{
    instanceSql(QStringLiteral("INSERT INTO zrk_wlist (id, ssz, ch0) VALUES (1, 1, 'a'), (2, 1, 'b')"));
    dm().StoreSetting(QStringLiteral("PWZRK_WLIST_TOROLNI"), QStringLiteral("C"), QStringLiteral("I"), 1);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist")), 0);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_puy WHERE nev = 'PWZRK_WLIST_TOROLNI'")),
              0);
    dm().StoreSetting(QStringLiteral("PWZRK_WLIST_TOROLNI"), QStringLiteral("C"), QStringLiteral("N"), 1);
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWZRK_WLIST_TOROLNI")), QStringLiteral("N"));
}

TEST_F(DataModule, SettingIntAndThePeriodCounts)
{
    dm().StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("C"), QStringLiteral("2024"), 4);
    dm().StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("C"), QStringLiteral("03"), 2);
    dm().StoreSetting(QStringLiteral("PWROSSZ"), QStringLiteral("C"), QStringLiteral("x1"), 2);
    EXPECT_EQ(dm().GetSettingInt(QStringLiteral("PWNAPHO")), 3);
    // A missing setting counts as 0, but a stored text that is no number, such as x1, throws
    // instead of passing for 0.
    EXPECT_EQ(dm().GetSettingInt(QStringLiteral("PWNINCS")), 0);
    EXPECT_THROW(dm().GetSettingInt(QStringLiteral("PWROSSZ")), std::invalid_argument);
    // For these two keys StateCount gives the number held in the setting and counts no rows: 03
    // becomes 3 and 2024 stays 2024.
    EXPECT_EQ(dm().StateCount(QStringLiteral("PWNAPHO")), 3);
    EXPECT_EQ(dm().StateCount(QStringLiteral("PWNAPEV")), 2024);
    EXPECT_EQ(SessionCaption(&dm()), QStringLiteral(" * Demo Kft. * TESZT * 2024.03"));
    // The caption keeps the last two characters of the month: 123 shows as 23, while 03 above
    // stayed 03.
    dm().StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("C"), QStringLiteral("123"), 2);
    EXPECT_EQ(SessionCaption(&dm()), QStringLiteral(" * Demo Kft. * TESZT * 2024.23"));
}

// One key for StateCount and the number it must give for the rows seeded in CountTheirRows.
struct StateCase {
    const char* key;
    int expected;
};

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test;
// TestWithParam would bring in that base a second time.
class StateCounts : public DataModule, public ::testing::WithParamInterface<StateCase> {};

TEST_P(StateCounts, CountTheirRows)
{
    // BANKKOD expects 2, the number of BA rows; the BB row must not be counted with them.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (1, 'BA', 1, 'OTP'), (2, 'BA', 2, 'K&H'), "
        "(3, 'K', 1, 'Központ'), (4, 'S', 1, 'Bérosztály'), (5, 'BB', 1, '1177')"));
    // SZEMELY expects 2, because the row with szemely 0 is left out. KILEPETTD expects 1: the end
    // date 9999-12-31 and the NULL do not count as having left, 2023-06-30 does.
    instanceSql(QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, kilep) VALUES "
                               "(1, 101, 'Kiss Anna', '9999-12-31'), (2, 102, 'Nagy Béla', '2023-06-30'), "
                               "(3, 0, 'Sablon', NULL)"));
    // JOGCIM expects 1: the row with jogcim 0 is not counted.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_jt (jogcim, nev) VALUES (0, 'nem jogcím'), (100, 'Alapbér')"));
    // The two rows of 2023 differ in month and in fokifsz, and 2023_EVZARAS_JOGC must count just
    // one of them.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, fokifsz) VALUES "
        "(1, 1, 100, 2014, 12, 'A', 0), (2, 1, 100, 2023, 1, 'A', 0), (3, 1, 100, 2023, 2, 'A', 7)"));
    // 2023_EVZARAS_HAVI expects 2 although no row has the year 2023: the two rows of January 2024,
    // the month after that year, are what it finds.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_havi (szem_id, ev, honap) VALUES (1, 2015, 1), (1, 2024, 1), (2, 2024, 1)"));
    instanceSql(QStringLiteral("INSERT INTO zrk_puy (id, nev, kod) VALUES (1, 'PWNAPEV', '2014')"));
    // Two rows close December 2020, for azonosito 0 and 1, yet 2020_DEC_LEZARVA expects 1. The N
    // row of 2021 is not closed and gives 0.
    instanceSql(QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho, lezarva) VALUES "
                               "(0, 2020, 12, 'I'), (1, 2020, 12, 'I'), (0, 2021, 12, 'N')"));
    instanceSql(QStringLiteral("INSERT INTO zrk_ado_gyf (szem_id, ev) VALUES (1, 2016), (2, 2016)"));
    // This one version row serves three cases: for 120.08 the key of 2022 gives 0, those of 2023
    // and 2024 give 1.
    instanceSql(QStringLiteral("UPDATE zrk_obj_ver SET szam = '120.08'"));
    EXPECT_EQ(dm().StateCount(QString::fromLatin1(GetParam().key)), GetParam().expected);
}

// The key itself becomes the test name, so a new key must be unique in this list and made of
// letters, digits and underscores, or GoogleTest refuses it.
INSTANTIATE_TEST_SUITE_P(
    Keys, StateCounts,
    ::testing::Values(StateCase{"BANKKOD", 2}, StateCase{"KIFIZETO", 1}, StateCase{"SZERVHELY", 1},
                      StateCase{"FEOR", 0}, StateCase{"SZEMELY", 2}, StateCase{"JOGCIM", 1},
                      StateCase{"HONAPZARAS", 2}, StateCase{"KILEPETTD", 1}, StateCase{"ZRK_ADO_GYF2016", 2},
                      StateCase{"ZRK_ADO_GYF2023", 0}, StateCase{"2014_EVZARAS_2015_EVRE", 1},
                      StateCase{"2015_EVZARAS_2015_EVRE", 1}, StateCase{"2014_EVZARAS_2014_EVE", 1},
                      StateCase{"2013_EVZARAS_2013_EVE", 0}, StateCase{"2023_EVZARAS_JOGC", 1},
                      StateCase{"2023_EVZARAS_HAVI", 2}, StateCase{"2015_EVZARAS_PUY", 0},
                      StateCase{"2020_DEC_LEZARVA", 1}, StateCase{"2021_DEC_LEZARVA", 0},
                      StateCase{"2022_VERZIO", 0}, StateCase{"2023_VERZIO", 1}, StateCase{"2024_VERZIO", 1}),
    [](const auto& c) { return std::string(c.param.key); });

TEST_F(DataModule, UnknownStateAndRightsKeysAreErrors)
{
    EXPECT_THROW(dm().StateCount(QStringLiteral("NINCS")), DbError);
    // The year is part of the key and is checked: 2016 and 2023 are accepted in the cases above,
    // 2013 is an error and not a count of 0.
    EXPECT_THROW(dm().StateCount(QStringLiteral("ZRK_ADO_GYF2013")), DbError);
    EXPECT_THROW(dm().RightsTableCount(QStringLiteral("NINCS")), DbError);
}

TEST_F(DataModule, NextCommonIdStartsTheCounterAndNeverRepeatsAcrossClients)
{
    // Nothing has set the counter yet, so the first call has to create it: it returns 1 and leaves
    // 1 as the stored parameter.
    EXPECT_EQ(dm().NextCommonId(), 1);
    EXPECT_EQ(dm().GetCommonParam(QStringLiteral("ZRK"), QStringLiteral("ID")), QStringLiteral("1"));

    constexpr int perClient = 100;
    QList<int> first;
    QList<int> second;
    // Each thread opens a module and a connection of its own, so the two draw as separate clients
    // and compete for the counter in the database, not for an object in memory.
    auto draw = [this](QList<int>& out) {
        TDataModule1 other(procedures);
        other.adoKozos.setConnectionString(MasterConnectionString());
        other.adoKozos.open();
        for (int i = 0; i < perClient; ++i)
            out << other.NextCommonId();
    };
    std::thread a(draw, std::ref(first));
    std::thread b(draw, std::ref(second));
    // Both threads must end before the lists are read, as they write to them without a lock.
    a.join();
    b.join();
    QSet<int> all;
    for (int id : first + second)
        all.insert(id);
    // A set drops duplicates, so 200 entries prove that no id was given twice. Together with the
    // first id, 201 are used up and the next is 202, which also shows that none was skipped.
    EXPECT_EQ(all.size(), 2 * perClient);
    EXPECT_EQ(dm().NextCommonId(), 2 * perClient + 2);
}

TEST_F(DataModule, CommonParamsAndIdebe)
{
    EXPECT_FALSE(dm().IdebeEnabled());
    commonSql(QStringLiteral("INSERT INTO zrk_param (kod, nev, ertek) VALUES ('ZRK', 'IDEBE', 'I ')"));
    EXPECT_TRUE(dm().IdebeEnabled());
    EXPECT_EQ(dm().GetCommonParam(QStringLiteral("zrk"), QStringLiteral("idebe")), QStringLiteral("I"));
}

TEST_F(DataModule, ChecksLeaveTheMessageForTheCaller)
{
    EXPECT_EQ(dm().CheckTaxId(QStringLiteral("8414071236"), QDate(1980, 5, 15)), 0);
    EXPECT_EQ(dm().adoAdoazon_ell.param(QStringLiteral("@hiba")).asString(), QString());
    // The same number fits the birth date of 1980 but not this one. The result is a code, and the
    // text for the user stays in the @hiba parameter of adoAdoazon_ell until the caller reads it.
    EXPECT_EQ(dm().CheckTaxId(QStringLiteral("8414071236"), QDate(1975, 12, 1)), 3);
    EXPECT_EQ(dm().adoAdoazon_ell.param(QStringLiteral("@hiba")).asString(),
              QStringLiteral("Az adóazonosító jel jó de a születési dátumnak nem felel meg"));
    // Here too 0 means accepted; the same digits without the last one give the error code 8.
    EXPECT_EQ(dm().CheckTaj(QStringLiteral("123456788")), 0);
    EXPECT_EQ(dm().CheckTaj(QStringLiteral("12345678")), 8);
}

TEST_F(DataModule, FindByTaxIdAndExecSqlText)
{
    // NINCS is the answer when nobody has the number. A hit gives szemely and the name, so 105 and
    // not the szem_id 5.
    EXPECT_EQ(dm().FindByTaxId(QStringLiteral("8414071236")), QStringLiteral("NINCS"));
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kszt (szem_id, szemely, nev, adosz) VALUES (5, 105, 'Kiss Anna', '8414071236')"));
    EXPECT_EQ(dm().FindByTaxId(QStringLiteral("8414071236")), QStringLiteral("105 Kiss Anna"));
    EXPECT_EQ(dm().ExecSqlText(QStringLiteral("UPDATE zrk_kszt SET szamfa = 'I'")), QStringLiteral("I"));
    // A failing statement is reported as N, not thrown, and the next call on the same connection
    // must work again.
    EXPECT_EQ(dm().ExecSqlText(QStringLiteral("UPDATE zrk_nincs SET x = 1")), QStringLiteral("N"));
    EXPECT_EQ(dm().ExecSqlText(QStringLiteral("UPDATE zrk_kszt SET szamfb = 'N'")), QStringLiteral("I"));
}

TEST_F(DataModule, IgnoredErrorsLeaveTheCallersTransactionUsable)
{
    // Both failures below happen inside the caller's open transaction. They must not spoil it: the
    // later StoreSetting still has to succeed and be there after the commit.
    platform::TransactionGuard transaction(dm().adoPeldany);
    EXPECT_EQ(dm().ExecSqlText(QStringLiteral("UPDATE zrk_nincs SET x = 1")), QStringLiteral("N"));
    dm().StoreSetting(QString(50, QLatin1Char('X')), QStringLiteral("C"), QStringLiteral("1"),
                      1); // too long a key
    dm().StoreSetting(QStringLiteral("PWHN"), QStringLiteral("C"), QStringLiteral("Demo Kft."), 40);
    transaction.commit();
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWHN")), QStringLiteral("Demo Kft."));
}

TEST_F(DataModule, RunModeAndArguments)
{
    EXPECT_EQ(dm().RunArg(0), QStringLiteral("NORMAL"));
    // Argument 0 is the mode, turned into capitals; the other two are kept as they were given.
    dm().SetRunMode(QStringLiteral("lekerdezo"), QStringLiteral("x"), QStringLiteral("szemely > 100"));
    EXPECT_EQ(dm().RunArg(0), QStringLiteral("LEKERDEZO"));
    EXPECT_EQ(dm().RunArg(1), QStringLiteral("x"));
    EXPECT_EQ(dm().RunArg(2), QStringLiteral("szemely > 100"));
    // An index outside 0 to 2 gives an empty string, not an error.
    EXPECT_EQ(dm().RunArg(3), QString());
    EXPECT_EQ(dm().RunArg(-1), QString());
    // The mode A is not kept: RunMode falls back to NORMAL.
    dm().SetRunMode(QStringLiteral("A"), QString(), QString());
    EXPECT_EQ(dm().RunMode, QStringLiteral("NORMAL"));
}

TEST_F(DataModule, VersionsOfTheDatabaseAndTheProgram)
{
    EXPECT_EQ(dm().DatabaseVersion(), QStringLiteral("0.080"));
    dm().StoreProgramVersion();
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT exever FROM zrk_obj_ver")).toString(),
              QStringLiteral("20.08"));
    // A version row without a number gives an empty text, the same as a missing setting does.
    instanceSql(QStringLiteral("UPDATE zrk_obj_ver SET szam = NULL"));
    EXPECT_EQ(dm().DatabaseVersion(), QString());
}

// A second instance that owns the shared pay-element master.
class SharedPayElements : public DataModule {
protected:
    // The base must come first, as dm() and the SQL helpers need its session. The setting switches
    // sharing on, the common parameter names the source database, and the instance gets one row of
    // its own, so a test can tell whether the copy replaced it.
    void SetUp() override
    {
        DataModule::SetUp();
        source = std::make_unique<testsupport::SchemaDatabase>(testsupport::SchemaDatabase::Kind::Instance,
                                                               QStringLiteral("zj"));
        dm().StoreSetting(QStringLiteral("PWKOZOS_JOGCIMTORZS"), QStringLiteral("C"), QStringLiteral("I"), 1);
        instanceSql(QStringLiteral("INSERT INTO zrk_jt (jogcim, nev) VALUES (100, 'Saját alapbér')"));
        commonSql(QStringLiteral("INSERT INTO zrk_param (kod, nev, ertek) VALUES ('JOGCIM', 'PELDANY', '%1')")
                      .arg(source->name()));
    }
    // The module's connection to the source is closed before the source database is released,
    // since an open connection can keep it from being dropped. The base goes last because dm() is
    // still needed here.
    void TearDown() override
    {
        dm().adoJogcim.close();
        source.reset();
        DataModule::TearDown();
    }

    // Works on a connection of its own, so it does not depend on whether the module is connected
    // to the source.
    void sourceSql(const QString& sql)
    {
        platform::Connection c(source->connectionString());
        c.open();
        c.execute(sql);
    }

    // Replaces the source's master with one built from the given table definition.
    void replaceSourceTable(const database::TableDef& table)
    {
        platform::Connection c(source->connectionString());
        c.open();
        // Moved aside rather than dropped: views over the master (the list sources) keep a table.
        c.execute(QStringLiteral("ALTER TABLE zrk_jt RENAME TO zrk_jt_regi"));
        for (const QString& s :
             database::SchemaBuilder(c, database::instanceSchema()).createTableStatements(table))
            c.execute(s);
    }

    // Sorted by jogcim, so the comparison does not depend on the order in which the rows were
    // copied.
    QStringList targetNames()
    {
        Query q(dm().adoPeldany, QStringLiteral("SELECT nev FROM zrk_jt ORDER BY jogcim"));
        q.open();
        QStringList names;
        for (q.first(); !q.eof(); q.next())
            names << q.field(0).asString();
        return names;
    }

    std::unique_ptr<testsupport::SchemaDatabase> source;
};

TEST_F(SharedPayElements, CopiesEveryRowAndColumnInOneGo)
{
    // The rows mix a fraction, a longer text, a time and NULLs, so a column lost or changed in the
    // copy can show. They are inserted out of jogcim order.
    sourceSql(QStringLiteral(
        "INSERT INTO zrk_jt (jogcim, nev, szszaz, dio, crd, dio2) VALUES "
        "(200, 'Prémium', 12.50, 'NIIN', '2024-03-01 10:00:00', 'I'), (100, 'Alapbér', 0, 'N', NULL, NULL)"));
    // The setting alone does not lock the table; after the copy below it is no longer editable,
    // because its rows now come from the source.
    EXPECT_TRUE(dm().PayElementsEditable());
    dm().ConnectPayElementSource();
    EXPECT_EQ(dm().PayElementSourceDb, source->name());
    // The instance's own row, also with jogcim 100, has been replaced and not kept beside the
    // copy.
    EXPECT_EQ(targetNames(), (QStringList{QStringLiteral("Alapbér"), QStringLiteral("Prémium")}));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT dio FROM zrk_jt WHERE jogcim = 200")).toString(),
              QStringLiteral("NIIN"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szszaz FROM zrk_jt WHERE jogcim = 200")).toDouble(), 12.5);
    EXPECT_FALSE(dm().PayElementsEditable());
}

TEST_F(SharedPayElements, AReadOnlySessionConnectsTheSourceButKeepsItsOwnRows)
{
    // Two source rows against one in the target would allow a copy, so it is the read-only session
    // that keeps the old row here.
    sourceSql(QStringLiteral("INSERT INTO zrk_jt (jogcim, nev) VALUES (100, 'Alapbér'), (200, 'Prémium')"));
    SetReadOnlySession(true);
    dm().ConnectPayElementSource();
    // Switched back before the checks and before TearDown, which are not meant to run in a
    // read-only session.
    SetReadOnlySession(false);
    EXPECT_EQ(dm().PayElementSourceDb, source->name());
    EXPECT_EQ(targetNames(), QStringList{QStringLiteral("Saját alapbér")});
}

TEST_F(SharedPayElements, RefusesADifferentStructure)
{
    database::TableDef narrower = database::instanceSchema().table(QStringLiteral("zrk_jt"));
    narrower.columns.removeLast();
    replaceSourceTable(narrower);
    // Connecting by hand and naming the source lets the test call CopySharedPayElements itself and
    // compare the text it returns.
    dm().ConnectPayElementDb(source->name());
    dm().PayElementSourceDb = source->name();
    EXPECT_EQ(dm().CopySharedPayElements(),
              QStringLiteral("A forrás és a cél adatbázisban a ZRK_JT szerkezete eltér ! Nem másolható !"));
    EXPECT_EQ(targetNames(), QStringList{QStringLiteral("Saját alapbér")});
}

TEST_F(SharedPayElements, RefusesASourceWithFewerRows)
{
    // The source table is still empty and the target has one row. The copy is refused in that
    // case, so an empty or wrong source cannot wipe the target.
    dm().ConnectPayElementDb(source->name());
    dm().PayElementSourceDb = source->name();
    EXPECT_EQ(
        dm().CopySharedPayElements(),
        QStringLiteral(
            "A cél adatbázis ZRK_JT táblájában több sor van mint a forrás adatbázisban ! Nem másolható !"));
    EXPECT_EQ(targetNames(), QStringList{QStringLiteral("Saját alapbér")});
}

TEST_F(SharedPayElements, AFailedInsertRollsTheWholeCopyBack)
{
    // Without the primary key the source can hold jogcim 100 twice, but the target cannot. The
    // columns match and the source has more rows, so the copy passes both refusals and fails at an
    // insert, after it has begun.
    database::TableDef withoutKey = database::instanceSchema().table(QStringLiteral("zrk_jt"));
    withoutKey.primaryKey.clear();
    replaceSourceTable(withoutKey);
    sourceSql(QStringLiteral("INSERT INTO zrk_jt (jogcim, nev) VALUES (100, 'Egy'), (100, 'Kettő')"));
    dm().ConnectPayElementDb(source->name());
    dm().PayElementSourceDb = source->name();
    EXPECT_THROW(dm().CopySharedPayElements(), DbError);
    // The old row is back, so its removal belonged to the same transaction as the inserts. The
    // depth of 0 shows that none is left open.
    EXPECT_EQ(targetNames(), QStringList{QStringLiteral("Saját alapbér")});
    EXPECT_EQ(dm().adoPeldany.transactionDepth(), 0);
}

TEST_F(SharedPayElements, NothingHappensWithoutTheSettingOrInTheSourceItself)
{
    sourceSql(QStringLiteral("INSERT INTO zrk_jt (jogcim, nev) VALUES (1, 'a'), (2, 'b')"));
    // The source holds enough rows for a copy, so it is the value N that stops it.
    dm().StoreSetting(QStringLiteral("PWKOZOS_JOGCIMTORZS"), QStringLiteral("C"), QStringLiteral("N"), 1);
    dm().ConnectPayElementSource();
    EXPECT_EQ(targetNames(), QStringList{QStringLiteral("Saját alapbér")});
    EXPECT_TRUE(dm().PayElementsEditable());

    dm().StoreSetting(QStringLiteral("PWKOZOS_JOGCIMTORZS"), QStringLiteral("C"), QStringLiteral("I"), 1);
    // When the source is the instance itself the answer is OK without a copy, and the table stays
    // editable, as this is where the shared rows are kept.
    dm().PayElementSourceDb = InstanceDb();
    EXPECT_EQ(dm().CopySharedPayElements(), QStringLiteral("OK"));
    EXPECT_TRUE(dm().PayElementsEditable());
}

} // namespace
