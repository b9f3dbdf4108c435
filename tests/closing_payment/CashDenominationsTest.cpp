/*
 * Checks on fixed amounts how forints are rounded to what can be paid in cash and then broken into
 * notes and coins.
 */
#include "closing/procedures/payment/CashDenominations.h"

#include <gtest/gtest.h>

namespace {

using database::CashDenominations;

TEST(CashDenominationsTest, RoundsToFiveForintsAsCashIsPaid)
{
    const std::pair<qint64, qint64> cases[] = {{100, 100}, {101, 100}, {102, 100}, {103, 105}, {107, 105},
                                               {108, 110}, {109, 110}, {0, 0},     {-50, 0}};
    for (const auto& [amount, cash] : cases)
        EXPECT_EQ(CashDenominations::cashAmount(amount), cash) << amount;
}

TEST(CashDenominationsTest, SplitsIntoTheFewestNotesAndCoins)
{
    QStringList parts;
    // The sum is 235888, which is rounded to 235890 before the split; the last 890 is 500 + 200 +
    // 100 + 50 + 2 x 20.
    for (const database::DenominationCount& d : CashDenominations::split(197000 + 38888))
        parts << QStringLiteral("%1x%2").arg(d.count).arg(d.name);
    EXPECT_EQ(parts.join(QStringLiteral(", ")),
              QStringLiteral("11x20 000 Ft, 1x10 000 Ft, 1x5 000 Ft, 1x500 Ft, 1x200 Ft, 1x100 Ft, 1x50 Ft, "
                             "2x20 Ft"));
    EXPECT_TRUE(CashDenominations::split(2).isEmpty());
}

} // namespace
