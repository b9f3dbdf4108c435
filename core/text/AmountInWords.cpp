/*
 * Splits the amount into millions, thousands and the rest, turns each non-zero group into words
 * with the same routine and joins the groups with hyphens. For example 1 002 015 gives the groups
 * 1, 2 and 15 and reads "azaz egymillió-kettőezer-tizenöt".
 */
#include "core/text/AmountInWords.h"

#include <QStringList>
#include <array>
#include <stdexcept>

namespace {

// The index is the digit itself. Entry 0 just keeps the numbering straight, since groupWords skips
// zero digits; the same holds for tensWords.
const std::array<QString, 10> unitWords = {
    QString(),
    QStringLiteral("egy"),
    QStringLiteral("kettő"),
    QStringLiteral("három"),
    QStringLiteral("négy"),
    QStringLiteral("öt"),
    QStringLiteral("hat"),
    QStringLiteral("hét"),
    QStringLiteral("nyolc"),
    QStringLiteral("kilenc"),
};

const std::array<QString, 10> tensWords = {
    QString(),
    QStringLiteral("tíz"),
    QStringLiteral("húsz"),
    QStringLiteral("harminc"),
    QStringLiteral("negyven"),
    QStringLiteral("ötven"),
    QStringLiteral("hatvan"),
    QStringLiteral("hetven"),
    QStringLiteral("nyolcvan"),
    QStringLiteral("kilencven"),
};

// Words of a group of three digits (1-999).
QString groupWords(int group)
{
    const int hundreds = group / 100;
    const int tens = group / 10 % 10;
    const int units = group % 10;
    QString words;
    if (hundreds > 0)
        words += unitWords[hundreds] + QStringLiteral("száz");
    // The combining form depends on a unit following: 20 stays "húsz", while 123 becomes "egyszáz"
    // + "huszon" + "három".
    if (tens > 0) {
        // 11-19 and 21-29 take the combining forms "tizen" and "huszon".
        if (units > 0 && tens == 1)
            words += QStringLiteral("tizen");
        else if (units > 0 && tens == 2)
            words += QStringLiteral("huszon");
        else
            words += tensWords[tens];
    }
    if (units > 0)
        words += unitWords[units];
    return words;
}

} // namespace

QString AmountInWords(qint64 amount)
{
    // The range check comes first: it keeps the groups below 1000, so the casts to int lose
    // nothing and the digits stay within the word tables.
    if (amount < 0 || amount > 999'999'999)
        throw std::out_of_range("AmountInWords: amount outside 0..999999999");
    if (amount == 0)
        return QStringLiteral("nulla");

    const int millions = int(amount / 1'000'000);
    const int thousands = int(amount / 1000 % 1000);
    const int units = int(amount % 1000);
    QStringList groups;
    if (millions > 0)
        groups << groupWords(millions) + QStringLiteral("millió");
    if (thousands > 0)
        groups << groupWords(thousands) + QStringLiteral("ezer");
    if (units > 0)
        groups << groupWords(units);
    return QStringLiteral("azaz ") + groups.join(u'-');
}
