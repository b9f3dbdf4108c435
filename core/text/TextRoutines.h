#pragma once

#include <QChar>
#include <QString>

// Program-wide text routines. Positions are 1-based. "Trimmed" means leading and trailing blanks and
// control characters (every code up to U+0020) removed; a text is blank when nothing is left.

QString TrimText(const QString& text);
bool IsBlank(const QString& text);
// The text unchanged, or the default when the text is blank.
QString DefaultIfBlank(const QString& text, const QString& defaultText);

// Position of the first occurrence of sub in text, 0 when absent (or when sub is empty).
int TextPos(const QString& sub, const QString& text);
// Every occurrence replaced, left to right, case-sensitive; inserted text is not searched again.
// An empty search text leaves the text unchanged.
QString ReplaceAll(const QString& text, const QString& search, const QString& replacement);
// For each i that both texts have: ReplaceAll(from[i] -> to[i]), in order, so that an earlier
// replacement can feed a later one.
QString TranslateChars(const QString& text, const QString& from, const QString& to);
// Trimmed, with every run of blanks made one blank.
QString CollapseSpaces(const QString& text);
// The Windows-1250 byte of the character at the position ('?' when the page lacks it); 0 outside the text.
unsigned char CharCodeAt(const QString& text, int position);
// The n-th field of the text split at the separator (trimmed before use); empty beyond the last field
// and for n below 1.
QString FieldOf(const QString& text, int n, const QString& separator);

// The rightmost width characters of width copies of fill followed by the text.
QString PadLeft(const QString& text, int width, QChar fill);
// The text filled on the right with fill to width, then cut to width.
QString PadRight(const QString& text, int width, QChar fill);
// 2n blanks; empty for n below 1.
QString Indent(int n);

QString IfThenStr(bool condition, const QString& ifTrue, const QString& ifFalse);
int IfThenInt(bool condition, int ifTrue, int ifFalse);
double IfThenReal(bool condition, double ifTrue, double ifFalse);

// Not blank, and only digits 0-9, commas and blanks (a minus sign or a point makes it false).
bool IsNumericText(const QString& text);
// The trimmed type name is, in any letter case, one of "N", "I", "Numeric", "Int".
bool IsNumericType(const QString& typeName);
