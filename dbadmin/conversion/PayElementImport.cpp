/*
 * Turns each fixed-width line of the pay-element master into one `zrk_jt` row. The field table
 * copies plain columns by position, while importLine reads the columns between them itself and
 * passes them through the static recoding functions, which depend on nothing but their argument.
 * The insert comes last, so a number that cannot be read ends the line with a ConversionError
 * before anything is written.
 */
#include "dbadmin/conversion/PayElementImport.h"

#include "database/RowWriter.h"

#include <QHash>
#include <cmath>
#include <iterator>

namespace conversion {

namespace {

// Whether the comma-separated list holds the code, written without leading zeros or blanks.
bool listHolds(const QString& paddedList, int code)
{
    // The commas on both sides make the match a whole entry: in ",12,3," code 2 is not found,
    // because ",2," does not occur there.
    return paddedList.contains(QLatin1Char(',') + QString::number(code) + QLatin1Char(','));
}

// The added outer commas let the first and last entries match like inner ones. An empty list
// becomes ",,", which holds no code. Blanks inside the list stay, so in "1, 2" the 2 is not found.
QString paddedList(const QString& list)
{
    return QLatin1Char(',') + list.trimmed() + QLatin1Char(',');
}

// A whole number of a field that must hold one (a blank included).
int requiredWhole(const QString& text, const QString& column)
{
    bool ok = false;
    // toInt fails on an empty text, so a blank field throws instead of passing as 0.
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw ConversionError(QStringLiteral("A(z) %1 mezőben nem egész szám áll: „%2”.").arg(column, text));
    return value;
}

} // namespace

// Each entry is start column, counted from 1, then length and target column. Columns 41 to 48, 55
// to 255 and 268 are absent because importLine recodes them.
PayElementImport::PayElementImport(ConversionContext& context)
    : context_(context), fields_(QStringLiteral("zrk_jt"),
                                 {{1, 3, QStringLiteral("jogcim")},   {4, 30, QStringLiteral("nev")},
                                  {34, 3, QStringLiteral("kezeles")}, {37, 2, QStringLiteral("tipus")},
                                  {39, 2, QStringLiteral("szmod")},   {49, 6, QStringLiteral("szossz")},
                                  {265, 2, QStringLiteral("forras")}, {267, 1, QStringLiteral("admod")},
                                  {269, 7, QStringLiteral("adcsok")}, {276, 7, QStringLiteral("adocsok")},
                                  {283, 1, QStringLiteral("hs16")},   {284, 1, QStringLiteral("hs9")},
                                  {285, 3, QStringLiteral("ki1")},    {288, 3, QStringLiteral("ki2")},
                                  {291, 3, QStringLiteral("ki3")},    {294, 3, QStringLiteral("ki4")},
                                  {297, 3, QStringLiteral("n11")},    {300, 3, QStringLiteral("n12")},
                                  {303, 3, QStringLiteral("n13")},    {306, 3, QStringLiteral("n14")},
                                  {309, 9, QStringLiteral("szla")},   {318, 9, QStringLiteral("eszla")},
                                  {583, 4, QStringLiteral("g081")},   {587, 4, QStringLiteral("g082")},
                                  {591, 4, QStringLiteral("g083")},   {595, 4, QStringLiteral("g084")}}),
      writer_(context.db, QStringLiteral("zrk_jt"))
{
}

QString PayElementImport::timeCodeFlags(const QString& list)
{
    // The position of each old time code among the current ones (codes 22, 44 and 46 share 42).
    static const int positions[] = {10, 11, 12, 13, 14, 15, 16, 17, 19, 21, 22, 23, 24, 25, 26, 27,
                                    28, 29, 30, 31, 41, 42, 43, 51, 52, 53, 61, 62, 63, 71, 72, 73,
                                    81, 82, 83, 84, 85, 86, 91, 92, 93, 45, 46, 42, 89, 42};
    // The length is fixed at 100, so the highest mapped position, 93, always fits.
    QString flags(100, QLatin1Char('N'));
    const QString padded = paddedList(list);
    // The list "1,9" reads positions 10 and 19 and so sets indexes 9 and 18. Codes above 46 have
    // no entry and are ignored. A new code must be appended at the end of the table, since its
    // place there is its number.
    for (int code = 1; code <= static_cast<int>(std::size(positions)); ++code) {
        if (listHolds(padded, code))
            flags[positions[code - 1] - 1] = QLatin1Char('I');
    }
    return flags;
}

QString PayElementImport::elementCodeFlags(const QString& list)
{
    // Code n lands at index n - 1, so the order of the list and repeated codes make no difference,
    // and codes outside 1 to 250 leave no trace.
    QString flags(250, QLatin1Char('_'));
    const QString padded = paddedList(list);
    for (int code = 1; code <= 250; ++code) {
        if (listHolds(padded, code))
            flags[code - 1] = QLatin1Char('I');
    }
    return flags;
}

QString PayElementImport::elementFlags(const QString& oldFlags)
{
    // Padding and cutting to exactly 21 characters keeps the index accesses below valid for a
    // short field. The parts then add up to 30: 13 + 1 + 7, one fixed "I" and 8 blanks.
    const QString old = oldFlags.leftJustified(21, QLatin1Char(' '), true);
    // Old flags 1 to 13, flag 6 once more in place of the dropped flag 14, flags 15 to 21.
    QString flags =
        old.left(13) + old.at(5) + old.mid(14, 7) + QLatin1Char('I') + QString(8, QLatin1Char(' '));
    // Done after joining, so that the padding and the 8 added positions become "_" as well.
    flags.replace(QLatin1Char(' '), QLatin1Char('_'));
    return flags;
}

int PayElementImport::calculationBase(int old)
{
    static const QHash<int, int> recoded{{0, 1}, {1, 2}, {2, 3}, {3, 4},   {4, 5},   {5, 6},
                                         {6, 7}, {7, 8}, {8, 9}, {10, 11}, {12, 12}, {19, 15}};
    // The key doubles as the default: 19 becomes 15, while 9, which has no entry, stays 9.
    return recoded.value(old, old);
}

void PayElementImport::importLine(const QString& line)
{
    // The id is drawn before any field is checked, so a line that throws further down has used one
    // up.
    const int id = context_.nextId();
    database::RowValues row;
    fields_.appendValues(line, row);
    row.append({QStringLiteral("szalap"),
                calculationBase(requiredWhole(fieldText(line, 41, 2), QStringLiteral("szalap")))});
    const QString percent = fieldText(line, 43, 6);
    // A blank percentage counts as 0, unlike a blank calculation base, which throws.
    const std::optional<QString> rate =
        decimalText(percent.trimmed().isEmpty() ? QStringLiteral("0") : percent);
    if (!rate)
        throw ConversionError(QStringLiteral("A(z) szszaz mezőben nem szám áll: „%1”.").arg(percent));
    row.append({QStringLiteral("szszaz"), *rate});
    row.append({QStringLiteral("idoadat"), timeCodeFlags(fieldText(line, 55, 120))});
    row.append({QStringLiteral("jogcok"), elementCodeFlags(fieldText(line, 175, 60))});
    row.append({QStringLiteral("dio"), elementFlags(fieldText(line, 235, 21))});
    // The stored code is one higher than the field's digit: "0" is stored as 1.
    row.append(
        {QStringLiteral("adalap"), requiredWhole(fieldText(line, 268, 1), QStringLiteral("adalap")) + 1});
    row.append({QStringLiteral("stat"), QString(10, QLatin1Char(' '))});
    row.append({QStringLiteral("id"), id});
    // The master keeps whole version numbers: a version of the file is rounded.
    const QString version = fieldText(line, 337, 6);
    // A blank version adds no value to the row at all, rather than a 0.
    if (!version.trimmed().isEmpty()) {
        const std::optional<QString> v = decimalText(version);
        if (!v)
            throw ConversionError(QStringLiteral("A(z) ver mezőben nem szám áll: „%1”.").arg(version));
        row.append({QStringLiteral("ver"), static_cast<int>(std::lround(v->toDouble()))});
    }
    row.append({QStringLiteral("ev"), 2009});
    row.append({QStringLiteral("crd"), context_.now});
    row.append({QStringLiteral("cru"), context_.user});
    writer_.insert(row);
}

} // namespace conversion
