/*
 * Formats report values as text and totals them in decimal digits instead of binary fractions.
 * Numbers and numeric texts pass through DecimalText::fromVariant and parseDecimal into digit
 * strings, which are rounded and then joined with a decimal comma, or added up by DecimalSum as
 * scaled integers. A value that does not read as a number is shown as plain text by the formatters
 * and skipped by the sum. The formatting functions keep no state; DecimalSum carries its total
 * from one add to the next.
 */
#include "platform/report/ReportFormat.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

namespace platform {

namespace {

bool isNumericType(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Accepts an optional sign, digits and at most one point or comma. Blanks inside, a second
// separator or an exponent make it fail, so "1 234", "1.234,5" and "1e5" are not numbers here,
// while ".5" and "5." are.
std::optional<DecimalText> parseDecimal(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    DecimalText result;
    qsizetype i = 0;
    if (text[0] == u'-' || text[0] == u'+') {
        result.negative = text[0] == u'-';
        ++i;
    }
    QString intDigits;
    QString fracDigits;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        // isDigit also accepts digits of other scripts; the limit keeps ASCII ones, because
        // rounded and DecimalSum::add do arithmetic on the character codes.
        if (c.isDigit() && c.unicode() < 128) {
            (seenPoint ? fracDigits : intDigits).append(c);
        } else if ((c == u'.' || c == u',') && !seenPoint) {
            seenPoint = true;
        } else {
            return std::nullopt;
        }
    }
    if (intDigits.isEmpty() && fracDigits.isEmpty())
        return std::nullopt;
    // Stops before the last digit, so "007" becomes "7" and "000" becomes "0", not an empty
    // string.
    qsizetype lead = 0;
    while (lead < intDigits.size() - 1 && intDigits[lead] == u'0')
        ++lead;
    result.integerDigits = intDigits.isEmpty() ? QStringLiteral("0") : intDigits.mid(lead);
    result.fractionDigits = fracDigits;
    return result;
}

bool isZero(const DecimalText& d)
{
    for (const QChar c : d.integerDigits + d.fractionDigits) {
        if (c != u'0')
            return false;
    }
    return true;
}

QString groupThousands(const QString& digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Counts from the right: with 1234567 a blank goes in at i = 1 (six digits left) and i = 4
        // (three left). The i > 0 test keeps "123" from starting with one.
        if (i > 0 && (n - i) % 3 == 0)
            out.append(u' ');
        out.append(digits[i]);
    }
    return out;
}

QString formatDecimal(const QVariant& value, int decimals, bool grouped)
{
    const std::optional<DecimalText> parsed = DecimalText::fromVariant(value);
    if (!parsed)
        return ReportFormat::plain(value);
    // Negative decimals are raised to 0, since rounded uses the count as an index and a length.
    const DecimalText d = parsed->rounded(qMax(0, decimals));
    // The sign is decided after rounding: -0.004 with two decimals prints "0,00", not "-0,00".
    QString text = d.negative && !isZero(d) ? QStringLiteral("-") : QString();
    text += grouped ? groupThousands(d.integerDigits) : d.integerDigits;
    if (!d.fractionDigits.isEmpty())
        text += u',' + d.fractionDigits;
    return text;
}

} // namespace

std::optional<DecimalText> DecimalText::fromVariant(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // The shortest form turns 0.1 into "0.1" without its binary tail. The 'f' notation avoids
        // exponents, which parseDecimal refuses; "nan" and "inf" are refused too.
        return parseDecimal(QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest));
    default:
        if (isNumericType(value))
            return parseDecimal(value.toString());
        if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
            return parseDecimal(value.toString());
        return std::nullopt;
    }
}

// Works on the digits alone and leaves the sign as it is, which is why halves move away from zero:
// -2.5 becomes -3. decimals must not be negative.
DecimalText DecimalText::rounded(int decimals) const
{
    DecimalText r = *this;
    QString frac = fractionDigits;
    if (frac.size() <= decimals) {
        r.fractionDigits = frac.leftJustified(decimals, u'0');
        return r;
    }
    const bool roundUp = frac[decimals] >= u'5';
    // Whole and kept fraction digits form one string so that a carry can cross the point. For
    // 9.996 with two decimals, "999" turns to "000", gets a 1 in front and splits into "10" and
    // "00".
    QString digits = integerDigits + frac.left(decimals);
    if (roundUp) {
        qsizetype i = digits.size() - 1;
        while (i >= 0) {
            if (digits[i] == u'9') {
                digits[i] = u'0';
                --i;
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        // The index passes the left end only when all the digits were nines.
        if (i < 0)
            digits.prepend(u'1');
    }
    // Splitting from the right stays correct when the carry has added a digit.
    r.integerDigits = digits.left(digits.size() - decimals);
    r.fractionDigits = digits.right(decimals);
    return r;
}

QString ReportFormat::number(const QVariant& value, int decimals)
{
    return formatDecimal(value, decimals, false);
}

QString ReportFormat::amount(const QVariant& value, int decimals)
{
    return formatDecimal(value, decimals, true);
}

QString ReportFormat::date(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(format);
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date().toString(format);
    // Text is tried as an ISO date-time, then by its first ten characters, the length of an ISO
    // date, so that an unreadable tail does not lose the date. Text that fits neither comes back
    // trimmed.
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    const QDateTime dateTime = QDateTime::fromString(text, Qt::ISODate);
    if (dateTime.isValid())
        return dateTime.date().toString(format);
    const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(format) : text;
}

QString ReportFormat::time(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::QTime)
        return value.toTime().toString(format);
    // The whole date-time is formatted, so the format may also contain date parts.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(format);
    const QString text = value.toString().trimmed();
    const QDateTime dateTime = QDateTime::fromString(text, Qt::ISODate);
    if (dateTime.isValid())
        return dateTime.toString(format);
    const QTime t = QTime::fromString(text, Qt::ISODate);
    return t.isValid() ? t.toString(format) : text;
}

// Floating values keep the decimal point here; the comma appears only through number and amount.
QString ReportFormat::plain(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy.MM.dd"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    default:
        return value.toString();
    }
}

// Each value is rounded to six decimals before it is added. 12.5 gives the digits "12" and
// "500000", read as 12500000 units. Values that are not numeric change neither the total nor the
// count.
void DecimalSum::add(const QVariant& value)
{
    const std::optional<DecimalText> d = DecimalText::fromVariant(value);
    if (!d)
        return;
    const DecimalText r = d->rounded(Scale);
    __int128 units = 0;
    for (const QChar c : r.integerDigits + r.fractionDigits)
        units = units * 10 + (c.unicode() - u'0');
    units_ += r.negative ? -units : units;
    ++count_;
}

QString DecimalSum::text() const
{
    const bool negative = units_ < 0;
    unsigned __int128 magnitude =
        negative ? static_cast<unsigned __int128>(-units_) : static_cast<unsigned __int128>(units_);
    QString digits;
    // The loop runs at least once, so a zero total still yields a digit.
    do {
        digits.prepend(QChar(u'0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude > 0);
    // Padding to seven digits leaves at least one before the point: 50000 units become "0050000",
    // split into "0" and "050000", and end as "0.05".
    digits = digits.rightJustified(Scale + 1, u'0');
    QString integer = digits.left(digits.size() - Scale);
    QString fraction = digits.right(Scale);
    // Besides shortening the text, this lets result recognise whole totals: toLongLong accepts
    // "12" but not "12.000000".
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    QString text = negative ? QStringLiteral("-") + integer : integer;
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    return text;
}

QVariant DecimalSum::result() const
{
    const QString t = text();
    bool ok = false;
    const qlonglong whole = t.toLongLong(&ok);
    if (ok)
        return whole;
    return t.toDouble();
}

} // namespace platform
