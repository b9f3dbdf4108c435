// The hours intake's takeover into payroll on two databases: a new worker with the rows of the year,
// a known worker with pending transfer items, the pay items and transfer account, a failing step, the
// trace.
#include "student/takeover/WorkerTakeover.h"
#include "platform/clock/Clock.h"
#include "tests/student/TakeoverFixture.h"

#include <gtest/gtest.h>

namespace {

using student::WorkerTakeover;

// Requests are staged, run through WorkerTakeover and judged by the rows left in the payroll
// instance and the outside database, by the messages collected in told, and by the trace lines in
// zrk_tarolt. The fixture owns both databases, the id sequence and the settings, and the tests
// change the settings before the takeover object is built. Single takeovers go through the
// takeOver helper, while group runs build the object themselves. The clock is fixed for the length
// of a test.
class WorkerTakeoverTest : public testsupport::TakeoverFixture {
protected:
    void SetUp() override
    {
        TakeoverFixture::SetUp();
        // The fixed day lies in the same month as the helper's default page, March 2024, so no
        // expectation depends on the day the tests run.
        platform::Clock::set(QDateTime(QDate(2024, 3, 18), QTime(9, 30)));
    }
    void TearDown() override
    {
        // The clock is set through static calls, so without this reset the fixed time would carry
        // over into later tests of the same process.
        platform::Clock::reset();
        TakeoverFixture::TearDown();
    }
    // Builds a fresh takeover per call, so a setting changed between two calls counts from the
    // next one. The default page gives year 2024 and month 3. Its fourth value comes back as the
    // amount of the performance row, and its last one multiplies the whole hours into the wage
    // item, for example 8 * 1000 = 8000.
    WorkerTakeover::Result takeOver(qint64 id, WorkerTakeover::PageValues page = {2024, 3, 750, 7500, 1000})
    {
        return WorkerTakeover(
                   dm().adoPeldany, outside, [this] { return dm().NextId(); }, QStringLiteral("7"), settings,
                   teller())
            .takeOver(id, page);
    }
};

TEST_F(WorkerTakeoverTest, ANewWorkerGetsEveryRowOfThePayrollYearAndTheRecordIsMarkedTaken)
{
    // A person with the tax number but personnel number 0 does not count: a new worker is created.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, adosz, szamfa, szamfb) VALUES "
                       "(5, 0, 'Régi', '8449841003', 'N', 'N'), (6, 1, 'Első', '1111111111', 'N', 'N')"));
    // The first character of the status tells whether the record has been taken, the second is its
    // kind. Here 00000 is an open record of kind 0, and the takeover turns it into 10000.
    Staged record{50, QStringLiteral("00000")};
    // Request 3 maps to the flag T, which must reach adojo and adojo5 of all twelve months of a
    // new worker.
    record.taxCredit = QStringLiteral("3");
    stage(record);
    const WorkerTakeover::Result result = takeOver(50);
    ASSERT_TRUE(result.taken);
    EXPECT_TRUE(result.created);
    // Number 1 belongs to another person and the row with number 0 is passed over, so the first
    // free number is 2.
    EXPECT_EQ(result.number, 2);
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
    const QString person = QString::number(result.personId);
    // Counts the rows of the created person in one table, so the two people inserted above do not
    // disturb the totals.
    const auto count = [&](const char* table) {
        return instanceCount(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE szem_id = %2")
                                 .arg(QString::fromLatin1(table), person));
    };
    EXPECT_EQ(count("zrk_kszt"), 1);
    EXPECT_EQ(count("zrk_cim"), 1);
    EXPECT_EQ(count("zrk_havih"), 1);
    EXPECT_EQ(count("zrk_pszab"), 1);
    EXPECT_EQ(count("zrk_kszt2"), 12);
    EXPECT_EQ(count("zrk_havi"), 12);
    EXPECT_EQ(count("zrk_ido"), 11); // no calendar row for December
    EXPECT_EQ(count("zrk_dyx_telj"), 1);
    // DISTINCT folds the twelve months into one row. A single month with another flag would add a
    // second string and fail the comparison.
    EXPECT_EQ(
        column(QStringLiteral("SELECT DISTINCT adojo || adojo5 FROM zrk_kszt2 WHERE szem_id = ") + person),
        QStringList{QStringLiteral("TT")});
    // The columns are joined in SQL, where one NULL makes the whole text NULL, so a column left
    // unfilled fails this check too. The name is expected with two spaces between its parts.
    EXPECT_EQ(column(QStringLiteral(
                         "SELECT nev || '|' || szerv || '|' || kifh || '|' || dnap || '|' || acimv || '|' "
                         "|| feor || '|' || alkmin1 || '|' || jogvi FROM zrk_kszt WHERE szem_id = ") +
                     person),
              QStringList{QStringLiteral("Árvai-Szőllősi  Borbála|12|3|30318|Pécs|5111|41|2")});
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT max11 + maxbetn FROM zrk_pszab WHERE szem_id = ") + person), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT tulajdonsagok FROM adok_kapok WHERE id = 50")),
              QStringList{QStringLiteral("10000")});
    // The status is kept in both databases, each written over its own connection, so both copies
    // are checked.
    EXPECT_EQ(outsideValue(QStringLiteral("SELECT tulajdonsagok FROM adok_kapok WHERE id = 50")).toString(),
              QStringLiteral("10000"));
    // The outside database receives the personnel number 2, not the person id that keys the
    // payroll tables.
    EXPECT_EQ(outsideValue(QStringLiteral("SELECT szemely FROM adok_kapok WHERE id = 50")).toInt(), 2);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT osszeg FROM zrk_dyx_telj WHERE szem_id = ") + person),
              7500);
}

// A pending item keeps mark A when the record agrees with the stored address and, if there is a
// transfer row, with its account. A difference in either turns it into B. An item that is not
// pending stays K even if the worker has moved.
TEST_F(WorkerTakeoverTest, AKnownWorkersPendingItemsAreReflaggedOrConfirmedByTheRecordsData)
{
    struct Case {
        const char* name;
        // Decides the starting mark of the item: A when pending, K otherwise.
        bool pending;
        bool transferRow;
        const char* street;  // of the record; the stored one is "Király utca 5."
        const char* account; // of the record; the transfer row's is the record's default
        const char* mark;    // the item's mf afterwards
        // The linked outside row starts as 0A1A1. Confirming the item clears the third character,
        // giving 0A0A1. Reflagging sets the first, giving 1A1A1. Without a pending item it stays
        // unchanged.
        const char* outsideStatus;
    };
    // The last case keeps the address and changes the account alone, which shows that the account
    // by itself is enough for a B.
    const Case cases[] = {
        {"no pending items, moved", false, false, "Rákóczi út 1.", nullptr, "K", "0A1A1"},
        {"pending, no transfer row, same address", true, false, "Király utca 5.", nullptr, "A", "0A0A1"},
        {"pending, no transfer row, moved", true, false, "Rákóczi út 1.", nullptr, "B", "1A1A1"},
        {"pending, same transfer row", true, true, "Király utca 5.", nullptr, "A", "0A0A1"},
        {"pending, transfer row to another account", true, true, "Király utca 5.", "117730160000000000000000",
         "B", "1A1A1"},
    };
    int next = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int person = 1000 + next;
        const qint64 id = 60 + next;
        // The counter moves on after the person and record ids are formed but before the numbers
        // below. The first case therefore has person 1000, record 60, personnel number 501 and tax
        // number 8449841001.
        ++next;
        knownWorker(person, 500 + next, QStringLiteral("84498410%1").arg(next, 2, 10, QLatin1Char('0')));
        // The item belongs to February, the month before the page. Its key is ten times the record
        // id, for example 600 for record 60, so the cases do not share items.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, fokifsz, osszeg, mf, "
                           "partner) VALUES (%1, %2, 106, 2024, 2, 'A', 9, 50000, '%3', 1)")
                .arg(id * 10)
                .arg(person)
                .arg(c.pending ? QStringLiteral("A") : QStringLiteral("K")));
        // No foreign key can span the two databases; jogc_id is the link from this outside row to
        // the payroll item inserted above.
        platform::Query(outside,
                        QStringLiteral("INSERT INTO adok_kapok_fnvb (id, tulajdonsagok, jogc_id) VALUES "
                                       "(:id, '0A1A1', :j)"))
            .bind(QStringLiteral("id"), id)
            .bind(QStringLiteral("j"), id * 10)
            .execSql();
        Staged record{id, QStringLiteral("02000")};
        // Must be built from the same counter value as the knownWorker call. A different tax
        // number would make the takeover create a new worker instead of finding this one.
        record.taxId = QStringLiteral("84498410%1").arg(next, 2, 10, QLatin1Char('0'));
        record.street = QString::fromUtf8(c.street);
        // The transfer row has to be written while the record still holds its default account. The
        // override below then makes the two differ, and where there is no override they stay
        // equal.
        if (c.transferRow)
            instanceSql(
                QStringLiteral("INSERT INTO zrk_utalas (id, szem_id, kod, nev, acimi, acimv, acimu, bszam, "
                               "szoveg, bank) VALUES (%1, %1, 4, 'Árvai-Szőllősi Borbála', '7621', 'Pécs', "
                               "'Király utca 5.', '%2', 'munkabér', 4)")
                    .arg(person)
                    .arg(record.account));
        if (c.account)
            record.account = QString::fromLatin1(c.account);
        stage(record);
        const WorkerTakeover::Result result = takeOver(id);
        ASSERT_TRUE(result.taken);
        EXPECT_FALSE(result.created);
        EXPECT_EQ(result.personId, person);
        // The item starts with partner 1. A reflagged item also takes the partner of the record's
        // payment method, so B4 is expected there, against A1 or K1 elsewhere.
        EXPECT_EQ(column(QStringLiteral("SELECT mf || partner FROM zrk_jogc WHERE id = %1").arg(id * 10)),
                  QStringList{QString::fromLatin1(c.mark) + (QString::fromLatin1(c.mark) == QLatin1String("B")
                                                                 ? QStringLiteral("4")
                                                                 : QStringLiteral("1"))});
        EXPECT_EQ(
            outsideValue(QStringLiteral("SELECT tulajdonsagok FROM adok_kapok_fnvb WHERE id = %1").arg(id))
                .toString(),
            QString::fromLatin1(c.outsideStatus));
        // The number stored outside is compared with the result's personnel number, which differs
        // from the person id, for example 501 against 1000.
        EXPECT_EQ(
            outsideValue(QStringLiteral("SELECT szemely FROM adok_kapok WHERE id = %1").arg(id)).toInt(),
            result.number);
        // The record's tax credit for its month only, into adojo outside 2012; its TAJ number.
        EXPECT_EQ(
            column(QStringLiteral("SELECT honap || adojo || adojo5 FROM zrk_kszt2 WHERE szem_id = %1 AND "
                                  "adojo <> 'N' ORDER BY honap")
                       .arg(person)),
            QStringList{QStringLiteral("3IN")});
        EXPECT_EQ(column(QStringLiteral("SELECT tajsz FROM zrk_kszt WHERE szem_id = %1").arg(person)),
                  QStringList{QStringLiteral("123456788")});
    }
    // Checked once after the loop, since a message from any of the cases would still be in the
    // list.
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
}

// Three records for one worker run in sequence: the first creates the month's items, the second
// adds to them, and the third brings a cost item of its own.
TEST_F(WorkerTakeoverTest, PayItemsAddUpWithinThePayrollMonthAndTheTransferAccountFollowsTheRecord)
{
    // Both switches are set before the first takeover because the helper hands over the settings
    // at the moment of the call.
    settings.addPayItems = true;
    settings.replaceAccount = true;
    knownWorker(1000, 77);
    // An open share item of an earlier month stays as it is.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, fokifsz, osszeg) VALUES "
                       "(9000, 1000, 102, 2024, 2, 'A', 0, 111)"));
    // Two old transfer rows with different codes are in place, so the final check proves that both
    // give way to the single new one.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_utalas (id, szem_id, kod, nev, bszam, szoveg, bank) VALUES "
                       "(9100, 1000, 1, 'Régi számla', '1', 'munkabér', 1), (9101, 1000, 2, 'Letiltás', "
                       "'2', 'végzés', 1)"));
    Staged first{70, QStringLiteral("00000")};
    first.deduction = QStringLiteral("500");
    first.hours = QStringLiteral("7.5"); // whole hours 8, a half to even
    stage(first);
    ASSERT_TRUE(takeOver(70).taken);
    Staged second{71, QStringLiteral("00000")};
    second.deduction = QStringLiteral("300");
    second.hours = QStringLiteral("6.5"); // 6
    stage(second);
    Staged cost{72, QStringLiteral("02000")};
    // For a record of kind 2 the amount goes to element 103 as a cost and leaves the deduction in
    // element 102 alone.
    cost.deduction = QStringLiteral("2500");
    cost.hours = QStringLiteral("0");
    cost.paymentMethod = 0; // leaves the transfer account as the second record made it
    stage(cost);
    ASSERT_TRUE(takeOver(71).taken);
    ASSERT_TRUE(takeOver(72).taken);
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
    // Each text reads element, amount, partner, source record and month. The wage is 8 * 1000 + 6
    // * 1000 = 14000 and the deduction 500 + 300 = 800. Items raised by the second record keep 70,
    // the id of the record that created them. COALESCE is needed because a NULL would blank the
    // whole joined text.
    EXPECT_EQ(column(QStringLiteral(
                  "SELECT jogcim || ':' || CAST(osszeg AS INTEGER) || ':' || COALESCE(partner, 0) || ':' || "
                  "COALESCE(adok_kapok_id, 0) || ':' || honap FROM zrk_jogc WHERE szem_id = 1000 "
                  "AND fokifsz = 0 ORDER BY jogcim, honap")),
              (QStringList{QStringLiteral("101:14000:0:70:3"), QStringLiteral("102:111:0:0:2"),
                           QStringLiteral("102:800:0:70:3"), QStringLiteral("103:2500:0:72:3"),
                           QStringLiteral("106:0:4:70:3"), QStringLiteral("110:0:0:70:3")}));
    // The new transfer row takes the person id as its key. The query has no ORDER BY because
    // exactly one row may remain.
    EXPECT_EQ(
        column(QStringLiteral("SELECT id || ':' || kod || ':' || bank || ':' || nev || ':' || bszam FROM "
                              "zrk_utalas WHERE szem_id = 1000")),
        QStringList{QStringLiteral("1000:4:4:Árvai-Szőllősi  Borbála:117730160123456700000000")});
    // The changed items make the month-end run not calculated.
    EXPECT_EQ(column(QStringLiteral("SELECT szamfa FROM zrk_kszt WHERE szem_id = 1000")),
              QStringList{QStringLiteral("N")});
}

TEST_F(WorkerTakeoverTest, TheTransferItemsPartnerAndTheAccountCodeFollowThePaymentMethod)
{
    settings.addPayItems = true;
    settings.replaceAccount = true;
    settings.wageElement = 0;
    struct Case {
        int paymentMethod;
        // When set, the transfer row's code is the worker's personnel number instead of the code
        // that goes with the payment method.
        bool codeIsNumber;
        const char* item;    // partner of the transfer item
        const char* account; // kod:bank of the transfer row, empty for none
    };
    // The order matters for the third case: its worker gets number 30 + 3 = 33, which is the code
    // expected in 33:1. A case inserted before it would shift that number.
    const Case cases[] = {
        {2, false, "4", "4:4"}, {1, false, "1", "1:1"}, {3, true, "3", "33:1"}, {0, false, "0", ""}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paymentMethod);
        ++n;
        const int person = 2000 + n;
        knownWorker(person, 30 + n, QStringLiteral("90000000%1").arg(n, 2, 10, QLatin1Char('0')));
        // Assigned on every pass, so the switch turned on for the third case does not leak into
        // the fourth.
        settings.accountCodeIsNumber = c.codeIsNumber;
        Staged record{80 + n, QStringLiteral("03000")};
        record.taxId = QStringLiteral("90000000%1").arg(n, 2, 10, QLatin1Char('0'));
        record.paymentMethod = c.paymentMethod;
        stage(record);
        ASSERT_TRUE(takeOver(80 + n).taken);
        EXPECT_EQ(column(QStringLiteral("SELECT partner FROM zrk_jogc WHERE jogcim = 106 AND szem_id = %1")
                             .arg(person)),
                  QStringList{QString::fromLatin1(c.item)});
        // An empty expected text stands for no transfer row at all, so it is compared with an
        // empty list and not with a list holding an empty string.
        EXPECT_EQ(
            column(
                QStringLiteral("SELECT kod || ':' || bank FROM zrk_utalas WHERE szem_id = %1").arg(person)),
            c.account[0] ? QStringList{QString::fromLatin1(c.account)} : QStringList{});
        // A record of kind 3 writes no performance row.
        EXPECT_EQ(
            instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_dyx_telj WHERE szem_id = %1").arg(person)),
            0);
    }
}

TEST_F(WorkerTakeoverTest, AFailingStepTellsItsMessagesInOrderAndKeepsNothingButTheTrace)
{
    settings.trace = true;
    // The leave row of the person about to be created is there already: after the performance row's id,
    // the person's is the next one drawn.
    const int personId = dm().NextId() + 2;
    // The year equals the page's year, so the takeover's own insert for this person and year
    // collides with this row.
    instanceSql(QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev) VALUES (%1, 2024)").arg(personId));
    stage(Staged{50, QStringLiteral("00000")});
    const WorkerTakeover::Result result = takeOver(50);
    EXPECT_FALSE(result.taken);
    // Asserted, not merely expected, because the lines below index into the list and must not run
    // on a shorter one.
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(
        told.at(0),
        QStringLiteral("Hiba lépett fel!  A hiba kódja: A3. Kérem, hogy a következő üzenetet továbbítsa a "
                       "fejlesztőnek!"));
    EXPECT_TRUE(told.at(1).startsWith(QStringLiteral("INSERT INTO zrk_pszab"))) << told.at(1).toStdString();
    // The steps before the failing insert had already written rows, so these zero counts show that
    // the whole takeover was rolled back in the payroll database.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt")), 0);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt2")), 0);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_dyx_telj")), 0);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_cim")), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT tulajdonsagok FROM adok_kapok")),
              QStringList{QStringLiteral("00000")});
    // The open status 00000 followed by personnel number 0 gives six zeros, so the outside row was
    // not touched either.
    EXPECT_EQ(outsideValue(QStringLiteral("SELECT tulajdonsagok || szemely FROM adok_kapok")).toString(),
              QStringLiteral("000000"));
    EXPECT_EQ(column(QStringLiteral("SELECT a FROM zrk_tarolt ORDER BY sor")),
              (QStringList{QStringLiteral("Atvesz ## 01/1    0  insert into zrk_dyx_telj ..."),
                           QStringLiteral("Atvesz ## 01/2    0"),
                           QStringLiteral("Atvesz ## 02/1    0  Update adok_kapok set tulajdonsagok..."),
                           QStringLiteral("Atvesz ## 03/0    0   db  :  0#  0 :  új;   >0  :  van már")}));
}

TEST_F(WorkerTakeoverTest, AGroupRunStopsAtTheFirstFailureAndKeepsTheTakeoversBeforeIt)
{
    settings.addPayItems = true;
    // Only a record of kind 2 needs the cost element, so the first record passes and the second,
    // the one of that kind, fails.
    settings.costElement = 999; // no such element: the cost reimbursement cannot be added
    for (int i = 1; i <= 3; ++i) {
        Staged record{100 + i, i == 2 ? QStringLiteral("02000") : QStringLiteral("00000")};
        record.taxId = QStringLiteral("600000000%1").arg(i);
        record.deduction = QStringLiteral("1200");
        stage(record);
    }
    WorkerTakeover takeover(
        dm().adoPeldany, outside, [this] { return dm().NextId(); }, QStringLiteral("7"), settings, teller());
    // The return value counts the records taken. The third one is valid by itself but is not
    // reached after the second fails.
    EXPECT_EQ(takeover.takeOverAll({101, 102, 103}), 1);
    EXPECT_EQ(told,
              QStringList{QStringLiteral("A(z) 999 jogcím nem létezik, a tétel nem rögzíthető. Válasszon a "
                                         "jogcímek közül.")});
    // Each text is the id followed by the status: 101 is marked taken, while 102 and 103 keep
    // their open status.
    EXPECT_EQ(
        column(QStringLiteral("SELECT id || tulajdonsagok FROM adok_kapok ORDER BY id")),
        (QStringList{QStringLiteral("10110000"), QStringLiteral("10202000"), QStringLiteral("10300000")}));
    // The second worker was rolled back with its record and the third was not begun, so one person
    // and one set of twelve monthly rows remain.
    EXPECT_EQ(column(QStringLiteral("SELECT adosz FROM zrk_kszt")),
              QStringList{QStringLiteral("6000000001")});
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt2")), 12);
    // The record taken over is marked outside too, with its worker's personnel number.
    EXPECT_EQ(outsideValue(QStringLiteral("SELECT COUNT(*) FROM adok_kapok WHERE tulajdonsagok LIKE '1%' AND "
                                          "szemely = 1"))
                  .toInt(),
              1);
}

TEST_F(WorkerTakeoverTest, AGroupRunOfNewWorkersFillsTheFreeNumbersAndUsesEveryIdItDraws)
{
    // With pay items on, the run also draws ids for zrk_jogc, which is one of the tables searched
    // for the largest key below.
    settings.addPayItems = true;
    // Numbers 1, 2 and 4 are taken: the new workers get 3, 5 and 6.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, adosz, szamfa, szamfb) VALUES "
                       "(1, 1, 'A', '1', 'N', 'N'), (2, 2, 'B', '2', 'N', 'N'), (3, 4, 'C', '4', 'N', "
                       "'N')"));
    for (int i = 1; i <= 3; ++i) {
        Staged record{110 + i, QStringLiteral("00000")};
        record.taxId = QStringLiteral("610000000%1").arg(i);
        stage(record);
    }
    // This draws an id itself, so every key written by the run is larger than this value.
    const int before = dm().NextId();
    WorkerTakeover takeover(
        dm().adoPeldany, outside, [this] { return dm().NextId(); }, QStringLiteral("7"), settings, teller());
    ASSERT_EQ(takeover.takeOverAll({111, 112, 113}), 3);
    // Sorting by tax number gives the order in which the records were passed, so the gap at 3 is
    // filled first and the numbers after 4 follow.
    EXPECT_EQ(column(QStringLiteral("SELECT szemely FROM zrk_kszt WHERE adosz LIKE '61%' ORDER BY adosz")),
              (QStringList{QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("6")}));
    // The sequence goes on right after the largest key the run wrote.
    const int largest = instanceCount(QStringLiteral(
        "SELECT MAX(id) FROM (SELECT MAX(id) AS id FROM zrk_jogc UNION ALL SELECT MAX(id) FROM zrk_ido UNION "
        "ALL SELECT MAX(id) FROM zrk_havi UNION ALL SELECT MAX(szem_id) FROM zrk_kszt) k"));
    // Makes sure the largest key comes from the run and not from the rows inserted beforehand with
    // ids 1 to 3.
    EXPECT_GT(largest, before);
    // An id drawn after the largest written key and left unused would make this difference greater
    // than one.
    EXPECT_EQ(dm().NextId(), largest + 1);
}

TEST_F(WorkerTakeoverTest, TheTraceFollowsTheSwitch)
{
    settings.replaceAccount = true;
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        settings.trace = on;
        // Each pass has its own worker and record, because the record of the first pass is already
        // marked taken.
        const int n = on ? 2 : 1;
        knownWorker(3000 + n, 40 + n, QStringLiteral("700000000%1").arg(n));
        Staged record{90 + n, QStringLiteral("04000")};
        record.taxId = QStringLiteral("700000000%1").arg(n);
        // The name is written to the transfer row, so an apostrophe that was not quoted or bound
        // properly would break that insert.
        record.name = QStringLiteral("O'Brien Anna");
        stage(record);
        // Empties the trace table right before the takeover, so it holds the lines of this pass
        // alone.
        instanceSql(QStringLiteral("DELETE FROM zrk_tarolt"));
        ASSERT_TRUE(takeOver(90 + n).taken);
        const QString key = QString::number(3000 + n);
        const QStringList expected{
            QStringLiteral("Atvesz ## 02/1    0  Update adok_kapok set tulajdonsagok..."),
            QStringLiteral("Atvesz ## 03/0    0   db  :  1#  0 :  új;   >0  :  van már"),
            QStringLiteral("Atvesz ## 04/0    0   xbid  :  ") + key + QStringLiteral("#  szemely : 42#."),
            QStringLiteral("Atvesz ## 05/1    0 A Lumivarban:  Update adok_kapok set szemely ..."),
            QStringLiteral("Atvesz ## 06/0    0 xmfdb :0#."),
            QStringLiteral("Atvesz ## 06/1    0 select count(*) db from  zrk_utalas  ..."),
            QStringLiteral("Atvesz ## 06/2    0 select count(*) db from  zrk_utalas  ...  xutaldb := 0#."),
            QStringLiteral("Utalasfelvesz ## 01/1    ") + key +
                QStringLiteral("  delete from zrk_utalas where szem_id ..."),
            QStringLiteral("Utalasfelvesz ## 01/2    ") + key +
                QStringLiteral("  delete from zrk_utalas where szem_id ..."),
            QStringLiteral("Utalasfelvesz ## 02/1    ") + key +
                QStringLiteral("  insert into zrk_utalas ..."),
            QStringLiteral("Utalasfelvesz ## 02/2    ") + key +
                QStringLiteral("  insert into zrk_utalas ..."),
            QStringLiteral("Atvesz ## 02/2    0"),
            QStringLiteral("Atvesz ## 05/2    0 A Lumivarban:  Update adok_kapok set szemely ..."),
        };
        EXPECT_EQ(column(QStringLiteral("SELECT a FROM zrk_tarolt ORDER BY sor")),
                  on ? expected : QStringList{});
    }
}

// These need neither database nor settings, so they run without the fixture.
TEST(TakeoverTexts, TaxCreditFlagsAndTheTracesCut)
{
    // Requests 1 and 3 have flags of their own. The other digits, an empty request and text that
    // is no number fall back to N.
    const std::pair<const char*, const char*> flags[] = {{"1", "I"}, {"3", "T"}, {"0", "N"},
                                                         {"2", "N"}, {"", "N"},  {"x", "N"}};
    for (const auto& [request, flag] : flags)
        EXPECT_EQ(student::TaxCreditFlag(QString::fromLatin1(request)), QString::fromLatin1(flag)) << request;
    student::TakeoverTrace trace(true);
    // A line of 300 characters is stored as its first 250. Reading it with value(0) gives an empty
    // text if no line was kept, so the check fails instead of reading past the end.
    trace.step(QString(300, QLatin1Char('x')));
    EXPECT_EQ(trace.lines().value(0).size(), 250);
    // A trace that is switched off accepts steps but keeps no lines, so callers need not test the
    // switch themselves.
    student::TakeoverTrace off(false);
    off.step(QStringLiteral("Atvesz ## 01/1    "));
    EXPECT_TRUE(off.lines().isEmpty());
}

} // namespace
