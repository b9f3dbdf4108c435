#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace platform {

// A number's text without trailing decimal zeros: "18.50" and 18.5 both give "18.5", "612000.00"
// gives "612000"; other values are their trimmed text. A server gives a NUMERIC as text with its scale,
// the embedded engine the number itself: through this both read alike.
QString PlainNumberText(const QVariant& value);

// A whole number with its thousands separated by blanks, as the documents print amounts: "-1 234 567".
QString GroupedWholeNumber(qint64 value);

// The number a field's text holds: blanks around it and between groups of digits are allowed, the
// decimal sign is a comma or a point. Nothing for an empty text or one that is no number.
std::optional<double> NumberFromText(const QString& text);
// As NumberFromText, for a whole number only.
std::optional<qint64> WholeNumberFromText(const QString& text);
// A number field's whole value for a save: an empty text counts as 0; a text that is no whole number
// throws DbError with NotWholeNumberMessage, so the save stops before it writes.
qint64 RequireWholeNumber(const QString& text);
// The refusal of a text that is no whole number: "'12,5' nem egész szám."
QString NotWholeNumberMessage(const QString& text);
// The refusal of a text that is no number: "'abc' nem szám."
QString NotNumberMessage(const QString& text);
// The refusals of a field's text, naming the field by its caption:
// "A(z) „Összeg” mezőbe csak szám írható, de ez áll benne: „abc”."
QString NotNumberInFieldMessage(const QString& caption, const QString& typed);
// "A(z) „Összeg” mezőbe csak egész szám írható, de ez áll benne: „1,5”."
QString NotWholeNumberInFieldMessage(const QString& caption, const QString& typed);

} // namespace platform
