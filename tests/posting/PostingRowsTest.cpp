/*
 * Posts five items straight into the instance database and reads them back through PostingRows,
 * first as the list of periods, then as the rows of one period in several groupings and orders.
 * Four of the items belong to February 2024 and one to January, so each test also shows that the
 * months are kept apart. The expected lists are literal and depend on the amounts and padded names
 * inserted in the fixture.
 */
#include "posting/run/PostingRows.h"
#include "posting/run/PostingFiles.h"
#include "tests/posting/PostingFixture.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using posting::Grouping;
using posting::Order;

namespace {

class PostingRowsTest : public testsupport::PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        // The ids run against the alphabet (Zsoldos, Ábel, Kiss), so the stored order and the name
        // order give different lists. Item 3 has zero amounts and the only account 549; if it
        // slipped through, it would show up as an extra row. Item 5 is January's, and its 700 must
        // stay out of February's total.
        instanceSql(QStringLiteral("INSERT INTO zrk_pftet (id, szem_id, ev, ho, telj, crd, bizonylat, "
                                   "szoveg, szla, eszla, tartozik, kovetel) "
                                   "VALUES (1, 3, 2024, 2, '2024-02-29', '2024-03-05 10:00:00', '202402', "
                                   "'Zsoldos Zsófia             100', "
                                   "'541', '471', 1000, 0), "
                                   "(2, 1, 2024, 2, '2024-02-29', '2024-03-05 10:00:00', '202402', 'Ábel "
                                   "Ádám                  100', "
                                   "'541', '471', 2000, 0), "
                                   "(3, 2, 2024, 2, '2024-02-29', '2024-03-05 10:00:00', '202402', 'Kiss "
                                   "Kata                    7', "
                                   "'549', '471', 0, 0), "
                                   "(4, 2, 2024, 2, '2024-02-29', '2024-03-05 10:00:00', '202402', 'Kiss "
                                   "Kata                  100', "
                                   "'541', '479', -512, 0), "
                                   "(5, 2, 2024, 1, '2024-01-31', '2024-02-05 09:00:00', '202401', 'Kiss "
                                   "Kata                  100', "
                                   "'541', '479', 700, 0)"));
    }
    posting::PostingRows rows() { return posting::PostingRows(dm().adoPeldany, false); }
    // Flattens each row to "name|debit|credit|amount" so that a whole list compares in one go.
    // Trimming drops only the outer blanks; the padding between name and wage element stays and
    // must match. Merged rows have no text of their own, hence their leading "|".
    QStringList texts(Grouping g, Order o, bool total)
    {
        QStringList result;
        for (const posting::PostingRow& r : rows().rows(february, g, o, total))
            result << (g == Grouping::ByElement ? r.element : r.text).trimmed() + QLatin1Char('|') +
                          r.debit() + QLatin1Char('|') + r.credit() + QLatin1Char('|') + r.amount;
        return result;
    }
};

} // namespace

TEST_F(PostingRowsTest, PeriodsComeNewestFirstWithTheirCreationDay)
{
    const QList<posting::PostingRows::Period> periods = rows().periods();
    // February's four items share one date and count as one period.
    ASSERT_EQ(periods.size(), 2);
    EXPECT_EQ(periods.at(0).date, february);
    EXPECT_EQ(periods.at(0).created, QStringLiteral("2024.03.05"));
    EXPECT_EQ(periods.at(1).date, QDate(2024, 1, 31));
}

// The orders and groupings of the period's items without zero amounts; the total row comes last in
// every order, a name beginning with "Zs" included.
TEST_F(PostingRowsTest, OrdersAndGroupingsKeepTheTotalLast)
{
    // The total is 1000 + 2000 - 512 = 2488. Merging adds the two 541/471 items to 3000. In
    // Hungarian order "összesen" would sort before "Zsoldos", so the name case fails if the total
    // is sorted along with the items.
    const struct {
        Grouping grouping;
        Order order;
        QStringList expected;
    } cases[] = {
        {Grouping::Itemised,
         Order::Original,
         {"Zsoldos Zsófia             100|541|471|1000", "Ábel Ádám                  100|541|471|2000",
          "Kiss Kata                  100|541|479|-512", "összesen :|||2488"}},
        {Grouping::Itemised,
         Order::Name,
         {"Ábel Ádám                  100|541|471|2000", "Kiss Kata                  100|541|479|-512",
          "Zsoldos Zsófia             100|541|471|1000", "összesen :|||2488"}},
        {Grouping::Merged, Order::Account, {"|541|471|3000", "|541|479|-512", "Összesen :|||2488"}},
        {Grouping::ByElement, Order::Element, {"100|541|471|3000", "100|541|479|-512", "Összesen :|||2488"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.grouping) * 10 + static_cast<int>(c.order));
        EXPECT_EQ(texts(c.grouping, c.order, true), c.expected);
        // Without the total the same rows must remain, so the expected list just loses its last
        // entry.
        EXPECT_EQ(texts(c.grouping, c.order, false), c.expected.mid(0, c.expected.size() - 1));
    }
}
