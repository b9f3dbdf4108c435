// The closing journal writer and the journal list of the month closing.
#include "closing/run/MonthClosingData.h"
#include "closing/run/PaymentClosingData.h"
#include "platform/data/StoredProc.h"
#include "tests/closing_run/ClosingFixture.h"

#include <gtest/gtest.h>

namespace {

class ClosingJournal : public testsupport::ClosingFixture {
protected:
    // Stores a month-end journal row with the given closing number and remark. The ranges are
    // fixed at persons 101 to 102, units 1 to 2 and point 2 to 2, and the first test expects
    // exactly these six values back.
    void journalRow(int number, const QString& remark)
    {
        closing::ClosingRanges r;
        r.personFrom.value = QStringLiteral("101");
        r.personTo.value = QStringLiteral("102");
        r.unitFrom.value = QStringLiteral("1");
        r.unitTo.value = QStringLiteral("2");
        r.pointFrom.value = QStringLiteral("2");
        r.pointTo.value = QStringLiteral("2");
        closing::PaymentClosingData(dm().adoPeldany, closing::PaymentRun::MonthEnd)
            .writeJournal(r, remark, number);
    }
    // Reduces the month's journal to its closing numbers in the order the query returns them, so
    // the expectations check order as well as content.
    QList<int> listed(int month)
    {
        QList<int> numbers;
        for (const closing::JournalRow& row : closing::MonthClosingData(dm().adoPeldany).journal(2024, month))
            numbers << row.fokifsz;
        return numbers;
    }
};

TEST_F(ClosingJournal, AJournalRowCarriesThePeriodTheMomentTheRangesAndTheVersions)
{
    // The version has to stand in the table before the row is written, since the row is expected
    // to carry it.
    instanceSql(QStringLiteral("UPDATE zrk_obj_ver SET exever = '20.08'"));
    journalRow(4, QStringLiteral("március >> bérek"));
    // value(0) yields a default row when the list is empty, so a lost row fails the expectations
    // below instead of reading past the end.
    const closing::JournalRow row = closing::MonthClosingData(dm().adoPeldany).journal(2024, 1).value(0);
    EXPECT_EQ(row.fokifsz, 4);
    EXPECT_EQ(row.datum, QDateTime(QDate(2024, 3, 28), QTime(10, 30)));
    EXPECT_EQ(
        QList<int>({row.personFrom, row.personTo, row.unitFrom, row.unitTo, row.pointFrom, row.pointTo}),
        QList<int>({101, 102, 1, 2, 2, 2}));
    EXPECT_EQ(row.megjegyzes, QStringLiteral("március >> bérek"));
    // Year and month are folded into one number: 2024 * 100 + 3 = 202403.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT ev * 100 + ho FROM zrk_naplo WHERE fokifsz = 4")).toInt(),
              202403);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT bankba_feladva FROM zrk_naplo WHERE fokifsz = 4")).toInt(),
              0);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT exever FROM zrk_naplo WHERE fokifsz = 4")).toString(),
              QStringLiteral("20.08"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT dbver FROM zrk_naplo WHERE fokifsz = 4")).toString(),
              QStringLiteral("120.08"));
}

TEST_F(ClosingJournal, TheMonthListsThePayoutsAfterThePreviousMonthsLimit)
{
    for (int n = 1; n <= 5; ++n)
        journalRow(n, QStringLiteral("kifizetés %1").arg(n));
    // A run-log row shares the table and never counts as a payout.
    instanceSql(QStringLiteral("INSERT INTO zrk_naplo (id, xt, nev) VALUES (900, 'KZ', 'napló')"));
    // January's limit of 2 makes February start at payout 3. The limit set next belongs to
    // azonosito 1, so March does not see it.
    instanceSql(QStringLiteral("UPDATE zrk_pszak SET hohatar = 2 WHERE ho = 1 AND azonosito = 0"));
    instanceSql(QStringLiteral("UPDATE zrk_pszak SET hohatar = 4 WHERE ho = 2 AND azonosito = 1"));

    EXPECT_EQ(listed(1), QList<int>({1, 2, 3, 4, 5})) << "January: every payout of the year";
    EXPECT_EQ(listed(2), QList<int>({3, 4, 5})) << "after January's limit";
    EXPECT_EQ(listed(3), QList<int>()) << "February has no limit in the general calendar";
    // Without January's row February lists nothing, rather than falling back to the whole year.
    instanceSql(QStringLiteral("DELETE FROM zrk_pszak WHERE ho = 1"));
    EXPECT_EQ(listed(2), QList<int>()) << "no calendar row of January";
}

} // namespace
