/*
 * Calls the core procedures, directly or through the data module, and checks what they return and
 * write. The tests cover id drawing by two clients, raising the id sequence, name parts, the
 * month-close alarm list, the count of mandatory pay elements, the run log and the database size.
 * Each test first writes the rows or settings that its procedure reads, since the results depend
 * on them.
 */
#include "core/procedures/CoreProcedures.h"
#include "core/procedures/PersonNames.h"
#include "core/session/DataModule.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "tests/support/SessionFixture.h"

#include <QSet>

#include <gtest/gtest.h>

#include <thread>

using namespace platform;

namespace {

class Procedures : public testsupport::SessionFixture {};

TEST_F(Procedures, IdSequenceNeverRepeatsWithTwoClientsDrawingAtOnce)
{
    constexpr int perClient = 200;
    QList<int> first;
    QList<int> second;
    const QString cs = instance->connectionString();
    // Each thread opens its own connection, because a Qt database connection may be used only in
    // the thread that created it. The procedures are attached before the connection is opened and
    // used.
    auto draw = [this, cs](QList<int>& out) {
        Connection c(cs);
        c.setProcedures(&procedures);
        c.open();
        StoredProc p(c, QStringLiteral("ZRK_ID_SEQ_INC;1"));
        p.addParameter(QStringLiteral("@idseq_val"), ParamType::Integer, ParamDirection::InputOutput);
        for (int i = 0; i < perClient; ++i) {
            // The parameter goes in and comes out: each call overwrites it with the drawn id, so
            // it is set back to 1 every round.
            p.param(1).setValue(1);
            p.execProc();
            out << p.param(1).asInt();
        }
    };
    // Each thread fills its own list, so no lock is needed, and the lists are read after both
    // joins.
    std::thread a(draw, std::ref(first));
    std::thread b(draw, std::ref(second));
    a.join();
    b.join();
    QSet<int> all;
    for (int id : first + second)
        all.insert(id);
    // A set drops duplicates, so a single id drawn twice would make it smaller than 400.
    EXPECT_EQ(all.size(), 2 * perClient);
    EXPECT_GT(*std::min_element(all.begin(), all.end()), 10000); // the seeded start
    // The data module draws from the same sequence, so its next id follows the highest one drawn
    // by the threads.
    EXPECT_EQ(dm().NextId(), *std::max_element(all.begin(), all.end()) + 1);
}

TEST_F(Procedures, IdRakRaisesTheSequenceAboveEveryId)
{
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (50000, 'K', 1, 'Központ')"));
    dm().ExecIdRak();
    EXPECT_EQ(dm().NextId(), 50001);
    dm().ExecIdRak(); // never lowers it
    // 50001 was drawn but never stored, so the highest stored id is still 50000. Setting the
    // sequence from the tables alone would hand out 50001 again.
    EXPECT_EQ(dm().NextId(), 50002);
}

TEST_F(Procedures, NamePartsComeFromSplitColumnsOrTheFullName)
{
    // nev has its split columns filled and lnev has none, so the two ways of finding a part are
    // covered by one row.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, nev_vez, nev_ker1, nev_ker2, lnev) "
                       "VALUES (1, 101, 'Kiss Anna Mária', 'Kiss', 'Anna', 'Mária', 'Nagy  Anna  Rózsa')"));
    EXPECT_EQ(dm().PersonNamePart(1, QStringLiteral("N"), QStringLiteral("V")), QStringLiteral("Kiss"));
    EXPECT_EQ(dm().PersonNamePart(1, QStringLiteral("N"), QStringLiteral("K")), QStringLiteral("Anna Mária"));
    EXPECT_EQ(dm().PersonNamePart(1, QStringLiteral("N"), QStringLiteral("K2")), QStringLiteral("Mária"));
    // Without split columns the last word is the given name and the words before it the family
    // name; the double blanks shrink to one.
    EXPECT_EQ(dm().PersonNamePart(1, QStringLiteral("L"), QStringLiteral("V")), QStringLiteral("Nagy Anna"));
    EXPECT_EQ(dm().PersonNamePart(1, QStringLiteral("L"), QStringLiteral("K")), QStringLiteral("Rózsa"));
    EXPECT_EQ(dm().PersonNamePart(99, QStringLiteral("N"), QStringLiteral("V")), QString());
}

// The reader that a whole return asks reads each person's row once and must answer as the procedure.
TEST_F(Procedures, NamePartReaderAnswersAsTheProcedureForPersonsInTurn)
{
    // The three persons mix filled, empty and NULL split columns with surplus blanks and a
    // one-word name, the places where two implementations could part ways.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, nev_vez, nev_ker1, nev_ker2, lnev, "
                       "lnev_vez, lnev_ker1, "
                       "anev, anev_vez, anev_ker1, anev_ker2) VALUES "
                       "(1, 101, 'Kiss Anna Mária', 'Kiss', 'Anna', 'Mária', 'Nagy  Anna  Rózsa', '', '', "
                       "'Tóth Éva', NULL, NULL, NULL), "
                       "(2, 102, '  Szentgyörgyváry-Hollósné   Brünhilda  ', NULL, NULL, NULL, 'Brünhilda', "
                       "'Őrhegyi-Kovácsházy', 'Árvácska', 'Fekete Zsófia Ilona', 'Fekete', '', 'Ilona'), "
                       "(3, 103, 'Egyszavas', '', '', 'Második', NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));
    database::PersonNamePartReader reader(dm().adoPeldany);
    // The order repeats a person, returns to earlier ones and puts unknown 99 before 2, so a
    // reader that kept the wrong row would be caught.
    for (int person : {1, 2, 2, 1, 3, 99, 2}) {
        // A lower-case or unknown code must also give the same answer from both.
        for (const char* which : {"N", "L", "A", "n", "X"}) {
            for (const char* part : {"V", "K", "K1", "K2", "k1", "Z"}) {
                const QString w = QString::fromLatin1(which);
                const QString p = QString::fromLatin1(part);
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(person).arg(w, p).toStdString());
                EXPECT_EQ(reader.part(person, w, p), dm().PersonNamePart(person, w, p));
            }
        }
    }
    // Fixed values as well, because the comparison above would pass if both sides were wrong in
    // the same way. Here the split column wins over the full name; in the next check the last word
    // of the padded name is taken.
    EXPECT_EQ(reader.part(2, QStringLiteral("L"), QStringLiteral("V")), QStringLiteral("Őrhegyi-Kovácsházy"));
    EXPECT_EQ(reader.part(2, QStringLiteral("N"), QStringLiteral("K")), QStringLiteral("Brünhilda"));
}

TEST_F(Procedures, MonthCloseAlarmListsOpenItemsOfEarlierMonths)
{
    dm().StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("C"), QStringLiteral("2024"), 4);
    dm().StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("C"), QStringLiteral("3"), 2);
    instanceSql(QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev) VALUES (1, 101, 'Kiss Anna')"));
    // The current month is 2024.03. Items 1 and 2 are open in February and make one row together;
    // item 3 belongs to the current month, and item 4 has a non-zero fokifsz and is not open.
    instanceSql(QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, fokifsz) VALUES "
                               "(1, 1, 100, 2024, 2, 'A', 0), (2, 1, 101, 2024, 2, 'A', 0), "
                               "(3, 1, 100, 2024, 3, 'A', 0), (4, 1, 100, 2024, 1, 'A', 5)"));
    EXPECT_EQ(dm().MonthCloseAlarmCount(), 1);
    // The list id is the negative of year * 100 + month, so 2024.03 gives -202403. ssz > 0 leaves
    // out the header row, which the count of 2 below includes.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = -202403 AND ssz > 0")),
              1);
    EXPECT_EQ(dm().MonthCloseAlarmCount(), 1); // a second run replaces its rows
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = -202403")), 2);
}

// Every row of the alarm list: one per person and earlier month with open items, numbered in the order
// of person number, year and month, under the header row; the rows of other lists stay.
TEST_F(Procedures, MonthCloseAlarmWritesOneRowPerPersonAndOpenMonthInOrder)
{
    dm().StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("C"), QStringLiteral("2024"), 4);
    dm().StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("C"), QStringLiteral("3"), 2);
    // szem_id and szemely run in different orders here, so sorting by the wrong one would put
    // person 1 ahead of person 2.
    instanceSql(QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev) VALUES "
                               "(1, 102, 'Kiss Anna'), (2, 101, 'Álmos Béla'), (3, 103, 'Nagy Éva')"));
    // Person 1 has one open item in 2023.12 and two in 2024.02, person 2 has one in 2024.01, and
    // person 3 has none because fokifsz is 7. That makes the three rows counted below.
    instanceSql(QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, fokifsz) VALUES "
                               "(1, 1, 100, 2024, 2, 'A', 0), (2, 1, 101, 2024, 2, 'A', 0), "
                               "(3, 1, 100, 2023, 12, 'A', 0), (4, 1, 100, 2024, 1, 'A', 5), "
                               "(5, 1, 100, 2024, 3, 'A', 0), (6, 2, 100, 2024, 1, 'A', 0), "
                               "(7, 3, 100, 2024, 2, 'A', 7)"));
    // The first row stands for an earlier run of the same month and must be replaced; the second
    // belongs to another month and must survive.
    instanceSql(QStringLiteral("INSERT INTO zrk_wlist (id, ssz, ch0) VALUES (-202403, 9, 'earlier run'), "
                               "(-202402, 1, 'another list')"));

    EXPECT_EQ(dm().MonthCloseAlarmCount(), 3);

    Query rows(dm().adoPeldany,
               QStringLiteral("SELECT ssz, szem_id, szemely, nev, n0, ch0, ch1 FROM zrk_wlist "
                              "WHERE id = -202403 ORDER BY ssz"));
    rows.open();
    QStringList got;
    for (rows.first(); !rows.eof(); rows.next()) {
        got << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                   .arg(rows.field(0).asInt())
                   .arg(rows.field(1).asInt())
                   .arg(rows.field(2).asInt())
                   .arg(rows.field(3).asString())
                   .arg(rows.field(4).asInt64())
                   .arg(rows.field(5).asString(), rows.field(6).asString());
    }
    // The header row has no person, so those columns read as 0 or empty, and n0 repeats the list
    // id.
    const QStringList expected{
        QStringLiteral("0|0|0||-202403|Zárás után nyitva maradt tételek|"),
        QStringLiteral("1|2|101|Álmos Béla|0|2024.01|1 nyitott tétel"),
        QStringLiteral("2|1|102|Kiss Anna|0|2023.12|1 nyitott tétel"),
        QStringLiteral("3|1|102|Kiss Anna|0|2024.02|2 nyitott tétel"),
    };
    EXPECT_EQ(got, expected);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = -202402")), 1);
}

TEST_F(Procedures, MandatoryPayElementsCountsRolesWithoutAnElement)
{
    // Without any settings, all four roles count as missing.
    EXPECT_EQ(dm().MandatoryPayElementCount(), 4);
    instanceSql(QStringLiteral("INSERT INTO zrk_jt (jogcim, nev) VALUES (300, 'Nyugdíjjárulék')"));
    // This role points at element 300, which exists, so it leaves the count. The next one points
    // at 301, which is not in zrk_jt, and stays in it: 4 - 1 = 3.
    dm().StoreSetting(QStringLiteral("PWNYB8LE"), QStringLiteral("C"), QStringLiteral("300"), 4);
    dm().StoreSetting(QStringLiteral("PWEULE"), QStringLiteral("C"), QStringLiteral("301"),
                      4); // no such element
    EXPECT_EQ(dm().MandatoryPayElementCount(), 3);
}

TEST_F(Procedures, RunLogAndDatabaseSize)
{
    StoredProc log(dm().adoPeldany, QStringLiteral("ZRK_naplo_monitor;1"));
    // Parameters are declared before they are set, and are then addressed by position from 1.
    log.declareParameters();
    log.param(1).setValue(QStringLiteral("HV"));
    log.param(2).setValue(QStringLiteral("2024.3 -- >> 2024.4"));
    log.param(3).setValue(QStringLiteral("sa"));
    log.execProc();
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_naplo WHERE xt = 'HV' AND cru = 'sa'")),
              1);

    StoredProc size(dm().adoPeldany, QStringLiteral("ZRK_bf__dbmeret;1"));
    size.declareParameters();
    size.param(1).setValue(instance->name());
    size.execProc();
    bool ok = false;
    const double mb = size.param(2).asString().toDouble(&ok);
    EXPECT_TRUE(ok) << size.param(2).asString().toStdString();
    EXPECT_GT(mb, 0.0);
}

} // namespace
