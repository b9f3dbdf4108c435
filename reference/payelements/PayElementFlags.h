#pragma once

#include <QList>
#include <QString>

// The positional strings of a pay element (zrk_jt): `dio` (calculation, grouping and posting flags),
// `dio2` (reporting and month-closing flags), `idoadat` (time factors by time code) and `jogcok` (base
// elements by pay-element code). Position p is character p (1-based); a shorter stored text reads as if
// padded.
namespace payflags {

// The `dio` positions of the contribution boxes, which a kind from 3 on shows cleared.
inline const QList<int> contributionPositions{2, 3, 4, 5, 6, 7, 9, 10, 11, 13, 14, 23, 24};

inline constexpr int timeFactorLength = 100;
inline constexpr int baseElementLength = 530;
// The `dio` of a new element: 'N', seven 'I', 'N', 'I', four blanks, 'I', "NN", two blanks, 'N', "II",
// then blanks up to 40 characters.
QString newElementDio();

// Whether position p holds 'I' (a missing character reads as no).
bool isSet(const QString& flags, int position);
// The character at position p, or the filler when the string is shorter.
QChar at(const QString& flags, int position, QChar filler = QLatin1Char(' '));

// `idoadat` or `jogcok` as the dialogs read them: trimmed, blanks made '_', padded with '_'.
QString padded(const QString& stored, int length);

// The `dio` a calculation-tab save writes: 'I'; positions 2..17 from the boxes; two blanks; the stored
// positions 20..22; positions 23..29 from the boxes; one blank; then every blank becomes '_'.
// boxes2to17 has 16 entries, boxes23to29 seven.
QString calculationDio(const QList<bool>& boxes2to17, const QString& stored, const QList<bool>& boxes23to29);
// The `dio` a posting-tab save writes: the stored positions 1..19, the three posting flags (20, 21,
// 22), the stored positions from 23 on.
QString postingDio(const QString& stored, bool itemised, bool distributed, bool ledger);

// The reporting tab's one-character fields as the save normalises them.
QString yesNo(const QString& text);        // "I" or "N"
QString returnColumn(const QString& text); // a digit 1..9, else "0"
// `dio2` of a reporting-tab save: the seven positions, then the stored positions 8..23 when a value was
// stored.
QString reportingDio2(const QString& firstSeven, const QString& stored, bool storedIsNull);

} // namespace payflags
