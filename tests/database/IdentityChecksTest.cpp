/*
 * Runs tables of numbers through checkTaxId and checkTaj and compares the result codes. Code 0
 * means valid; the tax number tests ask for a text exactly when the code is not 0, while the TAJ
 * tests compare the text itself. Each table row becomes a test of its own.
 */
#include "core/procedures/IdentityChecks.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using database::checkTaj;
using database::checkTaxId;

struct TaxIdCase {
    const char* name;
    const char* taxId;
    QDate birth;
    int code;
};

class TaxId : public ::testing::TestWithParam<TaxIdCase> {};

TEST_P(TaxId, GivesTheCodeAndATextExactlyWhenInvalid)
{
    const auto r = checkTaxId(QString::fromLatin1(GetParam().taxId), GetParam().birth);
    EXPECT_EQ(r.code, GetParam().code);
    EXPECT_EQ(r.text.isEmpty(), r.code == 0) << r.text.toStdString();
}

// The check digit is the sum of the first nine digits times 1 to 9, modulo 11: 841407123 gives
// 127, remainder 6. For 841407006 the sum is 131 and the remainder 10, which no digit can match.
// Digits two to six count days from 1867-01-01, so 41407 is 1980-05-15. With a wrong check digit,
// code 2 means the date agrees and 1 that it does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaxId,
    ::testing::Values(TaxIdCase{"valid", "8414071236", QDate(1980, 5, 15), 0},
                      TaxIdCase{"validOther", "8397804560", QDate(1975, 12, 1), 0},
                      TaxIdCase{"validWithoutBirthDate", "8414071236", QDate(), 0},
                      TaxIdCase{"surroundingBlanks", " 8414071236 ", QDate(1980, 5, 15), 0},
                      TaxIdCase{"checkDigitWrongDateRight", "8414071230", QDate(1980, 5, 15), 2},
                      TaxIdCase{"checkDigitWrongDateWrong", "8414071230", QDate(1975, 12, 1), 1},
                      TaxIdCase{"remainderTenIsInvalid", "8414070060", QDate(1980, 5, 15), 2},
                      TaxIdCase{"validButOtherBirthDate", "8414071236", QDate(1975, 12, 1), 3},
                      TaxIdCase{"notBeginningWith8", "7414071236", QDate(1980, 5, 15), 4},
                      TaxIdCase{"short", "841407123", QDate(1980, 5, 15), 8},
                      TaxIdCase{"empty", "", QDate(1980, 5, 15), 8},
                      TaxIdCase{"long", "84140712360", QDate(1980, 5, 15), 9},
                      TaxIdCase{"letters", "84140x1236", QDate(1980, 5, 15), 1}),
    CaseName());

struct TajCase {
    const char* name;
    const char* taj;
    int code;
    const char* text;
};

class Taj : public ::testing::TestWithParam<TajCase> {};

TEST_P(Taj, GivesTheCodeAndText)
{
    const auto r = checkTaj(QString::fromLatin1(GetParam().taj));
    EXPECT_EQ(r.code, GetParam().code);
    EXPECT_EQ(r.text, QString::fromUtf8(GetParam().text));
}

// The first eight digits are weighted 3 and 7 in turn, and the sum modulo 10 is the ninth:
// 12345678 gives 48 + 140 = 188, so 8. A wrong length has its own code and text, apart from the
// general error.
INSTANTIATE_TEST_SUITE_P(Cases, Taj,
                         ::testing::Values(TajCase{"valid", "123456788", 0, ""},
                                           TajCase{"validLeadingZero", "037452315", 0, ""},
                                           TajCase{"wrongCheckDigit", "123456789", 1, "A TAJ szám hibás"},
                                           TajCase{"letters", "12345678A", 1, "A TAJ szám hibás"},
                                           TajCase{"short", "12345678", 8, "A TAJ szám rövid"},
                                           TajCase{"long", "1234567880", 9, "A TAJ szám hosszú"}),
                         CaseName());
