/*
 * Keeps the state behind a month grid: show lays out consecutive dates and fixes each cell's type,
 * and the selection methods only change marks on those cells. beginSelection records an anchor,
 * extendSelection recomputes the marked range from it, and selectedDays reads the marks that
 * remain after the drag.
 */
#include "reference/calendar/MonthCells.h"

#include "reference/calendar/DayTypes.h"

#include <algorithm>

namespace {

int weekdayType(const QDate& date)
{
    return date.dayOfWeek() >= 6 ? 3 : 1;
}

} // namespace

void MonthCells::show(int year, int month, const QString& munkarend)
{
    year_ = year;
    month_ = month;
    const QDate first(year, month, 1);
    // A month whose 1st is a Wednesday has dayOfWeek 3 and lead 2, so cells 0 and 1 hold the two
    // days before it and cell 2 the 1st.
    const int lead = first.dayOfWeek() - 1; // Monday = 1
    for (int i = 0; i < count; ++i) {
        Cell& c = cells_[i];
        c.date = first.addDays(i - lead);
        c.selected = false;
        c.inMonth = c.date.month() == month && c.date.year() == year;
        c.type = c.inMonth ? daytypes::typeOf(
                                 c.date.day() <= munkarend.size() ? munkarend.at(c.date.day() - 1) : QChar())
                           : weekdayType(c.date);
    }
    start_ = -1;
    selecting_ = false;
}

void MonthCells::beginSelection(int index)
{
    start_ = index;
    selecting_ = true;
}

void MonthCells::extendSelection(int index)
{
    if (!selecting_ || start_ < 0 || index < 0 || index >= count)
        return;
    const int from = std::min(start_, index);
    const int to = std::max(start_, index);
    // Every cell is set again, so dragging back unmarks days passed earlier.
    for (int i = 0; i < count; ++i)
        cells_[i].selected = cells_[i].inMonth && i >= from && i <= to;
}

void MonthCells::clearSelection()
{
    for (Cell& c : cells_)
        c.selected = false;
    selecting_ = false;
    start_ = -1;
}

QList<int> MonthCells::selectedDays() const
{
    QList<int> days;
    for (const Cell& c : cells_) {
        if (c.selected)
            days.append(c.date.day());
    }
    return days;
}
