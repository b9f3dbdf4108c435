#pragma once

#include <QString>

// National-character SQL literals of texts for the few places where a value is written into the SQL
// text itself instead of being bound. A blank text gives the four letters "Null". Otherwise the text,
// with each pair of adjacent apostrophes first made one and then every apostrophe doubled, stands
// between "N'" and "'" (so a text that already carries doubled apostrophes is not doubled twice).

// The literal of the trimmed text.
QString QuoteSqlText(const QString& text);
// Same as QuoteSqlText.
QString SqlLiteral(const QString& text);
// The literal of the text with its leading and trailing blanks kept.
QString QuoteSqlTextUntrimmed(const QString& text);
