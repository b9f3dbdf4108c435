// A court order paid down across months: the payment closing books what the garnishment took as repaid,
// the calculation takes no more than the debt less what is repaid, and a release or a deletion of the
// closing gives the booked share back.
#include "tests/payroll/PayrollFixture.h"

#include "closing/admin/ClosingsAdministration.h"
#include "closing/procedures/run/RunProcedures.h"
#include "payroll/calculation/GarnishmentRepayments.h"
#include "payroll/workbench/PackageRelease.h"
#include "platform/data/StoredProc.h"

#include <gtest/gtest.h>

namespace {

using payroll::CourtOrder;
using payroll::GarnishmentRepayments;
using payroll::Money;

class GarnishmentRepayment : public testsupport::PayrollFixture {
protected:
    void SetUp() override
    {
        PayrollFixture::SetUp();
        database::registerClosingRunProcedures(procedures);
        setSetting(QStringLiteral("PWNAPEV"), QStringLiteral("2024"));
        setSetting(QStringLiteral("PWNAPHO"), QStringLiteral("3"));
        // 33 % of the net, 150,000 owed, 200,000 of the net protected.
        addCourtOrder(QStringLiteral("0"), QStringLiteral("33"), QStringLiteral("150000"),
                      QStringLiteral("200000"));
    }

    // The month's wage of 400,000 calculated: tax 60,000, contribution 74,000, net before garnishment
    // 266,000; returns the garnishment.
    QString calculateMonth(int m)
    {
        addItem(100, QStringLiteral("400000"), QStringLiteral("A"), person, 0, m);
        calculate(QStringLiteral("ZRK_b_szamfejta"), person, year, m);
        return garnished(m, 0);
    }
    QString garnished(int m, int closing)
    {
        return plain(
            instanceValue(QStringLiteral("SELECT osszeg FROM zrk_jogc WHERE jogcim = 610 AND ev = 2024 "
                                         "AND honap = %1 AND fokifsz = %2")
                              .arg(m)
                              .arg(closing)));
    }
    // The payment closing of the month-end run of month m with closing number m.
    void close(int m)
    {
        platform::StoredProc sp(dm().adoPeldany, QStringLiteral("ZRK_kifzar"));
        sp.declareParameters();
        sp.param(QStringLiteral("@xbszem_id")).setValue(person);
        sp.param(QStringLiteral("@xbab")).setValue(QStringLiteral("A"));
        sp.param(QStringLiteral("@xbev")).setValue(year);
        sp.param(QStringLiteral("@xbho")).setValue(m);
        sp.param(QStringLiteral("@xbfokifsz")).setValue(m);
        sp.execProc();
    }
    QString repaid() { return plain(instanceValue(QStringLiteral("SELECT torlesztve FROM zrk_bvmtk"))); }
};

// 33 % of 266,000 is 87,780, but only 66,000 leaves the protected 200,000: January and February take
// 66,000 each (132,000 repaid); March takes the 18,000 still owed; April nothing.
TEST_F(GarnishmentRepayment, PaidDownToZeroOverThreeMonths)
{
    EXPECT_EQ(calculateMonth(1), QStringLiteral("66000"));
    close(1);
    EXPECT_EQ(repaid(), QStringLiteral("66000"));
    EXPECT_EQ(calculateMonth(2), QStringLiteral("66000"));
    close(2);
    EXPECT_EQ(repaid(), QStringLiteral("132000"));
    EXPECT_EQ(calculateMonth(3), QStringLiteral("18000"));
    EXPECT_EQ(itemValue(950, QStringLiteral("osszeg")), QStringLiteral("248000"));
    close(3);
    EXPECT_EQ(repaid(), QStringLiteral("150000"));
    EXPECT_EQ(garnished(3, 3), QStringLiteral("18000"));
    EXPECT_EQ(calculateMonth(4), QStringLiteral("0"));
    close(4);
    EXPECT_EQ(repaid(), QStringLiteral("150000"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_bvmtk_torl")), 3);
}

// The release of March's package gives its 18,000 back: the recalculation takes it again; the deletion
// of the re-closed payout in the closings administration gives it back once more.
TEST_F(GarnishmentRepayment, ReleaseAndDeletionGiveTheRepaymentBack)
{
    for (int m = 1; m <= 3; ++m) {
        calculateMonth(m);
        close(m);
    }
    ASSERT_EQ(repaid(), QStringLiteral("150000"));

    payroll::PackageRelease(dm().adoPeldany, QStringLiteral("teszt"))
        .releasePayItems(payroll::Package{person, year, 3, 3, 3, QStringLiteral("A")},
                         QStringLiteral("hiba"));
    EXPECT_EQ(repaid(), QStringLiteral("132000"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_bvmtk_torl WHERE fokifsz = 3")), 0);
    // The other months' repayments stay.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_bvmtk_torl")), 2);

    calculate(QStringLiteral("ZRK_b_szamfejta"), person, year, 3);
    EXPECT_EQ(garnished(3, 0), QStringLiteral("18000"));
    close(3);
    EXPECT_EQ(repaid(), QStringLiteral("150000"));

    closing::PayoutRow payout;
    payout.ev = year;
    payout.ho = 3;
    payout.fokifsz = 3;
    closing::ClosingsAdministration(dm().adoPeldany).deletePayout(payout, QStringLiteral("hiba"));
    EXPECT_EQ(repaid(), QStringLiteral("132000"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_bvmtk_torl")), 2);
}

// An order without a debt has no limit; once a limited order is repaid the calculation takes nothing
// for it and the next order gets the net.
TEST_F(GarnishmentRepayment, ARepaidOrderMakesRoomForTheNext)
{
    instanceSql(QStringLiteral("UPDATE zrk_bvmtk SET torlesztve = 150000, also = 0"));
    addCourtOrder(QStringLiteral("50000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    EXPECT_EQ(calculateMonth(3), QStringLiteral("50000"));
    close(3);
    EXPECT_EQ(plain(instanceValue(QStringLiteral("SELECT torlesztve FROM zrk_bvmtk WHERE hatralek = 0"))),
              QStringLiteral("50000"));
}

struct SettingCase {
    const char* name;
    const char* setting;     // PWLETILTAS when the month is closed
    int notes;               // repayments booked
    const char* second = {}; // the text of a second row of the setting, spelt in lower case
};

class GarnishmentSetting : public GarnishmentRepayment, public ::testing::WithParamInterface<SettingCase> {};

// The closing finds the garnishment element as the calculation reads its setting: blanks, a sign and
// leading zeros name the same element; a setting whose text merely contains the item's number names
// another element, and nothing is booked. An item is booked once however many of the setting's rows
// name its element.
TEST_P(GarnishmentSetting, NamesTheElementAsTheCalculationReadsIt)
{
    ASSERT_EQ(calculateMonth(3), QStringLiteral("66000"));
    setSetting(QStringLiteral("PWLETILTAS"), QString::fromUtf8(GetParam().setting));
    if (GetParam().second)
        setSetting(QStringLiteral("pwletiltas"), QString::fromUtf8(GetParam().second));
    close(3);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_bvmtk_torl")), GetParam().notes);
    EXPECT_EQ(garnished(3, 3), QStringLiteral("66000")) << "the item is closed whatever the setting";
}

INSTANTIATE_TEST_SUITE_P(Texts, GarnishmentSetting,
                         ::testing::Values(SettingCase{"Plain", "610", 1}, SettingCase{"Blanks", " 0610 ", 1},
                                           SettingCase{"Sign", "+610", 1}, SettingCase{"Longer", "6100", 0},
                                           SettingCase{"Shorter", "61", 0}, SettingCase{"None", "", 0},
                                           SettingCase{"TwoRows", "610", 1, "0610"}),
                         [](const ::testing::TestParamInfo<SettingCase>& c) {
                             return std::string(c.param.name);
                         });

// How a closing shares a garnishment item out when the orders changed after the calculation.
TEST(GarnishmentShares, TheItemSharedOutOverTheOrders)
{
    const auto order = [](Money owed, Money repaid) {
        CourtOrder o;
        o.owed = owed * 100;
        o.repaid = repaid * 100;
        return o;
    };
    struct Case {
        const char* name;
        Money item;
        QList<Money> computed;
        QList<CourtOrder> orders;
        QList<Money> expected;
    };
    const QList<Case> cases{
        {"AsCalculated", 137780, {87780, 50000}, {order(500000, 0), order(0, 0)}, {87780, 50000}},
        {"LessThanCalculated", 60000, {87780, 50000}, {order(500000, 0), order(0, 0)}, {60000, 0}},
        {"MoreThanNowComputedGoesToWhatIsOwed",
         100000,
         {40000, 0},
         {order(0, 0), order(100000, 30000)},
         {40000, 60000}},
        {"NothingOwedAnyMore", 20000, {0}, {order(100000, 100000)}, {0}},
    };
    for (const Case& c : cases) {
        QList<Money> computed;
        for (Money m : c.computed)
            computed << m * 100;
        QList<Money> expected;
        for (Money m : c.expected)
            expected << m * 100;
        EXPECT_EQ(GarnishmentRepayments::shares(c.item * 100, computed, c.orders), expected) << c.name;
    }
}

} // namespace
