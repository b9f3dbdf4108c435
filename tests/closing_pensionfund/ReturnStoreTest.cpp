/*
 * Runs ReturnStore against a test database and checks what it writes by reading it back, through
 * the store or with plain SQL. Most tests start from collectMarch(), which inserts a head row and
 * then collects the members' lines and totals into it; later steps edit a member, save the summary
 * or mark the return as sent. Other tests cover the hand-off row, the employer settings, the month
 * list and fund codes with leading zeros. The persons, funds and settings they count on come from
 * PensionFixture, so a change there can shift the expected numbers.
 */
#include "closing/pensionfund/ReturnStore.h"
#include "tests/closing_pensionfund/PensionFixture.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace pensionfund;

class ReturnStoreTest : public testsupport::PensionFixture {
protected:
    // Gives a new ReturnStore on the same connection at each call, so a value read back cannot
    // come from the memory of the object that wrote it.
    ReturnStore store() { return ReturnStore(dm().adoPeldany); }

    void collectMarch()
    {
        // The head row goes in first, so that the collection finds a row to put its totals in.
        store().insertHead(fund, march, QDate(2024, 4, 5), QStringLiteral("Kiss Péter"),
                           QStringLiteral("0612345678"));
        store().collect(fund, march);
    }
};

TEST_F(ReturnStoreTest, CollectionWritesOneLinePerMemberOfTheMonthAndTheHeadsTotals)
{
    collectMarch();
    store().collect(fund, march); // a second collection writes the lines anew

    const QList<MemberLine> lines = store().lines(fund, march);
    ASSERT_EQ(lines.size(), 2);
    // Kovács: the current membership (not the ended one), 1 % employer supplement.
    EXPECT_EQ(lines[0].nev, QStringLiteral("Kovács Éva"));
    EXPECT_EQ(lines[0].jalap, 300000);
    // The amounts follow from the base: 8 % of 300000 is 24000, 1 % is 3000, together 27000. Nagy
    // has 8 % of 180000 = 14400 and no supplement.
    EXPECT_EQ(lines[0].tagdij, 24000);
    EXPECT_EQ(lines[0].fkieg, 3000);
    EXPECT_EQ(lines[0].osszeg, 27000);
    EXPECT_EQ(lines[0].belep, QDate(2010, 1, 1));
    EXPECT_EQ(lines[0].kilep, QDate(9999, 12, 31));
    EXPECT_EQ(lines[0].jogcimkod, QStringLiteral("20"));
    // Nagy: joined in the month; the membership has no end.
    EXPECT_EQ(lines[1].nev, QStringLiteral("Nagy Béla"));
    EXPECT_EQ(lines[1].osszeg, 14400);
    EXPECT_FALSE(lines[1].kilep.isValid());

    const std::optional<ReturnHead> head = store().head(fund, march);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->idoszak, 202403);
    EXPECT_EQ(head->db, 2);
    EXPECT_EQ(head->jalap, 480000);
    EXPECT_EQ(head->tagdij, 38400);
    EXPECT_EQ(head->fkieg, 3000);
    // A percentage of the whole base: 3000 / 480000 * 100 = 0.625. It is below Kovács's 1 %
    // because Nagy's base counts too.
    EXPECT_DOUBLE_EQ(head->fkiegSz, 0.625);
    EXPECT_EQ(head->bevtip, QStringLiteral("T"));
    EXPECT_EQ(head->mainap, QStringLiteral("20240405"));
    EXPECT_EQ(head->f3, QStringLiteral("F3 file."));
    EXPECT_TRUE(head->feladva.isEmpty());
}

TEST_F(ReturnStoreTest, TwoHeadRowsAreNoReturnAndTheCollectionAddsNoThird)
{
    store().insertHead(fund, march, QDate(2024, 4, 5), {}, {});
    store().insertHead(fund, march, QDate(2024, 4, 6), {}, {});
    EXPECT_EQ(store().headCount(fund, march), 2);
    EXPECT_FALSE(store().head(fund, march));
    store().collect(fund, march);
    EXPECT_EQ(store().headCount(fund, march), 2);
    // The 2 in the condition is the number of members, the expected 2 the number of head rows: the
    // collection updates both rows.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_ptar2 WHERE db = 2")), 2);
}

TEST_F(ReturnStoreTest, SavingAMemberRecomputesItsTotalAndTheHeadsFourTotals)
{
    collectMarch();
    MemberLine line = store().lines(fund, march).at(1);
    line.mkieg = 500;
    line.teJalap = 100000;
    line.teTagdij = 8000;
    line.teFkieg = 100;
    line.teMkieg = 50;
    line.mkiegSz = 0.3456;
    store().saveMember(fund, march, line);

    const MemberLine saved = store().lines(fund, march).at(1);
    // The line was passed in with its old total of 14400; the store adds the parts up itself and
    // gets 23050. The bases, jalap and teJalap, are not part of it.
    EXPECT_EQ(saved.osszeg, 14400 + 1800 * 0 + 500 + 8000 + 100 + 50);
    EXPECT_DOUBLE_EQ(saved.mkiegSz, 0.346);
    const std::optional<ReturnHead> head = store().head(fund, march);
    ASSERT_TRUE(head);
    // Each head total joins the plain field with its te counterpart over both lines.
    EXPECT_EQ(head->jalap, 480000 + 100000);
    EXPECT_EQ(head->tagdij, 38400 + 8000);
    EXPECT_EQ(head->fkieg, 3000 + 100);
    EXPECT_EQ(head->mkieg, 500 + 50);
}

TEST_F(ReturnStoreTest, TheSummaryIsStoredAndTheSentMarkSetOnlyByMarkSent)
{
    collectMarch();
    ReturnHead head = *store().head(fund, march);
    head.kespot = 120;
    // 38400 + 3000 + 120, worked out by the test. The store has to give it back as it was passed
    // in.
    head.befiz = 41520;
    head.vissza1 = 7;
    head.r3 = 3;
    head.bevtip = QStringLiteral("P");
    head.f3 = QStringLiteral("harmadik.txt");
    store().saveSummary(fund, march, head);
    ReturnHead saved = *store().head(fund, march);
    EXPECT_EQ(saved.kespot, 120);
    EXPECT_EQ(saved.befiz, 41520);
    EXPECT_EQ(saved.vissza1, 7);
    EXPECT_EQ(saved.r3, 3);
    EXPECT_EQ(saved.bevtip, QStringLiteral("P"));
    EXPECT_EQ(saved.f3, QStringLiteral("harmadik.txt"));
    EXPECT_TRUE(saved.feladva.isEmpty());
    store().markSent(fund, march);
    EXPECT_EQ(store().head(fund, march)->feladva, QStringLiteral("I"));
}

TEST_F(ReturnStoreTest, TheHandOffRowCarriesYearMonthWithLeadingZeroFundAndDate)
{
    const Period january{2006, 1};
    EXPECT_EQ(january.key(), 200601);
    store().storeHandOff(77, {january, fund, QDate(2006, 2, 3)});
    // The month is kept as two characters, so January reads "01" and not "1".
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT ch1 FROM zrk_wlist WHERE id = 77")).toString(),
              QStringLiteral("01"));
    const std::optional<HandOff> back = store().handOff(77);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->period.key(), 200601);
    EXPECT_EQ(back->fund, fund);
    EXPECT_EQ(back->supplyDate, QDate(2006, 2, 3));
}

TEST_F(ReturnStoreTest, AMissingSettingLeavesEveryEmployerValueEmpty)
{
    EXPECT_EQ(store().employer().name, QStringLiteral("Minta Kft."));
    // Removing a single setting row is enough to empty the name, the tax number and the phone
    // alike: the employer's data come whole or not at all.
    instanceSql(QStringLiteral("DELETE FROM zrk_puy WHERE nev = 'PWNYTHAT'"));
    const EmployerData e = store().employer();
    EXPECT_TRUE(e.name.isEmpty());
    EXPECT_TRUE(e.taxNumber.isEmpty());
    EXPECT_TRUE(e.contactPhone.isEmpty());
}

TEST_F(ReturnStoreTest, ThePeriodListRunsToTheCurrentMonthOfTheGeneralCalendar)
{
    instanceSql(QStringLiteral("DELETE FROM zrk_pszak"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho, honev) VALUES (0, 2024, 2, 'február'), "
                       "(0, 2024, 3, 'március'), (0, 2024, 4, 'április'), (1, 2024, 1, 'január')"));
    // February and March remain. April lies after the period asked for, and January belongs to
    // azonosito 1, not 0.
    const QList<CalendarMonth> months = store().months(march);
    ASSERT_EQ(months.size(), 2);
    EXPECT_EQ(months.last().text(), QStringLiteral("2024  3 március"));
    EXPECT_EQ(store().funds().size(), 2);
    EXPECT_EQ(store().fund(QStringLiteral("12"))->account, QStringLiteral("123456789"));
}

} // namespace

namespace {

class LeadingZeroFund : public testsupport::PensionFixture {};

TEST_F(LeadingZeroFund, AFundCodeWithLeadingZerosKeepsItsFormInTheReturn)
{
    instanceSql(
        QStringLiteral("INSERT INTO zrk_ptar (penztar, nev, szla) VALUES ('0021', 'Nullás Pénztár', '1')"));
    // Puts person 2, Nagy, into the new fund. A code turned into a number on the way would become
    // 21 and no longer match '0021', leaving the return without lines.
    addMembership(20, 2, QStringLiteral("0021"), 1, QDate(2020, 1, 1), QDate(9999, 12, 31));
    const pensionfund::ReturnStore store(dm().adoPeldany);
    store.insertHead(QStringLiteral("0021"), march, QDate(2024, 4, 5), {}, {});
    store.collect(QStringLiteral("0021"), march);
    const QList<pensionfund::MemberLine> lines = store.lines(QStringLiteral("0021"), march);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first().nev, QStringLiteral("Nagy Béla"));
    EXPECT_EQ(store.head(QStringLiteral("0021"), march)->db, 1);
}

} // namespace
