/*
 * Checks how a choice of mode, payout and ranges becomes a list of payouts, a list of persons and
 * a filled work list, first through the static functions of PaymentLists and then through the
 * window TfKiflis. SetUp() adds three closed payouts to the fixture's data, and all() builds a
 * choice whose ranges let the three persons through, so a test narrows one condition at a time.
 * Closing 0 marks the trial list throughout. The window test drives one window through two modes,
 * and its steps build on each other.
 */
#include "closing/payment/PaymentLists.h"
#include "closing/payment/TfKiflis.h"
#include "platform/clock/Clock.h"
#include "platform/data/Query.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/closing_payment/PaymentFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support_ui/WindowDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using payment::PaymentListChoice;
using payment::PaymentLists;
using payment::Payout;

class PaymentListsTest : public testsupport::PaymentFixture {
protected:
    void SetUp() override
    {
        // The base has to run first, because addPayout() writes into the database it prepares.
        PaymentFixture::SetUp();
        addPayout(2024, 2, 2, QStringLiteral("Február"));
        addPayout(2024, 3, 3, QStringLiteral("Március"));
        addPayout(2024, 4, 4, QStringLiteral("Április előleg"));
    }

    void addPayout(int year, int month, int closing, const QString& note)
    {
        platform::Query q(dm().adoPeldany,
                          QStringLiteral("INSERT INTO zrk_naplo (id, ev, ho, fokifsz, megjegyzes) "
                                         "VALUES (:id, :ev, :ho, :fokifsz, :note)"));
        // The closing number also serves as the row's id, so two payouts of a test need different
        // closing numbers.
        q.bind(QStringLiteral("id"), closing)
            .bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("ho"), month)
            .bind(QStringLiteral("fokifsz"), closing)
            .bind(QStringLiteral("note"), note);
        q.execSql();
    }

    PaymentListChoice all(QChar mode, int closing = 3)
    {
        PaymentListChoice c;
        c.mode = mode;
        // The month follows from the closing: 4, the open month, for the trial list and 3
        // otherwise. The helper therefore suits closings 0 and 3; another payout has to be set by
        // the caller.
        c.payout = {2024, closing == 0 ? 4 : 3, closing, QString()};
        c.personFrom = 0;
        c.personTo = 999;
        c.nameFrom = QStringLiteral("A");
        c.nameTo = QStringLiteral("Zs");
        c.unitFrom = 0;
        c.unitTo = 99;
        c.payPlaceFrom = 0;
        c.payPlaceTo = 99;
        c.payslipDate = QDateTime(QDate(2024, 4, 10), QTime());
        return c;
    }

    QList<int> numbers(const PaymentListChoice& c)
    {
        QList<int> result;
        for (const payment::ListedPerson& p : PaymentLists::persons(dm().adoPeldany, c))
            result << p.szemely;
        return result;
    }

    // The window gets the address of this member, which outlives it because the window is local to
    // the test.
    platform::ScriptedDialogs dialogs;
};

TEST_F(PaymentListsTest, TheTrialListIsOfferedOnlyWhereItCanBePrinted)
{
    const QList<Payout> closed = PaymentLists::payouts(dm().adoPeldany, false, 2024, 4);
    ASSERT_EQ(closed.size(), 3);
    EXPECT_EQ(closed.last(), (Payout{2024, 4, 4, QStringLiteral("Április előleg")}));
    const QList<Payout> withTrial = PaymentLists::payouts(dm().adoPeldany, true, 2024, 4);
    ASSERT_EQ(withTrial.size(), 4);
    // The trial entry comes after the closed payouts. Here it shares year and month with payout 4,
    // so closing 0 is what tells them apart.
    EXPECT_EQ(withTrial.last(), (Payout{2024, 4, 0, QStringLiteral("Próbalista")}));
    EXPECT_EQ(withTrial.at(2).closing, 4);
}

TEST_F(PaymentListsTest, PersonListFollowsTheRangesAndTheModesOwnConditions)
{
    EXPECT_EQ(numbers(all(u'K')), (QList<int>{101, 102, 103}));
    PaymentListChoice byName = all(u'K');
    byName.order = 1;
    EXPECT_EQ(numbers(byName), (QList<int>{102, 101, 103}));
    PaymentListChoice narrow = all(u'K');
    narrow.nameTo = QStringLiteral("L");
    narrow.payPlaceFrom = 2;
    // The name limit L drops Szabó, and the pay place limit then drops Kovács, which leaves Ábel.
    EXPECT_EQ(numbers(narrow), QList<int>{102});

    // The signature list leaves out a person with nothing payable.
    EXPECT_EQ(numbers(all(u'A')), (QList<int>{101, 102}));

    // The trial summary lists only persons calculated in the chosen run; a closed payout ignores it.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET szamfa = 'I', szamfb = 'N' WHERE szem_id = 3"));
    // Person 3 is now marked as calculated in run A and not in run B, so the same choice finds 103
    // for the first and nobody for the second.
    EXPECT_EQ(numbers(all(u'O', 0)), QList<int>{103});
    PaymentListChoice adHoc = all(u'O', 0);
    adHoc.runKind = u'B';
    EXPECT_TRUE(numbers(adHoc).isEmpty());
    // The choice keeps run B, under which the trial list was empty. With a closed payout the three
    // persons are back.
    adHoc.payout = {2024, 3, 3, QString()};
    EXPECT_EQ(numbers(adHoc), (QList<int>{101, 102, 103}));

    // Vouchers: nobody without sick-pay day records.
    EXPECT_TRUE(numbers(all(u'U')).isEmpty());
}

TEST_F(PaymentListsTest, PayslipListsStartWithTheTransferPercentagesAndVouchersWriteNothing)
{
    PaymentListChoice c = all(u'K');
    c.percentages[0] = 40;
    ASSERT_TRUE(PaymentLists::fill(dm().adoPeldany, c, 500));
    // The percentages are stored in the row of section 101, the first in n1. The last one was not
    // set in the choice and arrives in n12 as 100.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT n1 FROM zrk_wlist WHERE id = 500 AND nt0 = '101'"))
                  .toString()
                  .toDouble(),
              40.0);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT n12 FROM zrk_wlist WHERE id = 500 AND nt0 = '101'"))
                  .toString()
                  .toDouble(),
              100.0);
    EXPECT_EQ(instanceCount(QStringLiteral(
                  "SELECT COUNT(*) FROM zrk_wlist WHERE id = 500 AND nt0 = '0' AND nt1 = '0'")),
              3);

    // A mode that writes no list reports false, and the table must hold no row under the given id.
    EXPECT_FALSE(PaymentLists::fill(dm().adoPeldany, all(u'U'), 501));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = 501")), 0);

    PaymentListChoice summary = all(u'O', 0);
    summary.runKind = u'B';
    ASSERT_TRUE(PaymentLists::fill(dm().adoPeldany, summary, 502));
    // The heading words the run: B gives "eseti", where run A gives "hóvégi".
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT ch0 FROM zrk_wlist WHERE id = 502 AND ssz = 1 AND nt0 = '0'"))
            .toString(),
        QStringLiteral("Próbalista, eseti számfejtés"));
}

TEST_F(PaymentListsTest, WindowOffersTheModesPayoutsAndPutsAnEmptiedRangeBackToItsDefault)
{
    // The fixed clock makes the default payslip date predictable: 12 April 2024.
    platform::ScopedClock clock(QDateTime(QDate(2024, 4, 12), QTime(9, 0)));
    TfKiflis window(WindowContext{module.get(), &dialogs, nullptr, {}});
    testsupport::WindowDriver driver(window);
    window.Init(u'A');
    // A child widget counts as visible only once its window is shown, so without this step the
    // later checks for visible panels would fail.
    driver.show();
    auto& payouts = driver.get<QTableWidget>(QStringLiteral("dbgNaplo"));
    EXPECT_EQ(payouts.rowCount(), 3);
    EXPECT_EQ(driver.get<QLineEdit>(QStringLiteral("eFokifsz")).text(), QStringLiteral("4"));
    EXPECT_FALSE(driver.get<QWidget>(QStringLiteral("pDatum")).isVisible());
    // The middle row is payout 3, where two persons have something payable.
    payouts.setCurrentCell(1, 0);
    EXPECT_EQ(window.listedPersons(), 2);
    EXPECT_EQ(driver.get<QLabel>(QStringLiteral("lCim")).text(), QStringLiteral("Aláíró lista"));

    // A second Init() on the same window has to replace the payouts and the selection of the first
    // mode, not add to them.
    window.Init(u'K');
    EXPECT_EQ(payouts.rowCount(), 4);
    EXPECT_EQ(driver.get<QLineEdit>(QStringLiteral("eMegjegyzes")).text(), QStringLiteral("Próbalista"));
    EXPECT_TRUE(driver.get<QWidget>(QStringLiteral("RadioGroup3")).isVisible());
    EXPECT_TRUE(driver.get<QWidget>(QStringLiteral("pDatum")).isVisible());
    EXPECT_EQ(window.choice().payslipDate.date(), QDate(2024, 4, 12));

    driver.type(QStringLiteral("cbSzemTol"), QString());
    // The choice already falls back to the lowest person number while the field is still empty;
    // the field itself is refilled when the focus leaves it.
    EXPECT_EQ(window.choice().personFrom, 101);
    driver.focus(QStringLiteral("cbSzemIg"));
    EXPECT_EQ(driver.get<QLineEdit>(QStringLiteral("cbSzemTol")).text(), QStringLiteral("101"));

    // "Lista indul" on the trial list fills a payslip list under a new id.
    const int before = instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist"));
    driver.press(QStringLiteral("btnOkKifh"));
    EXPECT_GT(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist")), before);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE nt0 = '101'")), 1);
}

} // namespace
