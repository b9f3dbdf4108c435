/*
 * Converts hours between text, hundredths and amounts in whole-number arithmetic, so that a
 * product is exact until its single rounding. Text and database values enter through
 * HundredthsFromText, and each rounding ends in RoundHalfEven.
 */
#include "student/wages/StudentFigures.h"

#include <QVariant>

#include "platform/data/NumberText.h"

#include <QVariant>

namespace student {

qint64 RoundHalfEven(qint64 numerator, qint64 denominator)
{
    qint64 quotient = numerator / denominator;
    qint64 remainder = numerator % denominator;
    // C++ division truncates toward zero, so a negative remainder is moved to the floor form. For
    // -5 / 2 the pair -2, -1 becomes -3, 1; the tie then finds -3 odd and raises it to -2.
    if (remainder < 0) {
        remainder += denominator;
        --quotient;
    }
    const qint64 twice = remainder * 2;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

std::optional<qint64> HundredthsFromText(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? t : t.left(point);
    const QString fraction = point < 0 ? QString() : t.mid(point + 1);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    for (const QString& part : {whole, fraction})
        for (const QChar c : part)
            if (!c.isDigit() || c.unicode() > '9')
                return std::nullopt;
    if (whole.size() > 12 || fraction.size() > 12)
        return std::nullopt;
    qint64 scale = 1;
    for (qsizetype i = 0; i < fraction.size(); ++i)
        scale *= 10;
    const qint64 digits =
        (whole.isEmpty() ? 0 : whole.toLongLong()) * scale + (fraction.isEmpty() ? 0 : fraction.toLongLong());
    // Up to two decimals scale exactly: "7,5" gives 75 * (100 / 10) = 750. More decimals round:
    // "7.125" gives 712500 / 1000, a tie that goes to 712.
    const qint64 value = fraction.size() <= 2 ? digits * (100 / scale) : RoundHalfEven(digits * 100, scale);
    return negative ? -value : value;
}

// Text that is no number also counts as 0 here, so a caller that must tell the two apart uses
// HundredthsFromText.
qint64 HundredthsOf(const QVariant& value)
{
    if (value.isNull())
        return 0;
    return HundredthsFromText(platform::PlainNumberText(value)).value_or(0);
}

QString HoursText(qint64 hundredths)
{
    // The sign is written apart because -50 / 100 is 0 and would lose it; -50 gives "-0.50".
    const qint64 magnitude = hundredths < 0 ? -hundredths : hundredths;
    return QStringLiteral("%1%2.%3")
        .arg(hundredths < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

double HoursValue(qint64 hundredths)
{
    return static_cast<double>(hundredths) / 100.0;
}

qint64 WholeHours(qint64 hundredths)
{
    return RoundHalfEven(hundredths, 100);
}

qint64 WageAmount(qint64 hourlyWage, qint64 hundredths)
{
    return RoundHalfEven(hourlyWage * hundredths, 100);
}

} // namespace student
