#pragma once

#include <QString>
#include <QStringView>

// The check of a Hungarian bank account number written as digits only (16 or 24 digits, no hyphens).
// The number is checked in blocks: the first eight digits form one block, the rest (8 or 16 digits) the
// second. In each block the weights 9, 7, 3, 1 repeat over every digit but the last; the last digit is
// (10 - weighted sum mod 10) mod 10. Any other length, and any character other than a digit, makes the
// number invalid. Shared by the company settings and the transfer targets of a person.
namespace bankaccount {

// The check digit that the digits before the block's last one call for; -1 when one is not a digit.
int checkDigit(QStringView digitsBeforeLast);
// True when the block's last digit is the check digit of the digits before it.
bool blockValid(QStringView block);
// True for a 16- or 24-digit number whose two blocks pass.
bool isValid(const QString& account);

// The result of the transfer-target check of a person's account, as its callers read it.
enum CheckCode {
    Valid = 0,
    FirstBlockWrong = 1,  // the first eight digits fail; the rest is not looked at
    SecondBlockWrong = 2, // the first block passes, the rest fails
    TooShort = 7,         // fewer than 16 characters
    LengthBetween = 8,    // between 16 and 24 characters
    TooLong = 9,          // more than 24 characters
};
CheckCode check(const QString& account);

} // namespace bankaccount
