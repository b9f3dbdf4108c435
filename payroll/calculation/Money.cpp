/*
 * Turns text and database values into integer fillér and back, and does the rounded integer
 * division that percentages and whole-forint amounts rest on. Text for money and for rates takes
 * one parser, which scales by two decimals. Database integers and doubles are scaled on their own,
 * and other types go through the text parser. The three rounding rules are applied in a single
 * division routine, so the functions that return whole forints round alike.
 */
#include "payroll/calculation/Money.h"

namespace payroll {

Rounding roundingFromSetting(const QString& letter)
{
    const QString l = letter.trimmed().toUpper();
    if (l == QLatin1String("B"))
        return Rounding::HalfEven;
    if (l == QLatin1String("L"))
        return Rounding::Down;
    return Rounding::HalfUp;
}

namespace {

// A decimal text with at most `places` decimals, scaled by 10^places.
qint64 parseScaled(const QString& text, int places, bool* ok)
{
    QString t = text.trimmed();
    bool good = !t.isEmpty();
    bool negative = false;
    if (good && (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')))) {
        negative = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? t : t.left(point);
    QString fraction = point < 0 ? QString() : t.mid(point + 1);
    // Trailing zeros beyond the places carry nothing ("612000.500" from a server).
    while (fraction.size() > places && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // Fifteen whole digits plus two decimals make at most 17 digits, which fit in 64 bits. A lone
    // sign or point has no digits and is refused.
    good =
        good && (!whole.isEmpty() || !fraction.isEmpty()) && fraction.size() <= places && whole.size() <= 15;
    qint64 value = 0;
    // Padding the fraction gives the scale: "18.5" is read as the digits 1850. A second sign or
    // point fails the digit test here.
    for (const QChar ch : whole + fraction.leftJustified(places, QLatin1Char('0'))) {
        if (!ch.isDigit()) {
            good = false;
            break;
        }
        value = value * 10 + ch.digitValue();
    }
    if (ok)
        *ok = good;
    if (!good)
        return 0;
    return negative ? -value : value;
}

} // namespace

Money parseMoney(const QString& text, bool* ok)
{
    return parseScaled(text, 2, ok);
}

int parseRate(const QString& text, bool* ok)
{
    return static_cast<int>(parseScaled(text, 2, ok));
}

Money moneyFromValue(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // An integer column holds whole forints: 1500 becomes 150000 fillér.
        return value.toLongLong() * forint;
    case QMetaType::Double: {
        // SQLite keeps a NUMERIC(15, 2) with a fraction as a double: its two decimals are exact
        // enough to be read back by rounding.
        const double d = value.toDouble() * 100.0;
        // The cast truncates towards zero, so the half is added away from zero first.
        return static_cast<qint64>(d < 0 ? d - 0.5 : d + 0.5);
    }
    default:
        return parseMoney(value.toString());
    }
}

QString moneyText(Money amount)
{
    // The sign is written separately because -50 / 100 is 0 and would lose it; -50 gives "-0.50".
    const bool negative = amount < 0;
    const qint64 a = negative ? -amount : amount;
    return (negative ? QStringLiteral("-") : QString()) + QString::number(a / 100) + QLatin1Char('.') +
           QString::number(a % 100).rightJustified(2, QLatin1Char('0'));
}

qint64 divideRounded(qint64 numerator, qint64 denominator, Rounding rounding)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // Rounding works on the magnitude, so -250 over 100 with HalfUp gives -3, mirroring 3 for 250.
    // The denominator must not be zero.
    const bool negative = numerator < 0;
    const qint64 n = negative ? -numerator : numerator;
    qint64 q = n / denominator;
    const qint64 r = n % denominator;
    switch (rounding) {
    case Rounding::Down:
        break;
    case Rounding::HalfUp:
        if (2 * r >= denominator)
            ++q;
        break;
    case Rounding::HalfEven:
        // On a tie only an odd quotient moves up: 250 over 100 stays 2, 350 becomes 4.
        if (2 * r > denominator || (2 * r == denominator && q % 2 == 1))
            ++q;
        break;
    }
    return negative ? -q : q;
}

Money wholeForints(Money amount, Rounding rounding)
{
    return divideRounded(amount, forint, rounding) * forint;
}

// For 1000.50 forints at 18.5 %, 100050 * 1850 / 10^6 is 185.09, so 185 forints, returned as
// 18500.
Money percentOf(Money amount, int rate, Rounding rounding)
{
    // fillér × hundredths of a per cent / 10^4 is fillér; / 10^6 is forints.
    return divideRounded(amount * rate, 1000000, rounding) * forint;
}

} // namespace payroll
