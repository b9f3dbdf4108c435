/*
 * Supplies the two-character status prefixes, the SQL condition that selects by them, and the
 * replacement of one position in a status text.
 */
#include "student/wages/StatusText.h"

namespace student {

const QStringList& StatusText::hoursPrefixes()
{
    static const QStringList prefixes{QStringLiteral("00"), QStringLiteral("02"), QStringLiteral("03"),
                                      QStringLiteral("04")};
    return prefixes;
}

const QStringList& StatusText::masterPrefixes()
{
    static const QStringList prefixes{QStringLiteral("01")};
    return prefixes;
}

QString StatusText::prefixCondition(const QString& column, const QStringList& prefixes)
{
    QStringList quoted;
    for (const QString& p : prefixes)
        quoted << QLatin1Char('\'') + p + QLatin1Char('\'');
    return QStringLiteral("SUBSTR(%1, 1, 2) IN (%2)").arg(column, quoted.join(QStringLiteral(", ")));
}

// Positions count from 1, so index position - 1 is replaced. Setting position 4 of "02" to "1"
// first pads to "0200", then gives "0201". The value must be one character, or later positions
// shift.
QString StatusText::withPosition(const QString& status, int position, const QString& value)
{
    QString result = status;
    if (result.size() < position)
        result += QString(position - result.size(), QLatin1Char('0'));
    result.replace(position - 1, 1, value);
    return result;
}

} // namespace student
