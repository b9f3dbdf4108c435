/*
 * Checks account numbers of 16 or 24 digits, made of a first block of 8 digits and a second block
 * with the rest. A block ends in a check digit computed from the digits before it with the
 * repeating weights 9, 7, 3, 1. isValid gives yes or no, check names the reason, and checkDigit
 * and blockValid work on a single block.
 */
#include "core/text/BankAccount.h"

#include <gtest/gtest.h>

namespace {

struct AccountCase {
    const char* name;
    const char* account;
    bool valid;
};

class BankAccountCheck : public ::testing::TestWithParam<AccountCase> {};

TEST_P(BankAccountCheck, ChecksBothBlocks)
{
    EXPECT_EQ(bankaccount::isValid(QString::fromLatin1(GetParam().account)), GetParam().valid)
        << GetParam().account;
}

// For the second block 6000000012345672 the weighted sum is 54 + 9 + 14 + 9 + 4 + 45 + 42 + 21 =
// 198, so the check digit is 2. Hyphens are not skipped: a caller has to remove them first.
INSTANTIATE_TEST_SUITE_P(
    Accounts, BankAccountCheck,
    ::testing::Values(AccountCase{"SixteenDigits", "1177301660000006", true},
                      AccountCase{"TwentyFourDigits", "117730166000000000000006", true},
                      AccountCase{"TwentyFourDigitsWithEveryWeight", "116000066000000012345672", true},
                      // The weights run on over the whole second block: a shift by four positions
                      // keeps the sum, a shift by one does not.
                      AccountCase{"TwentyFourSecondBlockFails", "116000066000000012345671", false},
                      AccountCase{"SixteenSecondBlockFails", "1177301660000005", false},
                      AccountCase{"SixteenFirstBlockFails", "1177301560000006", false},
                      AccountCase{"EightDigitsWithRightCheckDigit", "11773016", false},
                      AccountCase{"FifteenDigits", "117730166000000", false}, AccountCase{"Empty", "", false},
                      AccountCase{"WithHyphens", "11773016-60000006", false},
                      AccountCase{"LetterInsteadOfDigit", "1177301660000A06", false}),
    [](const ::testing::TestParamInfo<AccountCase>& account) { return std::string(account.param.name); });

TEST(BankAccountCheckCode, NamesWhatIsWrong)
{
    using namespace bankaccount;
    EXPECT_EQ(check(QStringLiteral("117730166000000000000006")), Valid);
    EXPECT_EQ(check(QStringLiteral("1177301560000006")), FirstBlockWrong);
    EXPECT_EQ(check(QStringLiteral("1177301660000005")), SecondBlockWrong);
    // The three lengths are 9, 17 and 25: below 16, between 16 and 24, and above 24.
    EXPECT_EQ(check(QStringLiteral("117730166")), TooShort);
    EXPECT_EQ(check(QStringLiteral("11773016600000000")), LengthBetween);
    EXPECT_EQ(check(QStringLiteral("1177301660000000000000061")), TooLong);
}

TEST(BankAccountBlock, CheckDigitIsZeroWhenTheSumEndsInZero)
{
    // 9*1 + 7*0 + 3*0 + 1*1 = 10: the check digit is 0, not 10.
    EXPECT_EQ(bankaccount::checkDigit(QStringLiteral("1001")), 0);
    EXPECT_TRUE(bankaccount::blockValid(QStringLiteral("10010")));
    // A character that is no digit gives -1, which cannot match a check digit.
    EXPECT_EQ(bankaccount::checkDigit(QStringLiteral("10x1")), -1);
}

} // namespace
