#pragma once

#include "payroll/time/DayCells.h"
#include "payroll/time/DayTexts.h"

#include <QColor>
#include <QString>

namespace payroll {

struct CellColours {
    QColor text;
    QColor background;
};

namespace colours {
// The colours of the calendars: the classic palette's names.
inline const QColor teal{0, 128, 128};
inline const QColor seaGreen{60, 162, 134};
inline const QColor navy{0, 0, 128};
inline const QColor purple{128, 0, 128};
inline const QColor darkRed{128, 0, 0};
inline const QColor holidayRed{200, 10, 10};
inline const QColor moneyGreen{192, 220, 192};
inline const QColor menu{240, 240, 240};
inline const QColor lightCyan{100, 250, 255};
} // namespace colours

// The colours of a cell of the "Időadat N" calendar: by its selection, its time code and its day type;
// the neighbouring months' cells money green (menu colour when a code of 3 or more was given to them).
CellColours dayCellColours(const DayCell& cell, bool inMonth);

// The colour table of the "Időadatok" calendar: up to 150 entries of a key with its text and background
// colours; a free entry has the key "_".
class CellColourTable {
public:
    static constexpr int size = 150;

    // Every slot freed and the calendar's entries added.
    void LoadCellColours();
    // Stored in the first slot whose key is "_" or the new key; a full table takes nothing.
    void AddCellColour(const QString& key, const QColor& text, const QColor& background);
    // Window text on white, or the entry of "X" for a selected cell, else of the display key.
    CellColours colours(const QString& key, bool selected) const;

private:
    struct Entry {
        QString key = QStringLiteral("_");
        CellColours colours;
    };
    Entry entries_[size];
};

} // namespace payroll
