/*
 * Builds and reads code lists in which commas enclose each code; append keeps that form and codes
 * turns it into distinct numbers in order of first appearance.
 */
#include "queries/common/CodeList.h"

#include <QStringList>

namespace queries {

QString CodeList::append(const QString& text, const QString& code)
{
    const QString trimmed = code.trimmed();
    // The commas on both sides keep a code from matching inside a longer one: 5 appended to ",15,"
    // gives ",15,5,".
    if (trimmed.isEmpty() || text.contains(QLatin1Char(',') + trimmed + QLatin1Char(',')))
        return text;
    return text + (text.endsWith(QLatin1Char(',')) ? QString() : QStringLiteral(",")) + trimmed +
           QLatin1Char(',');
}

QString CodeList::sent(const QString& text)
{
    return text.trimmed().isEmpty() ? blank : text;
}

std::optional<QList<int>> CodeList::codes(const QString& text)
{
    if (text.contains(QStringLiteral("##")))
        return std::nullopt;
    QList<int> result;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int code = part.trimmed().toInt(&ok);
        if (ok && !result.contains(code))
            result << code;
    }
    return result;
}

} // namespace queries
