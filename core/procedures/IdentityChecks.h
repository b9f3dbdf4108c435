#pragma once

#include <QDate>
#include <QString>

namespace database {

struct CheckResult {
    int code = 0; // 0 valid
    QString text; // blank exactly when valid
};

// Hungarian tax identification number: 10 digits, the first 8, digits 2-6 the days from 1867-01-01 to
// the birth date, the 10th the sum of digit i times i over digits 1-9 modulo 11 (10 makes it invalid).
// Codes: 0 valid, 1 wrong, 2 birth-date part right but check digit wrong, 3 valid but not matching the
// birth date, 4 not beginning with 8, 8 short, 9 long. An invalid birth date skips the date comparison.
CheckResult checkTaxId(const QString& taxId, const QDate& birthDate);

// Social-security (TAJ) number: 9 digits, the 9th (3 x (d1+d3+d5+d7) + 7 x (d2+d4+d6+d8)) mod 10.
// Codes: 0 valid, 1 wrong, 8 short, 9 long.
CheckResult checkTaj(const QString& taj);

} // namespace database
