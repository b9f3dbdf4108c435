/*
 * Turns filter text into values ready for binding, payroll periods into date ranges, and database
 * values into the text of rendered lines. The functions share no state. Type names pass through
 * one folding helper, so "d", " D " and "D" count as the same type everywhere. ReadFilterValue
 * tries the numeric types, then the date types, and takes the rest as text.
 */
#include "queries/listgen/ListValues.h"

#include "core/text/DateRoutines.h"
#include "core/text/SqlLiteral.h"
#include "platform/data/NumberText.h"

#include <QDateTime>

namespace listgen {

namespace {

QString folded(const QString& typeName)
{
    return typeName.trimmed().toUpper();
}

bool isNumeric(const QString& typeName)
{
    const QString t = folded(typeName);
    return t == QLatin1String("N") || t == QLatin1String("I") || t == QLatin1String("NUMERIC") ||
           t == QLatin1String("INT");
}

// Counting starts from day 1, so no month length can shift the result, and the year rolls over by
// itself: 2024, 1 with one month back gives 2023-12-01.
QDate firstOfMonthsBefore(int year, int month, int monthsBack)
{
    return QDate(year, month, 1).addMonths(-monthsBack);
}

} // namespace

bool IsDateFilterType(const QString& typeName)
{
    const QString t = folded(typeName);
    return t == QLatin1String("D") || t == QLatin1String("DATETIME");
}

bool IsMacroType(const QString& typeName)
{
    return folded(typeName) == QLatin1String("D");
}

bool IsDateBoxType(const QString& typeName)
{
    return folded(typeName) == QLatin1String("DATETIME");
}

QString DigitFilter(const QString& text, const QString& extra)
{
    QString digits;
    for (const QChar c : text.trimmed()) {
        // Only the ASCII digits count; digits of other scripts are dropped unless the caller lists
        // them as extra.
        if ((c >= u'0' && c <= u'9') || extra.contains(c))
            digits += c;
    }
    return digits;
}

FilterValue ReadFilterValue(const QString& typeName, const QString& text)
{
    const QString value = text.trimmed();
    if (isNumeric(typeName)) {
        // Whole numbers are tried first so that they are bound as integers and not through a
        // double; only the rest is read as a fraction.
        if (const std::optional<qint64> whole = platform::WholeNumberFromText(value))
            return {QVariant(*whole), QString::number(*whole)};
        if (const std::optional<double> number = platform::NumberFromText(value))
            return {QVariant(*number), QString::number(*number, 'g', 15)};
        return {};
    }
    if (IsDateFilterType(typeName)) {
        const QString digits = DigitFilter(value);
        // The separators are gone here, so month and day need their leading zeros: "2024.01.31."
        // gives 20240131, while "2024.1.31" gives seven digits and is refused. Eight digits that
        // are no calendar day, such as 20240230, fail as well.
        const QDate date =
            digits.size() == 8 ? QDate::fromString(digits, QStringLiteral("yyyyMMdd")) : QDate();
        if (!date.isValid())
            return {};
        return {QVariant(date), QuoteSqlText(DateText(date))};
    }
    // Text is valid even when blank, so ok() does not tell a caller whether anything was entered.
    return {QVariant(value), value.isEmpty() ? QStringLiteral("''") : SqlLiteral(value)};
}

std::optional<std::pair<QDate, QDate>> PeriodMacroRange(const QString& macro, int year, int month)
{
    const int periodMonth = month >= 1 && month <= 12 ? month : 1;
    if (macro == QLatin1String("$EHavi$") || macro == QLatin1String("$THavi$")) {
        // The two month macros have no January fallback: without a real month there is no range.
        if (month < 1 || month > 12)
            return std::nullopt;
        const QDate from = firstOfMonthsBefore(year, month, macro == QLatin1String("$EHavi$") ? 1 : 0);
        // The last day is the day before the next period starts, which gets month lengths and leap
        // years right.
        return std::make_pair(from, from.addMonths(1).addDays(-1));
    }
    if (macro == QLatin1String("$E4ev$")) {
        // Integer division finds the quarter's first month: May gives (5 - 1) / 3 * 3 + 1 = 4, so
        // the range runs from 1 January to 31 March.
        const QDate quarter(year, (periodMonth - 1) / 3 * 3 + 1, 1);
        const QDate from = quarter.addMonths(-3);
        return std::make_pair(from, from.addMonths(3).addDays(-1));
    }
    if (macro == QLatin1String("$EFev$")) {
        // March falls in the half-year from 1 January, so the range is July to December of the
        // previous year.
        const QDate half(year, periodMonth <= 6 ? 1 : 7, 1);
        const QDate from = half.addMonths(-6);
        return std::make_pair(from, from.addMonths(6).addDays(-1));
    }
    return std::nullopt;
}

QString ValueText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return DateText(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        return moment.time() == QTime(0, 0) ? DateText(moment.date()) : DateTimeText(moment);
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return platform::PlainNumberText(value).replace(u'.', u',');
    default:
        return value.toString();
    }
}

QString CellText(const QString& value, const QString& alignment, int width)
{
    if (width <= 0)
        return {};
    const QString v = value.trimmed();
    if (v.isEmpty())
        return QString(width, u' ');
    // With width 3, "12345" becomes "345" under J and "123" otherwise.
    if (alignment.trimmed() == QLatin1String("J"))
        return v.size() >= width ? v.right(width) : QString(width - v.size(), u' ') + v;
    return v.size() >= width ? v.left(width) : v + QString(width - v.size(), u' ');
}

QString LineCut(const QString& text)
{
    return text.left(400);
}

QString OperatorSql(const QString& op)
{
    const QString o = op.trimmed().toLower();
    // Only the words listed here come back, so the result never carries other stored text into a
    // statement. Between and between_d are returned as these lower-case words, unlike the
    // upper-case LIKE pair.
    for (const char* plain : {"=", "<", "<=", ">", ">=", "!="}) {
        if (o == QLatin1String(plain))
            return o;
    }
    if (o == QLatin1String("like"))
        return QStringLiteral("LIKE");
    if (o == QLatin1String("not like"))
        return QStringLiteral("NOT LIKE");
    if (o == QLatin1String("between") || o == QLatin1String("between_d"))
        return o;
    return {};
}

} // namespace listgen
