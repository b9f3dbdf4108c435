/*
 * Reads one field's value as text, a number or a date, whatever type the variant holds. Null is
 * answered first, so the conversions below it see real values only. The numeric readers try the
 * variant's own conversion before they parse its text, and the date readers share
 * variantToDateTime, which needs no Field. Unreadable content raises no error: it comes back as 0
 * or an invalid date.
 */
#include "platform/data/Field.h"

#include <QRegularExpression>

#include <cmath>

namespace platform {

QString Field::asString() const
{
    if (isNull())
        return {};
    switch (value_.typeId()) {
    case QMetaType::QDate:
        return value_.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return value_.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QString: {
        // SQLite keeps a bound date and time as the text "yyyy-MM-ddTHH:mm:ss.zzz"; it reads as
        // the same text as a server's timestamp column.
        static const QRegularExpression storedDateTime(
            QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d)T(\\d\\d:\\d\\d:\\d\\d)(\\.\\d{1,3})?$"));
        const QString text = value_.toString();
        // This cheap test spares ordinary text the regular expression: 19 characters is the form
        // without a fraction, 23 the one with three decimals.
        if (text.size() < 19 || text.size() > 23 || text.at(10) != QLatin1Char('T'))
            return text;
        const QRegularExpressionMatch match = storedDateTime.match(text);
        if (match.hasMatch())
            return match.captured(1) + QLatin1Char(' ') + match.captured(2);
        return text;
    }
    default:
        return value_.toString();
    }
}

qint64 Field::asInt64() const
{
    if (isNull())
        return 0;
    bool ok = false;
    const qint64 whole = value_.toLongLong(&ok);
    if (ok)
        return whole;
    // Text with decimals fails toLongLong, so it is read as a double and rounded half away from
    // zero: "12.50" gives 13, "-12.50" gives -13.
    const double d = value_.toString().trimmed().toDouble(&ok);
    return ok ? static_cast<qint64>(std::llround(d)) : 0;
}

int Field::asInt() const
{
    return static_cast<int>(asInt64());
}

double Field::asFloat() const
{
    if (isNull())
        return 0.0;
    bool ok = false;
    const double d = value_.toDouble(&ok);
    return ok ? d : value_.toString().trimmed().toDouble();
}

QDate Field::asDate() const
{
    if (isNull())
        return {};
    if (value_.typeId() == QMetaType::QDate)
        return value_.toDate();
    return variantToDateTime(value_).date();
}

QDateTime Field::asDateTime() const
{
    return isNull() ? QDateTime() : variantToDateTime(value_);
}

QDateTime variantToDateTime(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    default:
        break;
    }
    QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    text.replace(QLatin1Char(' '), QLatin1Char('T'));
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(text, Qt::ISODate);
    // When the time part cannot be parsed, the first ten characters may still hold a date, which
    // then counts from the start of that day; otherwise the result stays invalid.
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
        if (d.isValid())
            dt = d.startOfDay();
    }
    return dt;
}

} // namespace platform
