/*
 * Formats values as fields of fixed width for the return files, leaving digits and dates to the
 * shared closing helpers.
 */
#include "closing/pensionfund/FixedWidth.h"

#include "closing/files/FixedWidthField.h"

namespace pensionfund::fixed {

QString text(const QString& value, int width)
{
    return value.leftJustified(width, QLatin1Char(' '), true);
}

QString number(qint64 value, int width, const QString& what)
{
    // An empty result means the value does not fit, such as 12345 in four digits.
    if (const auto field = closing::fixedwidth::zeroPadded(value, width))
        return *field;
    throw FieldRangeError(QStringLiteral("%1: a(z) %2 érték nem írható %3 jegyű mezőbe.")
                              .arg(what, QString::number(value))
                              .arg(width));
}

QString date(const QDate& value)
{
    return closing::fixedwidth::date(value);
}

} // namespace pensionfund::fixed
