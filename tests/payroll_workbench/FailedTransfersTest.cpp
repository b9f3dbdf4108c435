/*
 * Checks how marking a bank transfer item as failed toggles its mark and writes rows to a second,
 * outside database. The fixture seeds one closed transfer item and creates a scratch outside
 * database with the target table, and the tests then call mark() on fresh FailedTransfers objects.
 * Results are read back from both sides: the outside table for the copied values, the item's mf
 * column for the mark. The last test needs no database and checks the state and flag rules alone.
 */
#include "payroll/workbench/FailedTransfers.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "tests/payroll_workbench/WorkbenchFixture.h"

#include <gtest/gtest.h>

using payroll::FailedTransfers;

namespace {

class FailedTransfersTest : public testsupport::WorkbenchFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the instance database used by instanceSql and
        // addItem comes from it.
        WorkbenchFixture::SetUp();
        outsideDb = std::make_unique<testsupport::ScratchDatabase>(QStringLiteral("zk"));
        outside.setConnectionString(outsideDb->connectionString());
        outside.open();
        outside.execute(
            QStringLiteral("CREATE TABLE adok_kapok_fnvb (id INTEGER, tulajdonsagok VARCHAR(32), ev INTEGER, "
                           "ho INTEGER, fokifsz INTEGER, szemely INTEGER, adoazon VARCHAR(10), "
                           "osszeg NUMERIC(15, 2), jogc_id INTEGER, crd0 TIMESTAMP)"));
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET adosz = '8123456789' WHERE szem_id = 1"));
        addItem(950, QStringLiteral("404480"), QStringLiteral("A"), person, 4);
        // instanceCount serves here to read an id, not a count. This works because a single item
        // with jogcim 950 exists at this point; tests that add another must filter further.
        transfer = instanceCount(QStringLiteral("SELECT id FROM zrk_jogc WHERE jogcim = 950"));
    }
    void TearDown() override
    {
        // The connection is closed before its scratch database is dropped, and the base fixture
        // goes last, mirroring SetUp in reverse.
        outside.close();
        outsideDb.reset();
        WorkbenchFixture::TearDown();
    }
    // Builds a new object per call, so consecutive marks in a test share no object state and the
    // second must find the first one's result in the database. The lambda draws ids from the data
    // module of the fixture.
    FailedTransfers marks()
    {
        return FailedTransfers(dm().adoPeldany, QStringLiteral("7"), [this] { return dm().NextId(); });
    }
    int outsideRows()
    {
        platform::Query q(outside, QStringLiteral("SELECT COUNT(*) FROM adok_kapok_fnvb"));
        q.open();
        return q.field(0).asInt();
    }

    // Declared before the connection, so that the connection is destroyed first even if TearDown
    // did not run.
    std::unique_ptr<testsupport::ScratchDatabase> outsideDb;
    platform::Connection outside;
    int transfer = 0;
};

TEST_F(FailedTransfersTest, AMarkingWritesTheOutsideRowAndAWithdrawalWritesNone)
{
    EXPECT_EQ(marks().mark(transfer, 950, 2, 404480, outside), QStringLiteral("A"));
    platform::Query q(outside,
                      QStringLiteral("SELECT tulajdonsagok, ev, ho, fokifsz, szemely, adoazon, osszeg, "
                                     "jogc_id FROM adok_kapok_fnvb"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    // The third argument of mark(), here 2, becomes two digits followed by 30 zeros, which fills
    // the 32 characters of tulajdonsagok.
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("02") + QString(30, QLatin1Char('0')));
    EXPECT_EQ(q.field(1).asInt(), year);
    EXPECT_EQ(q.field(2).asInt(), month);
    EXPECT_EQ(q.field(3).asInt(), 4);
    // The outside row carries 101 for the person, not the szem_id 1 that SetUp used in its UPDATE.
    EXPECT_EQ(q.field(4).asInt(), 101);
    EXPECT_EQ(q.field(5).asString(), QStringLiteral("8123456789"));
    EXPECT_EQ(q.field(6).asInt64(), 404480);
    EXPECT_EQ(q.field(7).asInt(), transfer);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT mf FROM zrk_jogc WHERE id = %1").arg(transfer)).toString(),
              QStringLiteral("A"));

    // The item is already at A, so the same call now withdraws the mark: the state becomes K and
    // the outside count stays at 1. Marking again from K adds a second row instead of changing the
    // first.
    EXPECT_EQ(marks().mark(transfer, 950, 0, 404480, outside), QStringLiteral("K"));
    EXPECT_EQ(outsideRows(), 1);
    EXPECT_EQ(marks().mark(transfer, 950, 1, 404480, outside), QStringLiteral("A"));
    EXPECT_EQ(outsideRows(), 2);
}

TEST_F(FailedTransfersTest, OnlyAClosedBankTransferItemIsMarked)
{
    addItem(100, QStringLiteral("1000"), QStringLiteral("A"), person, 4);
    addItem(950, QStringLiteral("1000"));
    const int wage = instanceCount(QStringLiteral("SELECT id FROM zrk_jogc WHERE jogcim = 100"));
    // Two items now have jogcim 950, so fokifsz = 0 is needed to pick the open one and not the one
    // closed with 4.
    const int open =
        instanceCount(QStringLiteral("SELECT id FROM zrk_jogc WHERE jogcim = 950 AND fokifsz = 0"));
    EXPECT_THROW(marks().mark(wage, 950, 1, 1000, outside), std::invalid_argument);
    EXPECT_THROW(marks().mark(open, 950, 1, 1000, outside), std::invalid_argument);
    // This item is the valid closed transfer; the 0 passed in place of 950 is enough for a
    // rejection.
    EXPECT_THROW(marks().mark(transfer, 0, 1, 1000, outside), std::invalid_argument);
    EXPECT_EQ(outsideRows(), 0);
    // The clerk reads what failed and what to do.
    try {
        // The same call had to throw above, so this block compares the text. The message has
        // accented letters, hence the conversion from UTF-8.
        marks().mark(open, 950, 1, 1000, outside);
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), payroll::FailedTransfers::notMarkableText());
    }
    EXPECT_TRUE(payroll::FailedTransfers::notMarkableText().startsWith(QStringLiteral("Meghiúsult utalás")));
}

TEST_F(FailedTransfersTest, AFailingOutsideWriteLeavesTheItemUnmarked)
{
    // Without its table the outside insert must fail. The item may not end up as A in the instance
    // database when the outside row was never written.
    outside.execute(QStringLiteral("DROP TABLE adok_kapok_fnvb"));
    EXPECT_THROW(marks().mark(transfer, 950, 1, 404480, outside), platform::DbError);
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT COALESCE(mf, '') FROM zrk_jogc WHERE id = %1").arg(transfer))
            .toString(),
        QString());
}

TEST(FailedTransferRulesTest, States)
{
    // An empty mark, K and C lead to A, while A and B lead to K. A new state has to be placed in
    // one of these two groups.
    EXPECT_EQ(FailedTransfers::nextState(QString()), QStringLiteral("A"));
    EXPECT_EQ(FailedTransfers::nextState(QStringLiteral("K")), QStringLiteral("A"));
    EXPECT_EQ(FailedTransfers::nextState(QStringLiteral("C")), QStringLiteral("A"));
    EXPECT_EQ(FailedTransfers::nextState(QStringLiteral("A")), QStringLiteral("K"));
    EXPECT_EQ(FailedTransfers::nextState(QStringLiteral("B")), QStringLiteral("K"));
    EXPECT_EQ(FailedTransfers::flags(3), QStringLiteral("03") + QString(30, QLatin1Char('0')));
    EXPECT_EQ(FailedTransfers::flags(3).size(), 32);
}

} // namespace
