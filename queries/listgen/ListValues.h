#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

// The value rules of the list generator: how a field's type name reads a filter value, the period
// macros of date filters, and the text of a database value in a rendered line.
namespace listgen {

// The type names of the fields, compared trimmed and in any case.
bool IsDateFilterType(const QString& typeName); // "D", "DATETIME": the value is a date
bool IsMacroType(const QString& typeName);      // "D": the period macros apply
bool IsDateBoxType(const QString& typeName);    // "DATETIME": the run window edits it in date boxes

// The characters of the trimmed text that are digits or one of the extra characters, in order.
QString DigitFilter(const QString& text, const QString& extra = {});

// A filter value made ready for binding: the number or date it holds, or the text itself.
struct FilterValue {
    QVariant value;   // what is bound; invalid when the text holds no value of the type
    QString readable; // the value as an SQL literal, for reading only
    bool ok() const { return value.isValid(); }
};

// The value of a filter on a field of the type: a number for a numeric type (sign and decimal comma
// kept: "-1,5" is -1.5), a date for a date type (the digits of year, month and day: "2024.01.31."),
// otherwise the trimmed text. A number or date that the text does not hold gives an invalid value.
FilterValue ReadFilterValue(const QString& typeName, const QString& text);

// The first and last day of a period macro ("$EHavi$" the month before the payroll month, "$THavi$"
// the payroll month, "$E4ev$" the quarter before the payroll month's, "$EFev$" the half-year before
// the payroll month's); nothing for any other text. A month outside 1..12 counts as January for the
// quarter and the half-year.
std::optional<std::pair<QDate, QDate>> PeriodMacroRange(const QString& macro, int year, int month);

// The text of a value in a rendered line: a date as yyyy.MM.dd (with the time when it is not
// midnight), a number without grouping and with a decimal comma, NULL as empty text.
QString ValueText(const QVariant& value);

// Exactly width characters: blanks for a blank value; alignment 'J' right-aligns the trimmed value
// (a longer one keeps its rightmost characters), any other alignment left-aligns it (a longer one is
// cut at the right).
QString CellText(const QString& value, const QString& alignment, int width);

// The first 400 characters, the width of a rendered line.
QString LineCut(const QString& text);

// The operators that filters store, and the SQL each stands for; empty for any other text.
QString OperatorSql(const QString& op);

} // namespace listgen
