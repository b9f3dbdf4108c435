// The "Tagság" page's rows on both engines: the kind "Nincs" stores nothing, a modify keeps the start
// it was not given, and a delete removes the one row even when the fund and kind repeat.
#include "personnel/presets/FundMemberships.h"

#include "../personnel_record/PersonRows.h"
#include "platform/data/DbError.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// Stores memberships for person 1 in zrk_ptag and checks what is listed, changed and removed.
// SetUp provides the person and two funds, membership() builds the record a test hands in, and
// memberships() makes the object under test. That object draws its row ids from a counter in the
// fixture, so rows get 700, 701 and so on in the order they are added. The tests rely on this and
// address rows by those numbers.
class FundMembershipsTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        personrows::insertPerson(dm().adoPeldany,
                                 {1, 101, QStringLiteral("Kovács Éva"), QStringLiteral("8123456789"),
                                  QStringLiteral("123456789"), QDate(9999, 12, 31)});
        instanceSql(
            QStringLiteral("INSERT INTO zrk_ptar (penztar, nev) VALUES ('12', 'Hajnal Önkéntes Pénztár'), "
                           "('3', 'Alfa Magánnyugdíjpénztár')"));
    }

    FundMemberships memberships()
    {
        // The id source works on the fixture's own counter, so numbering goes on when a test makes
        // several objects. The "7" passed here is what the tests find again in cru after an add
        // and in lmu after a modify.
        return FundMemberships(
            dm().adoPeldany, [this] { return nextId_++; }, QStringLiteral("7"));
    }

    FundMembership membership(const QString& fund, int kind, const QDate& from, const QDate& to)
    {
        FundMembership m;
        m.fund = fund;
        m.kind = kind;
        m.code = QStringLiteral("T-001");
        m.from = from;
        m.to = to;
        // Written with a decimal comma; list() gives the same number back with a point, as "1.5".
        m.percent = QStringLiteral("1,5");
        m.amount = QStringLiteral("2000");
        return m;
    }

    int nextId_ = 700;
};

TEST_F(FundMembershipsTest, AddsListsAndSkipsTheKindNone)
{
    FundMemberships m = memberships();
    // Kind 0 makes add() return false and draws no id. The next add therefore still gets 700, the
    // id the cru query below looks for.
    EXPECT_FALSE(m.add(1, membership(QStringLiteral("12"), 0, QDate(2024, 1, 1), QDate(9999, 12, 31))));
    EXPECT_TRUE(m.add(1, membership(QStringLiteral("12"), 2, QDate(2024, 1, 1), QDate(9999, 12, 31))));
    EXPECT_TRUE(m.add(1, membership(QStringLiteral("3"), 1, QDate(2020, 5, 1), QDate(9999, 12, 31))));
    const QList<FundMembership> rows = m.list(1);
    ASSERT_EQ(rows.size(), 2);
    // Ordered by kind: the private fund (1) before the voluntary one (2).
    EXPECT_EQ(rows[0].fundName, QStringLiteral("Alfa Magánnyugdíjpénztár"));
    EXPECT_EQ(rows[1].fund, QStringLiteral("12"));
    EXPECT_EQ(rows[1].percent, QStringLiteral("1.5"));
    EXPECT_EQ(rows[1].amount, QStringLiteral("2000"));
    EXPECT_EQ(rows[1].to, QDate(9999, 12, 31));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT cru FROM zrk_ptag WHERE id = 700")).toString(),
              QStringLiteral("7"));
    // The code is padded to eight characters: "12" with six blanks, "3" with seven. "12" before
    // "3" is neither number order nor name order. fundOfItem() gets the bare code back from such a
    // line.
    EXPECT_EQ(m.fundItems(), (QStringList{QStringLiteral("12      Hajnal Önkéntes Pénztár"),
                                          QStringLiteral("3       Alfa Magánnyugdíjpénztár")}));
    EXPECT_EQ(FundMemberships::fundOfItem(QStringLiteral("12      Hajnal Önkéntes Pénztár")),
              QStringLiteral("12"));
}

TEST_F(FundMembershipsTest, ModifyKeepsAnUntouchedStartAndDeleteRemovesOneRow)
{
    FundMemberships m = memberships();
    // A left and a new membership of the same fund and kind.
    m.add(1, membership(QStringLiteral("12"), 2, QDate(2019, 1, 1), QDate(2021, 12, 31)));
    m.add(1, membership(QStringLiteral("12"), 2, QDate(2023, 1, 1), QDate(9999, 12, 31)));
    // The record comes from list(), so it carries id 701 and its stored start; modify() finds the
    // row by that and the fields left alone go back unchanged.
    FundMembership changed = m.list(1).at(1);
    changed.percent = QStringLiteral("2");
    m.modify(1, changed);
    EXPECT_EQ(m.list(1).at(1).percent, QStringLiteral("2"));
    EXPECT_EQ(m.list(1).at(1).from, QDate(2023, 1, 1));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT lmu FROM zrk_ptag WHERE id = 701")).toString(),
              QStringLiteral("7"));

    changed.from = QDate(2023, 2, 1);
    m.modify(1, changed);
    EXPECT_EQ(m.list(1).at(1).from, QDate(2023, 2, 1));

    // Both rows share fund and kind, so the id has to decide: 701 goes and the ended membership
    // 700 stays.
    m.remove(1, 701);
    const QList<FundMembership> rows = m.list(1);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].id, 700);
}

} // namespace

// The embedded engine stored "abc" as 0 and "1,500,000" as 1.5, the server refused them in its own
// words: both now refuse alike, naming the field, and store nothing.
TEST_F(FundMembershipsTest, ANumberThatCannotBeReadIsRefusedOnBothEngines)
{
    struct Case {
        const char* percent;
        const char* amount;
        const char* refusal;
    };
    // One value per case is bad. The first four have a readable percent, so the amount must be
    // named; the last has a valid amount of 0, so the refusal must come from the percent.
    const Case cases[] = {
        {"1,5", "abc", "A(z) „Összeg” mezőbe csak szám írható, de ez áll benne: „abc”."},
        {"1,5", "1,500,000", "A(z) „Összeg” mezőbe csak szám írható, de ez áll benne: „1,500,000”."},
        {"1,5", "1e18", "A(z) „Összeg” mezőbe csak szám írható, de ez áll benne: „1e18”."},
        {"1,5", "99999999999999", "A(z) „Összeg” mezőbe írt szám túl nagy: „99999999999999”."},
        {"1000000", "0", "A(z) „Százalék” mezőbe írt szám túl nagy: „1000000”."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        FundMembership m = membership(QStringLiteral("12"), 2, QDate(2024, 1, 1), QDate(9999, 12, 31));
        m.percent = QString::fromUtf8(c.percent);
        m.amount = QString::fromUtf8(c.amount);
        try {
            memberships().add(1, m);
            // Reached when add() returns without throwing, which would mean the value was
            // accepted.
            ADD_FAILURE() << "stored";
        } catch (const platform::DbError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.refusal));
        }
        // Runs after a refusal and after a wrong success alike. As no case may leave a row, the
        // table needs no clearing between them.
        EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_ptag")), 0);
    }
}
