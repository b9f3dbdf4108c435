/*
 * Builds the texts by editing locale-independent digit strings.
 */
#include "closing/procedures/WorkListTexts.h"

#include <cmath>

namespace database::worklisttexts {

QString groupedWhole(qint64 value)
{
    QString digits = QString::number(value < 0 ? -value : value);
    // Working from the right keeps pending positions valid: 1234567 splits at 4, then 1.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(' '));
    return value < 0 ? QStringLiteral("-") + digits : digits;
}

QString quantityText(double value)
{
    QString text = QString::number(std::round(value * 100) / 100, 'f', 2);
    // Stops at the point, so 100.00 keeps its whole-number zeros.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A value like -0.001 rounds to negative zero, whose sign is dropped.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace database::worklisttexts
