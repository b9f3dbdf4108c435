/*
 * Turns typed text into one of three states: empty, a date, or not a date. The text is matched
 * against a separated and a packed pattern, and the calendar then decides whether the numbers form
 * a real day.
 */
#include "platform/text/DateEntry.h"

#include <QRegularExpression>

namespace platform {

DateEntry DateEntry::read(const QString& typed)
{
    DateEntry entry;
    const QString text = typed.trimmed();
    static const QRegularExpression separatorsOnly(QStringLiteral("^[\\s.\\-/]*$"));
    if (separatorsOnly.match(text).hasMatch())
        return entry;
    // Set before the checks, so each early return below reports a failed reading.
    entry.state_ = State::NotADate;
    // Year, month and day apart, each followed by a separator (a closing dot is allowed), or eight digits.
    static const QRegularExpression parted(
        QStringLiteral("^(\\d{4})\\s*[.\\-/]\\s*(\\d{1,2})\\s*[.\\-/]\\s*(\\d{1,2})\\.?$"));
    static const QRegularExpression packed(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    QRegularExpressionMatch m = parted.match(text);
    if (!m.hasMatch())
        m = packed.match(text);
    if (!m.hasMatch())
        return entry;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The patterns check only digit counts; 2021.02.30 matches but is refused here.
    if (!date.isValid())
        return entry;
    entry.state_ = State::Date;
    entry.date_ = date;
    return entry;
}

QString DateEntry::shown(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

} // namespace platform
