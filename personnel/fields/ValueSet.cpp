/*
 * Tests a value against a semicolon-separated set by bringing both sides to one canonical text and
 * comparing the texts, so no floating-point rounding is involved. contains stops at the first item
 * that matches.
 */
#include "personnel/fields/ValueSet.h"

#include <QStringList>

namespace valueset {

QString canonical(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    QString sign;
    QString body = t;
    if (body.startsWith(QLatin1Char('-')) || body.startsWith(QLatin1Char('+'))) {
        if (body.front() == QLatin1Char('-'))
            sign = QStringLiteral("-");
        body = body.mid(1);
    }
    const qsizetype point = body.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? body : body.left(point);
    QString fraction = point < 0 ? QString() : body.mid(point + 1);
    const auto digitsOnly = [](const QString& s) {
        for (const QChar c : s) {
            if (!c.isDigit())
                return false;
        }
        return true;
    };
    // A lone sign or separator is no number and comes back as typed.
    if (whole.isEmpty() && fraction.isEmpty())
        return text.trimmed();
    // A second separator lands in the fraction and fails here: "1,2,3" comes back with its commas.
    if (!digitsOnly(whole) || !digitsOnly(fraction))
        return text.trimmed();
    // The last digit stays, so "00" becomes "0" and not an empty text.
    while (whole.size() > 1 && whole.front() == QLatin1Char('0'))
        whole.remove(0, 1);
    // ",5" becomes "0.5".
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    while (!fraction.isEmpty() && fraction.back() == QLatin1Char('0'))
        fraction.chop(1);
    const QString number = fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
    // The sign is dropped for zero, so "-0,00" equals "0"; a plus sign was never kept.
    return number == QLatin1String("0") ? number : sign + number;
}

bool contains(const QString& set, const QString& value)
{
    const QString wanted = canonical(value);
    // Splitting an empty set gives one empty item, so an empty value matches it.
    const QStringList items = set.split(QLatin1Char(';'));
    for (const QString& item : items) {
        if (canonical(item) == wanted)
            return true;
    }
    return false;
}

QString refusalMessage(const QString& set)
{
    return QStringLiteral("A megadott érték nem szerepel az értékkészletben! (") + set + QLatin1Char(')');
}

} // namespace valueset
