#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace platform {

// An exact decimal read from a report value: sign, digits before and after the point.
// Amounts are formatted from these digits, so no binary rounding ever shows in a report.
struct DecimalText {
    bool negative = false;
    QString integerDigits; // at least "0", no leading zeros
    QString fractionDigits;

    // Reads integers, floating values (shortest exact form) and texts such as "-1234,5"
    // or "1234.50"; nothing for empty, null or non-numeric values.
    static std::optional<DecimalText> fromVariant(const QVariant& value);
    // Rounded to the number of decimals, half away from zero.
    DecimalText rounded(int decimals) const;
};

// Value formatting of report expressions. Hungarian forms: decimal comma, thousands
// separated by a blank, dates as yyyy.MM.dd.
class ReportFormat {
public:
    // "1234,50" for number(1234.5, 2); a text that is not a number comes back unchanged.
    static QString number(const QVariant& value, int decimals);
    // As number, with the thousands separated by a blank: "1 234 567,00".
    static QString amount(const QVariant& value, int decimals);
    // A date (QDate, QDateTime or ISO text) in the given Qt format; empty for null.
    static QString date(const QVariant& value, const QString& format = QStringLiteral("yyyy.MM.dd"));
    // A time or date-time in the given Qt format; empty for null.
    static QString time(const QVariant& value, const QString& format = QStringLiteral("HH:mm:ss"));
    // The text shown for a plain value: numbers in their shortest form, dates as yyyy.MM.dd,
    // date-times as yyyy.MM.dd HH:mm:ss.
    static QString plain(const QVariant& value);
};

// Exact sum of report values (integers, decimals, numeric texts), for the sum() function.
class DecimalSum {
public:
    void add(const QVariant& value);
    void reset()
    {
        units_ = 0;
        count_ = 0;
    }
    // A whole number as qlonglong, otherwise a double of the exact decimal.
    QVariant result() const;
    QString text() const;
    long long count() const { return count_; }

private:
    static constexpr int Scale = 6;
    __int128 units_ = 0; // millionths
    long long count_ = 0;
};

} // namespace platform
