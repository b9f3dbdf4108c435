/*
 * Tests the rebuilding of a closed month's posting items without a window. The fixture replaces
 * the list of closed months; the tests then ask Reposting for its periods, count the templates of
 * a month and run the rebuild. What counts afterwards is which rows of zrk_pftet are gone, new or
 * untouched. The payroll data of the base fixture yields eleven items for February 2024, the
 * figure the checks rely on.
 */
#include "posting/reposting/Reposting.h"
#include "platform/data/DbError.h"
#include "platform/data/StoredProc.h"
#include "tests/posting/PostingFixture.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

class RepostingTest : public testsupport::PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        instanceSql(QStringLiteral("DELETE FROM zrk_pszak"));
        // Of these five rows three periods remain: January 2024 is there twice under different
        // azonosito values and must be listed once, and March is not closed. February 2023 has no
        // closing day.
        instanceSql(QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho, lezarva, lezarva_d) VALUES "
                                   "(0, 2023, 2, 'I', NULL), (0, 2024, 1, 'I', '2024-02-03'), "
                                   "(1, 2024, 1, 'I', '2024-02-03'), (0, 2024, 2, 'I', '2024-03-05'), "
                                   "(0, 2024, 3, 'N', NULL)"));
    }
    posting::Reposting reposting() { return posting::Reposting(dm().adoPeldany); }
};

} // namespace

// The closed months newest first, each once, with the month's last day and the day of its closing
// (none for a month closed before it was kept).
TEST_F(RepostingTest, ListsTheClosedMonthsNewestFirst)
{
    const QList<posting::Reposting::Period> periods = reposting().periods();
    ASSERT_EQ(periods.size(), 3);
    EXPECT_EQ(periods.at(0).text, QStringLiteral("2024.02"));
    // The last day is worked out from year and month: the 29th in 2024, the 28th in 2023.
    EXPECT_EQ(periods.at(0).date, QDate(2024, 2, 29));
    EXPECT_EQ(periods.at(0).closed, QDate(2024, 3, 5));
    EXPECT_EQ(periods.at(1).date, QDate(2024, 1, 31));
    EXPECT_EQ(periods.at(2).date, QDate(2023, 2, 28));
    EXPECT_FALSE(periods.at(2).closed.isValid());
}

// Re-posting replaces the month's items and leaves other months' alone; the templates are counted for
// the warning and kept.
TEST_F(RepostingTest, RebuildsTheItemsOfTheMonthOnly)
{
    // The two old items carry texts of their own, so each can be traced after the rebuild.
    instanceSql(QStringLiteral("INSERT INTO zrk_pftet (id, szem_id, ev, ho, telj, szoveg, tartozik) VALUES "
                               "(1, 1, 2024, 2, '2024-02-29', 'régi tétel', 5), "
                               "(2, 1, 2024, 1, '2024-01-31', 'januári tétel', 7)"));
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_pfelo (id, szem_id, ev, ho, kod, tipus) VALUES (1, 1, 2024, 2, 1, 'I')"));
    EXPECT_EQ(reposting().templateCount(february), 1);
    EXPECT_EQ(reposting().templateCount(QDate(2024, 1, 31)), 0);
    reposting().run(february);
    // Had the old item been kept beside the new ones, there would be 12.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pftet WHERE telj = '2024-02-29'")), 11);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pftet WHERE szoveg = 'régi tétel'")), 0);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pftet WHERE szoveg = 'januári tétel'")),
              1);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pfelo")), 1);
    const QList<posting::Reposting::Item> items = reposting().items(february);
    ASSERT_EQ(items.size(), 11);
    EXPECT_EQ(items.first().debit, QStringLiteral("541"));
    EXPECT_EQ(items.first().amount, QStringLiteral("10000"));
}

// A rebuild that fails leaves the month's old items in place.
TEST_F(RepostingTest, AFailingRebuildLeavesTheOldItems)
{
    instanceSql(QStringLiteral("INSERT INTO zrk_pftet (id, szem_id, ev, ho, telj, szoveg, tartozik) VALUES "
                               "(1, 1, 2024, 2, '2024-02-29', 'régi tétel', 5)"));
    // The text "sok" where a number is needed makes the database calculation fail.
    instanceSql(QStringLiteral("UPDATE zrk_puy SET kod = 'sok' WHERE nev = 'PWBR2024_SZOCHO'"));
    // The error reaches the caller as an exception, so a caller has to be ready to catch it.
    EXPECT_THROW(reposting().run(february), platform::DbError);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pftet WHERE szoveg = 'régi tétel'")), 1);
    // Exactly one row in the whole table: the old item is back or was never removed, and nothing
    // of the broken rebuild is left.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pftet")), 1);
}
