/*
 * Takes received lines of name and amount through their whole course: staging, completion and
 * processing into payroll items. Staging looks each person up by name and keeps the rows in
 * zrk_kalk_fogad1, where a row without a person waits for a personnel number. Processing refuses
 * to start while such a row remains, then writes to zrk_jogc and marks the rows so that a second
 * run adds nothing. The tests call these steps in that order and read the tables back to judge
 * them.
 */
#include "dbadmin/exchange/ReceivedItems.h"

#include "platform/clock/Clock.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

using exchange::ReceivedItems;

namespace {

class ReceivedItemsTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        // The base class goes first because the inserts below need its instance database.
        SessionFixture::SetUp();
        // Two persons share the name Kiss Anna, with numbers 101 and 150, so the choice between
        // them can be tested. Nagy Béla has no aktkif; his items are expected with payment number
        // 1.
        instanceSql(QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, aktkif, szamfb) VALUES "
                                   "(1, 101, 'Kiss Anna', 3, 'I'), (2, 102, 'Nagy Béla', NULL, 'I'), "
                                   "(3, 150, 'Kiss Anna', 2, 'I')"));
        instanceSql(QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, kezeles) VALUES (310, 'Prémium', 40), "
                                   "(910, 'Utalás', 90), (920, 'Nem kezelt', 0)"));
    }
    // Each call makes a new object, so whatever one step hands to the next has to go through the
    // database. The ids of new rows come from the session's own counter.
    ReceivedItems received()
    {
        return ReceivedItems(dm().adoPeldany, QStringLiteral("7"), [this] { return dm().NextId(); });
    }
    // Gives each item as one text, ordered by person and element so that whole lists can be
    // compared. Numeric cells pass through an integer, which keeps decimals out of the text: 15000
    // and not 15000.00.
    QStringList items()
    {
        QStringList list;
        platform::Query q(
            dm().adoPeldany,
            QStringLiteral("SELECT szem_id, jogcim, osszeg, kifsz, kezeles, partner, ab, ev, honap, "
                           "fokifsz FROM zrk_jogc ORDER BY szem_id, jogcim"));
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            QStringList cells;
            for (int c = 0; c < q.fieldCount(); ++c)
                cells << (q.numericFields().at(c) ? QString::number(q.field(c).asInt64())
                                                  : q.field(c).asString());
            list << cells.join(QLatin1Char('|'));
        }
        return list;
    }
    // One line for a name held twice, one for a name held once, one for an unknown name and one
    // empty line.
    const QStringList lines{QStringLiteral("1;Kiss Anna;15000"), QStringLiteral("2;Nagy Béla;2500"),
                            QStringLiteral("3;Senki Sándor;700"), QStringLiteral("")};
};

TEST_F(ReceivedItemsTest, StagesEachLineWithTheHighestPersonnelNumberOfItsName)
{
    // The number that opens a line is not taken as the person: "1;Kiss Anna;15000" ends up with
    // person 3, number 150.
    const exchange::StagingResult result = received().stage(lines, 2024, 4, 310);
    EXPECT_EQ(result.staged, 4);
    EXPECT_EQ(result.waiting, 2); // the unknown name and the empty line
    QStringList rows;
    for (const exchange::StagedRow& row : received().rows(2024, 4))
        rows << QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(row.personId)
                    .arg(row.personNumber)
                    .arg(row.name)
                    .arg(row.element)
                    .arg(row.amount);
    // Rows still without a person come first and show 0 for both numbers. Later tests rely on this
    // order when they take the first row as the unknown one.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("0|0|Senki Sándor|310|700"), QStringLiteral("0|0||310|0"),
                                 QStringLiteral("2|102|Nagy Béla|310|2500"),
                                 QStringLiteral("3|150|Kiss Anna|310|15000")}));
    // 15000 + 2500 + 700 and 0 for the empty line.
    EXPECT_EQ(received().total(), 18200);

    // A second staging empties the table first.
    received().stage(lines, 2024, 4, 310);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kalk_fogad1")), 4);
}

TEST_F(ReceivedItemsTest, AnAmountThatIsNoNumberIsReportedWithItsLineAndChangesNothing)
{
    received().stage(lines, 2024, 4, 310);
    try {
        // The first line is good and the second is not. Had the staging emptied the table or kept
        // the good line, the total below would no longer be 18200.
        received().stage({QStringLiteral("1;Kiss Anna;100"), QStringLiteral("2;Nagy Béla;12,5")}, 2024, 4,
                         310);
        FAIL() << "staged";
    } catch (const exchange::ExchangeError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("A fájl 2. sorában az összeg nem egész szám: \"12,5\". Javítsa a "
                                 "fájlt, és olvassa be újra; semmi sem változott."));
    }
    EXPECT_EQ(received().total(), 18200);
}

TEST_F(ReceivedItemsTest, CompletionTakesAKnownPersonnelNumberOnly)
{
    received().stage(lines, 2024, 4, 310);
    // The first row is Senki Sándor's, one of the two that wait.
    const int unknown = received().rows(2024, 4).first().id;
    // Neither 999 nor 0 belongs to a person, so both are refused and the count of waiting rows
    // stays at 2.
    EXPECT_FALSE(received().complete(unknown, 999));
    EXPECT_FALSE(received().complete(unknown, 0));
    EXPECT_EQ(received().waitingCount(2024, 4), 2);
    EXPECT_TRUE(received().complete(unknown, 101));
    EXPECT_EQ(received().waitingCount(2024, 4), 1);
    // Completion stores the person's id along with the match: number 101 belongs to szem_id 1.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT szem_id FROM zrk_kalk_fogad1 WHERE id = %1").arg(unknown)),
              1);
}

TEST_F(ReceivedItemsTest, ProcessingIsRefusedWhileAPersonIsMissing)
{
    // The unknown name and the empty line both lack a person. The refusal has to come before the
    // first write, since the rows that do have a person leave no item either.
    received().stage(lines, 2024, 4, 310);
    EXPECT_THROW(received().process(2024, 4, 310, 910), exchange::ExchangeError);
    EXPECT_TRUE(items().isEmpty());
}

TEST_F(ReceivedItemsTest, WritesAdHocItemsOnceThroughTheItemRules)
{
    platform::ScopedClock clock(QDate(2024, 4, 18));
    // The person already has an open ad-hoc item of the element: the amount is added to it.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, szemely, jogcim, ab, ev, honap, osszeg, fokifsz, "
                       "kifsz, kezeles) VALUES (9001, 3, 150, 310, 'B', 2024, 4, 1000, 0, 2, 40)"));
    received().stage({QStringLiteral("1;Kiss Anna;15000"), QStringLiteral("2;Nagy Béla;2500"),
                      QStringLiteral("2;Nagy Béla;500")},
                     2024, 4, 310);
    const exchange::ProcessingResult done = received().process(2024, 4, 310, 910);
    // The total counts what was received, 15000 + 2500 + 500, without the 1000 that the open item
    // already held.
    EXPECT_EQ(done.total, 18000);
    // The two lines of Nagy Béla merge into one item of 3000, and Kiss Anna's item grows from 1000
    // to 16000. Each person also gets one item of element 910 with amount 0, partner 1 and the
    // person's payment number.
    EXPECT_EQ(items(), (QStringList{QStringLiteral("2|310|3000|1|40|0|B|2024|4|0"),
                                    QStringLiteral("2|910|0|1|90|1|B|2024|4|0"),
                                    QStringLiteral("3|310|16000|2|40|0|B|2024|4|0"),
                                    QStringLiteral("3|910|0|2|90|1|B|2024|4|0")}));
    // The ad-hoc runs of both persons are to be calculated again.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt WHERE szamfb = 'N'")), 2);

    // A second run finds every row processed and writes nothing.
    EXPECT_EQ(received().process(2024, 4, 310, 910).total, 0);
    EXPECT_EQ(items().size(), 4);
    // The amount was added to the existing row 9001 itself, and the second run did not add it
    // again.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT osszeg FROM zrk_jogc WHERE id = 9001")).toDouble(), 16000);
}

TEST_F(ReceivedItemsTest, EitherElementAloneWritesOnlyItsItems)
{
    received().stage({QStringLiteral("2;Nagy Béla;2500")}, 2024, 4, 310);
    // The transfer element alone: a zero item with the person's payment number.
    EXPECT_EQ(received().process(2024, 4, 0, 910).total, 0);
    EXPECT_EQ(items(), QStringList{QStringLiteral("2|910|0|1|90|1|B|2024|4|0")});

    received().stage({QStringLiteral("1;Kiss Anna;15000")}, 2024, 4, 310);
    // An element whose handling is 0 is no element: only the main items.
    EXPECT_EQ(received().process(2024, 4, 310, 920).total, 15000);
    // Person 3 sorts after person 2, so the new item is the last one.
    EXPECT_EQ(items().last(), QStringLiteral("3|310|15000|2|40|0|B|2024|4|0"));
    EXPECT_EQ(items().size(), 2);

    // Neither element: nothing is written, and the rows stay to be processed.
    received().stage({QStringLiteral("1;Kiss Anna;15000")}, 2024, 4, 310);
    // 0 names no main element and 920 has handling 0, so the row must not be marked as processed
    // without an item to show for it.
    EXPECT_EQ(received().process(2024, 4, 0, 920).total, 0);
    EXPECT_EQ(received().unprocessedCount(), 1);
    EXPECT_EQ(items().size(), 2);
}

// An empty or zero element gives a row of dashes, while a number not in zrk_jt gives an empty
// name. To be usable an element must exist and have a handling other than 0: 920 fails on the
// second condition, 555 on the first.
TEST_F(ReceivedItemsTest, ElementNames)
{
    EXPECT_EQ(received().elementName(QString()), QStringLiteral("---------------"));
    EXPECT_EQ(received().elementName(QStringLiteral("0")), QStringLiteral("---------------"));
    EXPECT_EQ(received().elementName(QStringLiteral("310")), QStringLiteral("Prémium"));
    EXPECT_EQ(received().elementName(QStringLiteral("555")), QString());
    EXPECT_TRUE(received().usable(310));
    EXPECT_FALSE(received().usable(920));
    EXPECT_FALSE(received().usable(555));
}

} // namespace
