/*
 * Turns a number or a date into fixed-length text, refusing a number that does not fit instead of
 * cutting it.
 */
#include "closing/files/FixedWidthField.h"

namespace closing::fixedwidth {

std::optional<QString> zeroPadded(qint64 value, int width)
{
    const QString digits = QString::number(value);
    if (value < 0 || digits.size() > width)
        return std::nullopt;
    // 42 at width 5 gives 00042.
    return digits.rightJustified(width, QLatin1Char('0'));
}

QString date(const QDate& value)
{
    return value.isValid() ? value.toString(QStringLiteral("yyyyMMdd")) : QString(8, QLatin1Char(' '));
}

} // namespace closing::fixedwidth
