#include "closing/pensionfund/FixedWidth.h"

namespace pensionfund::fixed {

QString text(const QString& value, int width)
{
    return value.leftJustified(width, QLatin1Char(' '), true);
}

QString number(qint64 value, int width, const QString& what)
{
    const QString digits = QString::number(value);
    if (value < 0 || digits.size() > width)
        throw FieldRangeError(
            QStringLiteral("%1: a(z) %2 érték nem írható %3 jegyű mezőbe.").arg(what, digits).arg(width));
    return digits.rightJustified(width, QLatin1Char('0'));
}

QString date(const QDate& value)
{
    return value.isValid() ? value.toString(QStringLiteral("yyyyMMdd")) : QString(8, QLatin1Char(' '));
}

} // namespace pensionfund::fixed
