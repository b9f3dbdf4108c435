/*
 * Runs ZRK_otpugiro over a small set of transfer items and checks the rows it leaves in
 * zrk_wotpugiro. SetUp stores the items in zrk_jogc and their target accounts in zrk_utalas; a
 * test then runs the procedure with four numbers and reads the result back by the first of them,
 * the run id. An item's szem_id and partner select the account, and that account's bank decides
 * whether the item belongs to the run.
 */
#include "closing/procedures/transfer/TransferRunProcedure.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "tests/closing_payment/PaymentFixture.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

class TransferRunProcedureTest : public testsupport::PaymentFixture {
protected:
    void SetUp() override
    {
        PaymentFixture::SetUp();
        database::registerTransferRunProcedure(procedures);
        instanceSql(QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, tipus, kezeles, dio) VALUES "
                                   "(950, 'Bankba utalás', 6, 950, 'NNNNNNNNNNNNNNI')"));
        // Kovács and Ábel keep their own accounts at bank 2, Szabó at bank 3; Kovács pays a court
        // order to a second target at bank 2.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_utalas (id, szem_id, kod, nev, bszam, szoveg, bank) VALUES "
                           "(1, 1, 1, 'Kovács Éva', '117730161111101800000000', 'Munkabér', 2), "
                           "(2, 2, 1, 'Ábel Ödön', '117730162222202800000000', 'Munkabér', 2), "
                           "(3, 3, 1, 'Szabó Ádám', '104000000000000000000001', 'Munkabér', 3), "
                           "(4, 1, 2, 'Végrehajtó Iroda', '120000000000000000000002', 'Letiltás', 2)"));
        // For bank 2 and closing 3 a run has to find 197000 + 20000 + 123457 = 340457; the 5000
        // stays out because its account is at bank 3.
        transfer(1, 197000, 1);
        transfer(1, 20000, 2);
        transfer(2, 123457, 1);
        transfer(3, 5000, 1);
        transfer(2, 1000, 1, 0, QStringLiteral("B")); // failed earlier, open
    }

    // Year and month are fixed at 2024 and 3, so the closing number alone sets payouts apart. An
    // empty failed text is stored as mf 'N', any other text as given.
    void transfer(int person, double amount, int target, int closing = 3, const QString& failed = QString())
    {
        platform::Query q(
            dm().adoPeldany,
            QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, fokifsz, osszeg, "
                           "partner, mf) VALUES (:id, :person, 950, 2024, 3, 'A', :closing, :amount, "
                           ":target, :mf)"));
        q.bind(QStringLiteral("id"), nextItem++)
            .bind(QStringLiteral("person"), person)
            .bind(QStringLiteral("closing"), closing)
            .bind(QStringLiteral("amount"), amount)
            .bind(QStringLiteral("target"), target)
            .bind(QStringLiteral("mf"), failed.isEmpty() ? QStringLiteral("N") : failed);
        q.execSql();
    }

    // Returns one text per row in ssz order, the seven columns joined by '|'. Columns without text
    // come out empty, which is why a totals row ends in "|||".
    QStringList rowsOf(int runId)
    {
        platform::Query q(
            dm().adoPeldany,
            QStringLiteral("SELECT ssz, szem_id, jogcim, osszeg, nev, bszam, szemely FROM zrk_wotpugiro "
                           "WHERE id = :id ORDER BY ssz"));
        q.bind(QStringLiteral("id"), runId);
        q.open();
        QStringList result;
        for (q.first(); !q.eof(); q.next()) {
            QStringList parts;
            for (int i = 0; i < q.fieldCount(); ++i)
                parts << q.field(i).asString();
            result << parts.join(QLatin1Char('|'));
        }
        return result;
    }
};

TEST_F(TransferRunProcedureTest, OneRowPerPersonElementAndTargetAtTheBankThenTheTotals)
{
    run(QStringLiteral("ZRK_otpugiro"), {700, 2024, 3, 2});
    EXPECT_EQ(rowsOf(700),
              (QStringList{QStringLiteral("1|1|950|197000|Kovács Éva|117730161111101800000000|101"),
                           QStringLiteral("2|1|950|20000|Végrehajtó Iroda|120000000000000000000002|101"),
                           QStringLiteral("3|2|950|123457|Ábel Ödön|117730162222202800000000|102"),
                           QStringLiteral("4|0|99999|340457|||")}));

    // A second payout of the same run continues the numbering and rewrites the totals.
    transfer(3, 7000, 1, 4);
    // The old 5000 is now at bank 2 as well, but it has closing 3 and the next run asks for 4. Row
    // 4, so far the totals, becomes the 7000, and the new totals in row 5 are 340457 + 7000 =
    // 347457.
    instanceSql(QStringLiteral("UPDATE zrk_utalas SET bank = 2 WHERE id = 3"));
    run(QStringLiteral("ZRK_otpugiro"), {700, 2024, 4, 2});
    const QStringList rows = rowsOf(700);
    // Stops the test on a wrong size, before at(3) and at(4) could reach past the end.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.at(3), QStringLiteral("4|3|950|7000|Szabó Ádám|104000000000000000000001|103"));
    EXPECT_EQ(rows.at(4), QStringLiteral("5|0|99999|347457|||"));
}

TEST_F(TransferRunProcedureTest, TheRepeatRunTakesTheFailedItemsOfEveryPeriod)
{
    // Zero for both year and closing selects the item with mf 'B', the 1000 that the ordinary run
    // leaves out.
    run(QStringLiteral("ZRK_otpugiro"), {701, 0, 0, 2});
    EXPECT_EQ(rowsOf(701), (QStringList{QStringLiteral("1|2|950|1000|Ábel Ödön|117730162222202800000000|102"),
                                        QStringLiteral("2|0|99999|1000|||")}));
    // No account is at bank 9, so the run writes just a totals row of 0.
    run(QStringLiteral("ZRK_otpugiro"), {702, 2024, 3, 9});
    EXPECT_EQ(rowsOf(702), QStringList{QStringLiteral("1|0|99999|0|||")});
}

} // namespace
