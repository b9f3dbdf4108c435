// The corrections of closed payouts and the step back, called directly on a session's instance.
#include "closing/admin/ClosingsAdministration.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "tests/closing_admin/AdminFixture.h"

#include <gtest/gtest.h>

namespace {

using closing::ClosingsAdministration;
using closing::PayoutRow;

// Seeds several payouts that share a month or a number, so that a correction filtering on too few
// keys shows up as a change in a neighbouring row.
class ClosingsAdmin : public testsupport::AdminFixture {
protected:
    // Each call builds a new object on the same connection. What one call leaves for the next is
    // therefore in the database, not in the object.
    ClosingsAdministration admin() { return ClosingsAdministration(dm().adoPeldany); }

    // Payout 7 of March: Kovács and Nagy, an item, a time row and a sick-pay day each; payout 6 of
    // March and payout 7 of February (the same number in another month) stay as they are.
    void closePayouts()
    {
        // Items 1 and 2 form the payout under test. Item 3 shares its month but not its number,
        // item 4 its number but not its month, and item 5 has closing number 0, which marks a row
        // not yet closed.
        addItem(1, 1, 101, 2024, 3, QStringLiteral("A"), 7);
        addItem(2, 2, 101, 2024, 3, QStringLiteral("A"), 7);
        addItem(3, 1, 305, 2024, 3, QStringLiteral("B"), 6);
        addItem(4, 1, 101, 2024, 2, QStringLiteral("A"), 7);
        addItem(5, 3, 101, 2024, 3, QStringLiteral("A"), 0);
        // Row 11 here and row 21 below belong to the payout under test; the other time and
        // sick-pay rows differ from it in month or number.
        addTimeRow(11, 1, 2024, 3, 7);
        addTimeRow(12, 2, 2024, 3, 6);
        addTimeRow(13, 1, 2024, 2, 7);
        addSickDay(21, 2, 2024, 3, 7);
        addSickDay(22, 2, 2024, 2, 7);
        addJournal(2024, 3, 6);
        // The trailing blanks are deliberate: the journal test expects the remark back without
        // them.
        addJournal(2024, 3, 7, QStringLiteral("Márciusi bérek  "));
        addJournal(2024, 2, 7);
    }
    // Fetches the row through the journal itself, so the corrections get what the class under test
    // produced. A missing payout records a failure and returns a default row; the test carries on
    // with that row.
    PayoutRow payout(int year, int month, int closing)
    {
        for (const PayoutRow& row : admin().journal())
            if (row.ev == year && row.ho == month && row.fokifsz == closing)
                return row;
        ADD_FAILURE() << "no payout " << closing;
        return {};
    }
    // The rows that a correction of payout 7 of March must leave alone, as "table:id:fokifsz".
    QString untouched()
    {
        QStringList rows;
        // One exclusion list serves all three tables because the seeded ids do not overlap: items
        // use 1 to 5, time rows 11 to 13 and sick-pay days 21 and 22. Reusing an id across tables
        // would hide a row from this check.
        for (const QString& table :
             {QStringLiteral("zrk_jogc"), QStringLiteral("zrk_tido"), QStringLiteral("zrk_tp_kiido")}) {
            platform::Query q(
                dm().adoPeldany,
                QStringLiteral("SELECT id, fokifsz FROM %1 WHERE id NOT IN (1, 2, 11, 21) ORDER BY id")
                    .arg(table));
            q.open();
            for (q.first(); !q.eof(); q.next())
                rows << table + QLatin1Char(':') + q.field(0).asString() + QLatin1Char(':') +
                            q.field(1).asString();
        }
        // After closePayouts() the result is "zrk_jogc:3:6 zrk_jogc:4:7 zrk_jogc:5:0 zrk_tido:12:6
        // zrk_tido:13:7 zrk_tp_kiido:22:7". Comparing it before and after a correction catches
        // both a deleted neighbour and a changed closing number.
        return rows.join(QLatin1Char(' '));
    }
};

TEST_F(ClosingsAdmin, TheJournalListsPayoutsWithACalendarMonthInOrderAndTheNamesOfTheirRanges)
{
    closePayouts();
    addJournal(2023, 12, 9); // no calendar row of 2023
    // The journal table also holds run-log rows, which have no year, month or closing number. This
    // one must not turn up in the list of payouts.
    instanceSql(QStringLiteral("INSERT INTO zrk_naplo (id, xt, nev) VALUES (1, 'KZ', 'run log')"));
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET enev = 'Dr.' WHERE szem_id = 1"));

    const QList<PayoutRow> rows = admin().journal();
    QStringList keys;
    for (const PayoutRow& row : rows)
        keys << QStringLiteral("%1.%2:%3 %4").arg(row.ev).arg(row.ho).arg(row.fokifsz).arg(row.honev);
    // The rows were inserted as March 6, March 7 and February 7, so the expected order comes from
    // sorting by period and number, not from insertion.
    EXPECT_EQ(keys, (QStringList{QStringLiteral("2024.2:7 február"), QStringLiteral("2024.3:6 március"),
                                 QStringLiteral("2024.3:7 március")}));
    EXPECT_EQ(rows.last().megjegyzes, QStringLiteral("Márciusi bérek"));
    EXPECT_EQ(rows.last().personTo, 102);

    // The name prefix set above is put before the name, while Nagy, whose prefix was not set, gets
    // no leading blank. A number that belongs to nobody gives an empty string.
    EXPECT_EQ(admin().personName(101), QStringLiteral("Dr. Kovács Éva"));
    EXPECT_EQ(admin().personName(102), QStringLiteral("Nagy Béla"));
    EXPECT_EQ(admin().personName(999), QString());
    // The same code 2 has a different name under each type, so the lookup has to use type and code
    // together. An unknown code gives an empty string.
    EXPECT_EQ(admin().codeName(QStringLiteral("S"), 2), QStringLiteral("Telephely"));
    EXPECT_EQ(admin().codeName(QStringLiteral("K"), 2), QStringLiteral("Bank"));
    EXPECT_EQ(admin().codeName(QStringLiteral("K"), 3), QString());
}

TEST_F(ClosingsAdmin, ReleaseOpensThePayoutsItemsTimeAndSickPayRowsAndLogsIt)
{
    closePayouts();
    // Taken before the correction; the same query is compared with it afterwards.
    const QString others = untouched();
    const closing::PayoutCorrection done =
        admin().releasePayout(payout(2024, 3, 7), QStringLiteral("Rossz óraszám"));

    // The persons are the internal ids 1 and 2, not the numbers 101 and 102 that the journal row
    // stores as its range.
    EXPECT_EQ(done.persons, (QList<int>{1, 2}));
    EXPECT_EQ(done.items, 2);
    // Only time row 11 counts. Row 12 is in the same month but belongs to payout 6.
    EXPECT_EQ(done.timeRows, 1);
    EXPECT_EQ(closingOf(1), 0);
    EXPECT_EQ(closingOf(2), 0);
    EXPECT_EQ(count(QStringLiteral("zrk_tido"), QStringLiteral("id = 11 AND fokifsz = 0")), 1);
    EXPECT_EQ(count(QStringLiteral("zrk_tp_kiido"), QStringLiteral("id = 21 AND fokifsz = 0")), 1);
    EXPECT_EQ(count(QStringLiteral("zrk_naplo"), QStringLiteral("ev = 2024 AND ho = 3 AND fokifsz = 7")), 0);
    // Three payouts were journalled and one row is removed by the release, which leaves March 6
    // and February 7.
    EXPECT_EQ(count(QStringLiteral("zrk_naplo"), QStringLiteral("fokifsz IS NOT NULL")), 2);
    EXPECT_EQ(untouched(), others);
    // The keys are logged as year + month + closing number, and azonc stays null.
    EXPECT_EQ(events(), QStringList{QStringLiteral("KifizetésFelsz|Rossz óraszám|2024 + 3 + 7|NULL")});
}

TEST_F(ClosingsAdmin, DeletionRemovesThePayoutsItemsAndTimeRowsAndLogsItsKeys)
{
    closePayouts();
    const QString others = untouched();
    const closing::PayoutCorrection done =
        admin().deletePayout(payout(2024, 3, 7), QStringLiteral("Duplán zárva"));

    EXPECT_EQ(done.persons, (QList<int>{1, 2}));
    // Unlike a release, which sets the closing number to 0, a deletion removes the items and time
    // rows themselves.
    EXPECT_EQ(count(QStringLiteral("zrk_jogc"), QStringLiteral("id IN (1, 2)")), 0);
    EXPECT_EQ(count(QStringLiteral("zrk_tido"), QStringLiteral("id = 11")), 0);
    // Sick-pay days are treated as in a release: row 21 survives with closing number 0.
    EXPECT_EQ(count(QStringLiteral("zrk_tp_kiido"), QStringLiteral("id = 21 AND fokifsz = 0")), 1)
        << "the sick-pay day stays, no longer paid out";
    EXPECT_EQ(count(QStringLiteral("zrk_naplo"), QStringLiteral("ev = 2024 AND ho = 3 AND fokifsz = 7")), 0);
    EXPECT_EQ(untouched(), others);
    EXPECT_EQ(events(), QStringList{QStringLiteral("KifizetésTörlése|Duplán zárva|2024 + 3 + 7|NULL")});
}

TEST_F(ClosingsAdmin, AFailedCorrectionOrAPayoutOfAnotherPeriodChangesNothing)
{
    closePayouts();
    const PayoutRow march = payout(2024, 3, 7);
    const PayoutRow february = payout(2024, 2, 7);
    EXPECT_TRUE(ClosingsAdministration::isCorrectable(march, admin().currentPeriod()));
    EXPECT_FALSE(ClosingsAdministration::isCorrectable(february, admin().currentPeriod()));
    // Zero is the number of rows that are not closed, so a payout carrying it must be refused even
    // in the current period. Otherwise a correction would match the open items of the month.
    PayoutRow unnumbered = march;
    unnumbered.fokifsz = 0;
    EXPECT_FALSE(ClosingsAdministration::isCorrectable(unnumbered, admin().currentPeriod()));

    // The correction checks the period itself and does not rely on the caller having asked
    // isCorrectable() first.
    EXPECT_THROW(admin().releasePayout(february, QStringLiteral("x")), platform::DbError);
    // The event log cannot be written: the items, time rows and journal row stay closed.
    instanceSql(QStringLiteral("DROP TABLE zrk_esemeny"));
    // With the event table gone the log entry fails, and the whole correction has to fail with it.
    // The counts below show that no partial work remains, whichever step came before the log.
    EXPECT_THROW(admin().releasePayout(march, QStringLiteral("x")), platform::DbError);
    EXPECT_THROW(admin().deletePayout(march, QStringLiteral("x")), platform::DbError);
    EXPECT_EQ(closingOf(1), 7);
    EXPECT_EQ(closingOf(4), 7);
    // Both rows with number 7 are still there: 11 of March and 13 of February. The sick-pay count
    // covers rows 21 and 22 in the same way.
    EXPECT_EQ(count(QStringLiteral("zrk_tido"), QStringLiteral("fokifsz = 7")), 2);
    EXPECT_EQ(count(QStringLiteral("zrk_tp_kiido"), QStringLiteral("fokifsz = 7")), 2);
    EXPECT_EQ(count(QStringLiteral("zrk_naplo")), 3);
}

TEST_F(ClosingsAdmin, StepBackIsOfferedOnlyWithoutClosedItemsOfTheMonthAndNeverInJanuary)
{
    const closing::Period march{2024, 3};
    // A non-empty caption doubles as permission: it names the month before the given one, and an
    // empty caption means that the step is not offered.
    EXPECT_EQ(admin().stepBackCaption(march), QStringLiteral("Visszalépés február hónapra"));
    // None of these three may block the step from March 2024: the first is open, the second is
    // closed in February, and the third is closed in March of another year.
    addItem(1, 1, 101, 2024, 3, QStringLiteral("A"), 0);
    addItem(2, 1, 101, 2024, 2, QStringLiteral("A"), 4);
    addItem(3, 1, 101, 2023, 3, QStringLiteral("A"), 4);
    EXPECT_FALSE(admin().stepBackCaption(march).isEmpty()) << "open items and other months' closed ones";
    EXPECT_EQ(admin().openItemCount(march), 1);
    // January is refused although it has no items here, so the step does not cross into the
    // previous year.
    EXPECT_TRUE(admin().stepBackCaption({2024, 1}).isEmpty());
    // One closed item of any person in the month is enough to withdraw the offer.
    addItem(4, 2, 305, 2024, 3, QStringLiteral("B"), 5);
    EXPECT_TRUE(admin().stepBackCaption(march).isEmpty());
    // stepBack() applies the same condition on its own. The checks after it show that the period
    // setting, the four items and the event log are as before.
    EXPECT_THROW(admin().stepBack(QStringLiteral("x")), platform::DbError);
    EXPECT_EQ(setting("PWNAPHO"), QStringLiteral("3"));
    EXPECT_EQ(count(QStringLiteral("zrk_jogc")), 4);
    EXPECT_TRUE(events().isEmpty());
}

TEST_F(ClosingsAdmin, StepBackDeletesTheMonthsOpenRowsMovesThePeriodAndLogsIt)
{
    setPeriod(2024, 5);
    // April is marked as closed with a changed limit, so that a step that reset the calendar on
    // its way back would be noticed.
    instanceSql(QStringLiteral("UPDATE zrk_pszak SET lezarva = 'I', hohatar = 3 WHERE ho = 4"));
    addItem(1, 1, 101, 2024, 5, QStringLiteral("A"), 0);
    addItem(2, 2, 305, 2024, 5, QStringLiteral("B"), 0);
    addItem(3, 1, 101, 2024, 4, QStringLiteral("A"), 0);
    addItem(4, 1, 101, 2024, 4, QStringLiteral("A"), 3);
    addTimeRow(11, 1, 2024, 5, 0);
    addTimeRow(12, 1, 2024, 4, 0);

    // The return value is the period after the step, and the two settings must agree with it.
    const closing::Period now = admin().stepBack(QStringLiteral("Rossz hónap"));
    EXPECT_EQ(now.year, 2024);
    EXPECT_EQ(now.month, 4);
    EXPECT_EQ(setting("PWNAPHO"), QStringLiteral("4"));
    EXPECT_EQ(setting("PWNAPEV"), QStringLiteral("2024"));
    EXPECT_EQ(count(QStringLiteral("zrk_jogc"), QStringLiteral("honap = 5")), 0);
    // Both April items stay, the open one and the closed one: only the month being left is
    // emptied. For the same reason time row 12 is the one that remains.
    EXPECT_EQ(count(QStringLiteral("zrk_jogc"), QStringLiteral("honap = 4")), 2);
    EXPECT_EQ(count(QStringLiteral("zrk_tido")), 1);
    // The calendar has two rows for month 4, and both must keep the values set above.
    EXPECT_EQ(count(QStringLiteral("zrk_pszak"), QStringLiteral("ho = 4 AND lezarva = 'I' AND hohatar = 3")),
              2)
        << "the calendar stays as it was";
    // The keys read year + month left + month reached, here 5 and 4, unlike the closing number
    // that ends the keys of a payout correction.
    EXPECT_EQ(events(), QStringList{QStringLiteral("Visszalépés|Rossz hónap|2024 + 5 + 4|NULL")});
}

} // namespace
