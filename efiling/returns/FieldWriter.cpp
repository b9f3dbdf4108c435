/*
 * Decides, for each (row, column) cell of the per-employee sheets, whether a value is written, in
 * what form and under which field id. The three public writers filter and format the value, then
 * pass it to the private write, which asks fieldId and through it the map for the id. The lookup
 * comes last, so a cell missing from the map stops the run only when something is really written
 * there. Map and state are held by reference: both must outlive the writer, and a change in the
 * state affects the next call.
 */
#include "efiling/returns/FieldWriter.h"

#include "platform/data/Query.h"

#include <initializer_list>

namespace efiling {

namespace {

quint64 cellKey(int row, int column)
{
    // The row fills the upper 32 bits and the column the lower ones, so row 1, column 2 gives
    // 4294967298. Going through quint32 first keeps a negative column from spreading its sign bits
    // over the row.
    return (static_cast<quint64>(static_cast<quint32>(row)) << 32) | static_cast<quint32>(column);
}

bool isOneOf(int value, std::initializer_list<int> values)
{
    for (int v : values)
        if (v == value)
            return true;
    return false;
}

bool isOneOf(const QString& value, std::initializer_list<const char*> values)
{
    for (const char* v : values)
        if (value == QLatin1String(v))
            return true;
    return false;
}

constexpr int fieldBlanks = 8;

} // namespace

FieldMap FieldMap::load(platform::Connection& connection, int year)
{
    FieldMap map;
    map.year_ = year;
    platform::Query q(connection, QStringLiteral("SELECT sor, oszlop, eazon FROM zrk_0608_xml WHERE ev = :ev "
                                                 "AND eazon IS NOT NULL ORDER BY sor, oszlop, kod, eazon"));
    q.bind(QStringLiteral("ev"), year);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const QString id = q.field(2).asString().trimmed();
        // A blank id is dropped before add, so it cannot take the cell from a later row that has a
        // usable one.
        if (!id.isEmpty())
            map.add(q.field(0).asInt(), q.field(1).asInt(), id);
    }
    return map;
}

void FieldMap::add(int row, int column, const QString& id)
{
    const quint64 key = cellKey(row, column);
    // The first id stays, which makes the ORDER BY in load decide between duplicates; with equal
    // kod the lower eazon wins.
    if (!ids_.contains(key))
        ids_.insert(key, id);
}

QString FieldMap::id(int row, int column) const
{
    const auto it = ids_.constFind(cellKey(row, column));
    if (it == ids_.constEnd())
        throw ReturnError(QStringLiteral("A %1. évi 08-as mezőtérképben (zrk_0608_xml) nincs mező a %2. sor "
                                         "%3. oszlopához; a bevallás nem készült el.")
                              .arg(year_)
                              .arg(row)
                              .arg(column));
    return *it;
}

QString FieldWriter::fieldId(int row, int column) const
{
    const QString mapped = map_.id(row, column);
    // Characters 3-6 are the page part: the sheet's first page, "0001".
    return mapped.left(2) + QStringLiteral("0001") + mapped.mid(6);
}

void FieldWriter::write(SheetLines& sheet, int blanks, int column, int row, const QString& value) const
{
    sheet.field(blanks, fieldId(row, column), value);
}

int FieldWriter::zeroBlanks(int column, int row) const
{
    const QString& a1 = state_.alkmin1;
    const QString& a0 = state_.alkmin0;
    const bool covid = state_.covidFlag == QLatin1String("X");
    // This cell is settled before the long condition, by another column of the same row, and its
    // zero gets 12 blanks where the others get 8.
    if (row == 301 && column == 3)
        return state_.row301Col2 > 0 ? 12 : -1;
    // One matching alternative is enough, and those that test neither a code nor a flag hold for
    // every employee. Row 576 column 3, for instance, gets its zero with alkmin1 "53", with
    // alkmin0 "8", or with alkmin1 "30" while pageMarker is "I".
    const bool written =
        (a1 == QLatin1String("20") &&
         ((isOneOf(row, {673, 675}) && (column == 1 || column == 3)) ||
          (isOneOf(row, {678, 680}) && column == 3) ||
          (isOneOf(row, {555, 565, 568, 569, 570, 574, 577, 578, 607, 609, 645}) && column == 3) ||
          (isOneOf(row, {443, 444}) && column == 1) || (isOneOf(row, {560, 563}) && column == 3))) ||
        (a1 == QLatin1String("30") && state_.pageMarker == QLatin1String("I") &&
         isOneOf(row, {566, 570, 576, 578}) && column == 3) ||
        (covid && ((isOneOf(row, {569, 573, 577}) && column == 4) ||
                   (isOneOf(row, {387, 681, 697, 679}) && column == 3))) ||
        (isOneOf(a1, {"53", "30"}) && isOneOf(row, {560, 563}) && column == 3) ||
        (isOneOf(a1, {"34", "35"}) && isOneOf(row, {574, 577}) && column == 3) ||
        ((a1 == QLatin1String("53") || a0 == QLatin1String("8")) && row == 576 && column == 3) ||
        (row == 365 && (column == 1 || column == 3)) || (isOneOf(row, {319, 320}) && column == 2) ||
        (row == 308 && column == 3) || (isOneOf(row, {322, 330, 331, 400, 401}) && column == 2) ||
        (row == 682 && (column == 1 || column == 3)) || (isOneOf(row, {626, 629, 640, 643}) && column == 3);
    return written ? fieldBlanks : -1;
}

void FieldWriter::writeNumber(SheetLines& sheet, qint64 value, int column, int row) const
{
    if (value != 0) {
        // The amount itself is lost here: 5 and -5 both give "X", and a zero writes nothing
        // because zeroBlanks does not list the cell.
        if (row == 403 && column == 1) {
            write(sheet, fieldBlanks, column, row, QStringLiteral("X"));
            return;
        }
        // zeroBlanks lists none of these cells either, so this method leaves them out whatever the
        // value.
        const bool never = (isOneOf(row, {555, 605}) && (column == 1 || column == 2)) ||
                           (row == 541 && column == 1) || (isOneOf(row, {443, 444, 445}) && column == 12) ||
                           (row == 670 && column == 2);
        if (!never)
            write(sheet, fieldBlanks, column, row, QString::number(value));
        return;
    }
    const int blanks = zeroBlanks(column, row);
    if (blanks >= 0)
        write(sheet, blanks, column, row, QStringLiteral("0"));
}

void FieldWriter::writeText(SheetLines& sheet, const QString& text, int column, int row) const
{
    if (text.isEmpty() || text == QLatin1String("0"))
        return;
    if (row == 539 && column == 1) {
        bool ok = false;
        const qint64 number = text.trimmed().toLongLong(&ok);
        if (!ok)
            throw ReturnError(QStringLiteral("A 539. sor 1. oszlopa nem egész szám: \"%1\"; a bevallás nem "
                                             "készült el.")
                                  .arg(text));
        // Adding 100000 and keeping the last five digits pads with zeros: 42 becomes 100042 and
        // then "00042".
        write(sheet, fieldBlanks, column, row, QString::number(number + 100000).right(5));
        return;
    }
    write(sheet, fieldBlanks, column, row, text);
}

void FieldWriter::writeCode(SheetLines& sheet, qint64 number, int column, int row) const
{
    if (number <= 0)
        return;
    const QString digits = QString::number(number);
    // Column 1 gets the leading "0" at any size, except in row 821: 1234 gives "01234" in column 1
    // but "1234" in column 3, while 110 gives "0110" in both.
    if (row == 821 || (column != 1 && number >= 1000))
        write(sheet, fieldBlanks, column, row, digits);
    else
        write(sheet, fieldBlanks, column, row, QStringLiteral("0") + digits);
}

} // namespace efiling
