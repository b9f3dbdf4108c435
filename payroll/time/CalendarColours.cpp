/*
 * Turns the state of a calendar day into text and background colours, by two separate routes.
 * dayCellColours() works them out from a DayCell with fixed rules, while CellColourTable looks
 * them up by a text key once LoadCellColours() has filled it. Each route holds its own
 * assignments, so a colour changed in one stays as it was in the other.
 */
#include "payroll/time/CalendarColours.h"

namespace payroll {

using namespace colours;

CellColours dayCellColours(const DayCell& cell, bool inMonth)
{
    CellColours c{Qt::black, Qt::white};
    // Cells of other months are settled first, so a selection there does not show red.
    if (!inMonth) {
        c.background = cell.code >= 3 ? menu : moneyGreen;
        return c;
    }
    if (cell.selected) {
        c.background = Qt::red;
        return c;
    }
    const int code = cell.code;
    if ((code >= 11 && code <= 16) || code == 19)
        c.background = Qt::blue;
    else if (code == 21)
        c.background = Qt::yellow;
    else if (code == 22)
        c.background = Qt::cyan;
    else if (code == 23)
        c.background = Qt::magenta;
    else if (code >= 24 && code <= 28)
        c.background = navy;
    else if (code == 31)
        c.background = holidayRed;
    else if ((code >= 41 && code <= 43) || (code >= 51 && code <= 53) || code == 56)
        c.background = purple;
    else if ((code >= 81 && code <= 84) || code == 89)
        c.background = teal;
    else if (code == 90)
        c.background = Qt::green;
    else {
        // Reached when no code range matched, so a coloured time code hides the day type: code 21
        // with day type 5 is black on yellow, code 0 with day type 5 is yellow on teal.
        switch (cell.dayType) {
        case 1:
            c.background = teal;
            break;
        case 2:
            c.background = seaGreen;
            break;
        case 3:
            c.background = menu;
            break;
        case 4:
            c.background = darkRed;
            break;
        case 5:
            c = {Qt::yellow, teal};
            break;
        case 6:
            c = {Qt::green, teal};
            break;
        case 7:
            c = {lightCyan, teal};
            break;
        case 8:
            c = {Qt::white, teal};
            break;
        default:
            break;
        }
    }
    return c;
}

void CellColourTable::LoadCellColours()
{
    // Freeing the slots first drops entries added since the last load; the calls below then fill
    // 39 of them.
    for (Entry& e : entries_)
        e = Entry{};
    const QColor text = Qt::black;
    AddCellColour(QStringLiteral("X"), Qt::white, Qt::red);
    AddCellColour(QStringLiteral("M"), text, teal);
    AddCellColour(QStringLiteral("10"), text, teal);
    // Keys are case-sensitive: "m" and "M" are separate entries, as are "x" and "X".
    AddCellColour(QStringLiteral("m"), seaGreen, text);
    AddCellColour(QStringLiteral("T"), QColor(0, 128, 0), text);
    AddCellColour(QStringLiteral("x"), Qt::black, moneyGreen);
    AddCellColour(QStringLiteral("P"), text, menu);
    AddCellColour(QStringLiteral("R"), text, seaGreen);
    for (int code = 11; code <= 19; ++code)
        AddCellColour(QString::number(code), text, Qt::blue);
    AddCellColour(QStringLiteral("21"), text, Qt::yellow);
    AddCellColour(QStringLiteral("22"), text, Qt::cyan);
    AddCellColour(QStringLiteral("23"), Qt::white, Qt::magenta);
    for (int code = 24; code <= 28; ++code)
        AddCellColour(QString::number(code), text, navy);
    AddCellColour(QStringLiteral("31"), text, darkRed);
    for (int code : {41, 42, 43, 51, 52, 53, 56})
        AddCellColour(QString::number(code), text, purple);
    for (int code : {81, 82, 83, 84, 89})
        AddCellColour(QString::number(code), text, teal);
    AddCellColour(QStringLiteral("90"), Qt::black, Qt::gray);
}

void CellColourTable::AddCellColour(const QString& key, const QColor& text, const QColor& background)
{
    for (Entry& e : entries_) {
        // Slots fill from the front and are freed only all together, so an existing key is met
        // before the first free slot and is overwritten in place, not doubled.
        if (e.key == QStringLiteral("_") || e.key == key) {
            e.key = key;
            e.colours = {text, background};
            return;
        }
    }
}

CellColours CellColourTable::colours(const QString& key, bool selected) const
{
    const QString wanted = selected ? QStringLiteral("X") : key;
    for (const Entry& e : entries_) {
        if (e.key == wanted)
            return e.colours;
    }
    // Keys without an entry end here, as does a lookup before the table is loaded.
    return {Qt::black, Qt::white};
}

} // namespace payroll
