/*
 * Checks two Hungarian identity numbers and reports a code with a message for the user. Both
 * checks trim the text, then test for digits, then for length, and only then calculate, because
 * digit reads positions without testing that they exist.
 */
#include "core/procedures/IdentityChecks.h"

namespace database {

namespace {

// True for empty text as well, so blank input passes on to the length test and is reported as
// short (8), not wrong (1).
bool allDigits(const QString& s)
{
    for (const QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

int digit(const QString& s, int position)
{
    return s.at(position - 1).unicode() - '0';
}

} // namespace

CheckResult checkTaxId(const QString& taxId, const QDate& birthDate)
{
    const QString s = taxId.trimmed();
    if (!allDigits(s))
        return {1, QStringLiteral("Az adóazonosító jel hibás")};
    if (s.size() < 10)
        return {8, QStringLiteral("Az adóazonosító jel rövid")};
    if (s.size() > 10)
        return {9, QStringLiteral("Az adóazonosító jel hosszú")};
    if (s.at(0) != QLatin1Char('8'))
        return {4, QStringLiteral("Az adóazonosító jel nem 8-al kezdődik")};

    // Example: digits 2-6 of 37620 stand for 1970-01-01, which is 37620 days after 1867-01-01.
    const int days = s.mid(1, 5).toInt();
    const bool dateKnown = birthDate.isValid();
    const bool dateMatches = dateKnown && QDate(1867, 1, 1).addDays(days) == birthDate;

    int sum = 0;
    for (int i = 1; i <= 9; ++i)
        sum += digit(s, i) * i;
    // Example: 800000001 gives 8 x 1 + 1 x 9 = 17, and 17 mod 11 = 6, so the tenth digit must be
    // 6.
    const int check = sum % 11;
    if (check == 10 || check != digit(s, 10)) {
        if (dateMatches)
            return {2, QStringLiteral(
                           "Az adóazonosító jel a születési dátumnak megfelel de a kontrollszám hibás")};
        return {1, QStringLiteral("Az adóazonosító jel hibás")};
    }
    if (dateKnown && !dateMatches)
        return {3, QStringLiteral("Az adóazonosító jel jó de a születési dátumnak nem felel meg")};
    return {0, QString()};
}

CheckResult checkTaj(const QString& taj)
{
    const QString s = taj.trimmed();
    if (!allDigits(s))
        return {1, QStringLiteral("A TAJ szám hibás")};
    if (s.size() < 9)
        return {8, QStringLiteral("A TAJ szám rövid")};
    if (s.size() > 9)
        return {9, QStringLiteral("A TAJ szám hosszú")};
    const int odd = digit(s, 1) + digit(s, 3) + digit(s, 5) + digit(s, 7);
    const int even = digit(s, 2) + digit(s, 4) + digit(s, 6) + digit(s, 8);
    // Example: 12345678 gives 3 x 16 + 7 x 20 = 188, so the ninth digit must be 8.
    if ((3 * odd + 7 * even) % 10 != digit(s, 9))
        return {1, QStringLiteral("A TAJ szám hibás")};
    return {0, QString()};
}

} // namespace database
