// The takeovers from the wages window: one record, and the group runs of the hours, master-data and
// firm pages, with the outside database the instance itself (the database-name settings blank).
#include "core/ui/OpenForms.h"
#include "platform/clock/Clock.h"
#include "platform/ui/ScriptedDialogs.h"
#include "student/wages/TfDyx_Ber.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

using testsupport::WindowDriver;

// Runs the window against a single database: the staged records, the persons and the firm all lie
// in the instance. Records are staged with the tax number of firm 301 and the payroll month of the
// settings.
class TakeoverWindowsTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        ResetOpenForms();
        // A fixed moment within the payroll month, so that nothing depends on the day the tests
        // run.
        platform::Clock::set(QDateTime(QDate(2024, 3, 18), QTime(9, 30)));
        dm().StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("N"), QStringLiteral("2024"), 4);
        dm().StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("N"), QStringLiteral("3"), 2);
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_ceg (id, megnevezes, szekhely, adoszam) VALUES (301, 'Alma Kft.', "
            "'Pécs', 10000001)"));
    }
    void TearDown() override
    {
        // The clock is shared by the whole program; left as it is, the fixed time would reach the
        // tests that follow.
        platform::Clock::reset();
        SessionFixture::TearDown();
    }
    // Stages a record with no person attached (szem_id and szemely 0), 4.5 hours and a wage of
    // 1200. The name goes into both nev and s_nev.
    void stage(qint64 id, const QString& status, const QString& taxId, const QString& name)
    {
        platform::Query(
            dm().adoPeldany,
            QStringLiteral("INSERT INTO adok_kapok (id, szem_id, szemely, tulajdonsagok, adoazon, "
                           "ceg_adoszam, ev, ho, ora, besbero, nev, s_nev, irsz, varos, utca, kifmod, "
                           "belepes) VALUES (:id, 0, 0, :t, :a, 10000001, 2024, 3, 4.5, 1200, :n, :n2, "
                           "'7621', 'Pécs', 'Király utca 5.', 1, '2024.03.01')"))
            .bind(QStringLiteral("id"), id)
            .bind(QStringLiteral("t"), status)
            .bind(QStringLiteral("a"), taxId)
            .bind(QStringLiteral("n"), name)
            .bind(QStringLiteral("n2"), name)
            .execSql();
    }
    WindowContext context() { return WindowContext{module.get(), &dialogs, nullptr, {}}; }
    platform::ScriptedDialogs dialogs;
};

TEST_F(TakeoverWindowsTest, AGroupRunOfTheHoursPageTakesEveryListedRecord)
{
    // The first position of the status tells whether a record is still waiting: '0' before the
    // takeover, '1' after it. The third record differs in its second position and must still be
    // listed on the hours page.
    stage(11, QStringLiteral("00000"), QStringLiteral("8000000011"), QStringLiteral("Első Éva"));
    stage(12, QStringLiteral("00000"), QStringLiteral("8000000012"), QStringLiteral("Második Ödön"));
    stage(13, QStringLiteral("02000"), QStringLiteral("8000000013"), QStringLiteral("Harmadik Írisz"));
    TfDyx_Ber window(context());
    window.Init(QStringLiteral("F"));
    WindowDriver driver(window);
    driver.show();
    window.RunGroupTakeover(); // opens the list first
    // None of the three tax numbers is known, so three persons are created, and they must have
    // received personnel numbers above 0.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt WHERE szemely > 0")), 3);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM adok_kapok WHERE tulajdonsagok LIKE '1%'")),
              3);
    EXPECT_EQ(driver.find<QTableWidget>(QStringLiteral("DBGrid2"))->rowCount(), 0);
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // A second run takes the records staged since.
    stage(21, QStringLiteral("00000"), QStringLiteral("8000000021"), QStringLiteral("Negyedik Nóra"));
    stage(22, QStringLiteral("00000"), QStringLiteral("8000000022"), QStringLiteral("Ötödik Ákos"));
    stage(23, QStringLiteral("00000"), QStringLiteral("8000000023"), QStringLiteral("Hatodik Ubul"));
    // The same window is initialised again instead of a new one being made, so state left over
    // from the first run would show here.
    window.Init(QStringLiteral("F"));
    window.RunGroupTakeover();
    // No record may still be waiting, from the first run or the second.
    ASSERT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM adok_kapok WHERE tulajdonsagok LIKE '0%'")),
              0);
}

TEST_F(TakeoverWindowsTest, SingleTakeoversKeepThePositionAndAGroupRunStopsAtAFailure)
{
    // Ids 21 to 23 with tax numbers ending in 21 to 23; the names "Diák 1" to "Diák 3" let the
    // grid rows be told apart.
    for (int i = 1; i <= 3; ++i)
        stage(20 + i, QStringLiteral("00000"), QStringLiteral("800000002%1").arg(i),
              QStringLiteral("Diák %1").arg(i));
    TfDyx_Ber window(context());
    window.Init(QStringLiteral("F"));
    WindowDriver driver(window);
    driver.show();
    // Has to be registered before the fetch, which opens the firm list as a modal window. Pressing
    // its title chooses no single firm.
    testsupport::whenModalOpens([](QWidget& modal) { WindowDriver(modal).press(QStringLiteral("lFejlec")); });
    window.FetchOutsideRecords();
    auto* grid = driver.find<QTableWidget>(QStringLiteral("DBGrid2"));
    ASSERT_EQ(grid->rowCount(), 3);
    // Row 1 is "Diák 2". Once it is taken over it leaves the list, and the selection stays on
    // index 1, where "Diák 3" has moved up.
    grid->setCurrentCell(1, 0);
    driver.press(QStringLiteral("bElfogad"));
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("Diák 3"));
    // Now the last row is taken, so index 1 no longer exists and the selection falls back to row
    // 0, "Diák 1".
    driver.press(QStringLiteral("bElfogad"));
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->currentRow(), 0);
    // A page value that is no number ends the takeover before anything is written.
    driver.type(QStringLiteral("eEv"), QStringLiteral("20x4"));
    // The message names the field and repeats the text that was typed, and the record stays in the
    // list.
    driver.press(QStringLiteral("bElfogad"));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Év: \"20x4\" nem egész szám."));
    EXPECT_EQ(grid->rowCount(), 1);
    // A group run stops at the first takeover that fails: the leave row of the person about to be
    // created (after the performance row's id) is there already.
    stage(24, QStringLiteral("00000"), QStringLiteral("8000000024"), QStringLiteral("Diák 4"));
    // NextId() itself uses up a number. If it gives n, the takeover draws n + 1 for the
    // performance row and n + 2 for the person, whose leave row for 2024 then collides with this
    // one. An id drawn in between would shift the collision.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev) VALUES (%1, 2024)").arg(dm().NextId() + 2));
    window.RunGroupTakeover();
    // One message from the year above and two from the failed takeover: the notice with the code,
    // then the message it announces. Had the run gone on to the other record, the count could be
    // higher.
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(dialogs.shown().at(1).text,
              QStringLiteral("Hiba lépett fel!  A hiba kódja: A3. Kérem, hogy a következő "
                             "üzenetet továbbítsa a fejlesztőnek!"));
    // "Diák 1" and the newly staged "Diák 4" both remain.
    EXPECT_EQ(grid->rowCount(), 2);
    // These are "Diák 2" and "Diák 3" from the single takeovers; the failed one must leave no
    // half-created person behind.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt")), 2);
}

TEST_F(TakeoverWindowsTest, GroupRunsOfTheMasterDataAndFirmPages)
{
    // A 1 in the second position puts the records on the master-data page, which the window opens
    // with "T".
    for (int i = 1; i <= 5; ++i)
        stage(30 + i, QStringLiteral("0100000"), QStringLiteral("800000003%1").arg(i),
              QStringLiteral("Törzsadat %1").arg(i));
    // One of them a known person with personnel number 0: updated.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, adosz, szamfa, szamfb) VALUES (7, 0, "
                       "'Törzsadat 5', '8000000035', 'N', 'N')"));
    TfDyx_Ber window(context());
    window.Init(QStringLiteral("T"));
    WindowDriver driver(window);
    driver.show();
    ASSERT_EQ(driver.find<QTableWidget>(QStringLiteral("DBGrid2"))->rowCount(), 5);
    testsupport::saveWindowSample(window, QStringLiteral("TfDyx_Ber_T"));
    window.RunGroupTakeover();
    EXPECT_EQ(driver.find<QTableWidget>(QStringLiteral("DBGrid2"))->rowCount(), 0);
    // The first position also tells the outcome: four records of unknown persons end with '1', and
    // the one whose person existed ends with '2'. Together they account for all five.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM adok_kapok WHERE tulajdonsagok LIKE '1%'")),
              4);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM adok_kapok WHERE tulajdonsagok LIKE '2%'")),
              1);
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // The firm page reads this table from the outside database, which here is the instance, so it
    // is created in the instance before the page is opened.
    instanceSql(
        QStringLiteral("CREATE TABLE tbl_cegek (adoszam BIGINT, nev VARCHAR(200), szekhely_irszam "
                       "VARCHAR(10), szekhely_varos VARCHAR(100), szekhely_cim VARCHAR(200), koordinatorok "
                       "VARCHAR(200), telefon1 VARCHAR(60))"));
    // The first firm carries the tax number of the registered firm 301 under a new name; the
    // second is not registered yet.
    instanceSql(
        QStringLiteral("INSERT INTO tbl_cegek VALUES (10000001, 'Alma Kft. új néven', '7621', 'Pécs', 'Fő "
                       "utca 1.', 'Kiss Ágnes', '+36 72 555 123'), (20000002, 'Őrségi Szövetkezet', '9941', "
                       "'Őriszentpéter', 'Templom utca 3.', 'Varga Péter; Szabó Éva', '+36 94 428 000')"));
    window.Init(QStringLiteral("C"));
    testsupport::saveWindowSample(window, QStringLiteral("TfDyx_Ber_C"));
    window.RunGroupTakeover();
    // The new firm's seat is put together from postcode, town and street with spaces between them,
    // and the coordinators become the contact, both names kept in one text.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT szekhely || '|' || ugyintezo || '|' || telefon_ugyintezo FROM "
                                     "zrk_ceg WHERE adoszam = 20000002"))
            .toString(),
        QStringLiteral("9941 Őriszentpéter Templom utca 3.|Varga Péter; Szabó Éva|+36 94 428 000"));
    // A firm already registered under the tax number keeps its own name; the new one from outside
    // is not taken over.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT megnevezes FROM zrk_ceg WHERE adoszam = 10000001")).toString(),
        QStringLiteral("Alma Kft."));
}

} // namespace
