#pragma once

#include <QString>

// The value sets of the person record's contribution rates: a settings text of allowed values separated
// by ";" (for example "0,00;9,50;18,50"). A rate is allowed when it equals one of the values as a
// number, whichever decimal separator either side is written with and however many trailing zeros it
// has (9.50 matches 9,5); an empty value matches only an empty item, and an item that is not a number
// matches only the same text.
namespace valueset {

bool contains(const QString& set, const QString& value);

// "A megadott érték nem szerepel az értékkészletben! (" + the set + ")"
QString refusalMessage(const QString& set);

// The canonical text of a number ("09,50" -> "9.5", "-0" -> "0"); a text that is not a number comes
// back trimmed.
QString canonical(const QString& text);

} // namespace valueset
