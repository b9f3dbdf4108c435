/*
 * Checks an account number as two blocks that each end in their own check digit. isValid answers
 * yes or no, while check applies the same block test and reports which condition failed first.
 */
#include "core/text/BankAccount.h"

namespace bankaccount {

// The weights start again at 9 in each block. For 1234567 the sum is 144, so the check digit is 6;
// the outer modulo turns 10 into 0 when the sum ends in 0.
int checkDigit(QStringView digitsBeforeLast)
{
    static constexpr int weights[] = {9, 7, 3, 1};
    int sum = 0;
    for (qsizetype i = 0; i < digitsBeforeLast.size(); ++i) {
        const QChar c = digitsBeforeLast.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        sum += weights[i % 4] * (c.unicode() - '0');
    }
    return (10 - sum % 10) % 10;
}

bool blockValid(QStringView block)
{
    if (block.size() < 2)
        return false;
    const QChar last = block.back();
    if (last < QLatin1Char('0') || last > QLatin1Char('9'))
        return false;
    // A result of -1 for a non-digit equals no digit, so such a block fails here.
    return checkDigit(block.first(block.size() - 1)) == last.unicode() - '0';
}

bool isValid(const QString& account)
{
    if (account.size() != 16 && account.size() != 24)
        return false;
    const QStringView digits(account);
    return blockValid(digits.first(8)) && blockValid(digits.sliced(8));
}

CheckCode check(const QString& account)
{
    if (account.size() < 16)
        return TooShort;
    if (account.size() > 24)
        return TooLong;
    // After the two tests above this catches the lengths 17 to 23.
    if (account.size() != 16 && account.size() != 24)
        return LengthBetween;
    const QStringView digits(account);
    if (!blockValid(digits.first(8)))
        return FirstBlockWrong;
    return blockValid(digits.sliced(8)) ? Valid : SecondBlockWrong;
}

} // namespace bankaccount
