/*
 * Keeps the 42 day cells of one month and maps day numbers to cells. build() comes first: it sets
 * first_ and firstColumn_, on which the day lookups rest, and resets codes and states, so
 * loadCodes() and markRow() have to follow each build.
 */
#include "payroll/time/DayCells.h"

#include "payroll/time/ScheduleDays.h"

namespace payroll {

void DayCells::build(int year, int month, const QString& munkarend, const QDate& firstDay,
                     const QDate& lastDay)
{
    first_ = QDate(year, month, 1);
    // In a month starting on Wednesday firstColumn_ is 3: cell 1 lies two days before the first,
    // and day 31 falls in cell 33.
    firstColumn_ = first_.isValid() ? first_.dayOfWeek() : 1;
    for (int k = 1; k <= count; ++k) {
        DayCell& c = cell(k);
        c.date = first_.addDays(k - firstColumn_);
        c.dayType = 0;
        c.code = 0;
        c.state = QLatin1Char('X');
        c.day = 0;
    }
    const schedule::DayRange range = schedule::personDays(munkarend, firstDay, lastDay);
    fromDay_ = range.from;
    // Cuts the range to the length of the month; an invalid month limits it to 0.
    toDay_ = std::min(range.to, first_.isValid() ? first_.daysInMonth() : 0);
    for (int d = fromDay_; d <= toDay_; ++d) {
        DayCell& c = cell(cellOfDay(d));
        c.state = QLatin1Char('N');
        c.day = d;
        c.date = first_.addDays(d - 1);
        const int type = schedule::dayTypeOfLetter(schedule::letterAt(munkarend, d));
        if (type > 0) {
            c.dayType = type;
            c.code = schedule::codeOfDayType(type);
            c.selected = false;
        }
    }
}

void DayCells::loadCodes(const QList<TimeRowDays>& rows)
{
    // Rows are laid in list order, so where two cover the same day the later code stays.
    for (const TimeRowDays& row : rows) {
        if (row.code > 60 && row.code <= 73)
            continue;
        for (int k = 1; k <= count; ++k) {
            DayCell& c = cell(k);
            if (inMonth(k) && row.from > 0 && c.date.day() >= row.from && c.date.day() <= row.to)
                c.code = row.code;
        }
    }
}

void DayCells::markRow(const TimeRowDays& row)
{
    for (int d = std::max(row.from, 1); d <= std::min(row.to, 31); ++d) {
        const int k = cellOfDay(d);
        // Day 31 of a shorter month lands in a cell whose day is 0 and is skipped, so that cell
        // stays 'X'.
        if (k >= 1 && k <= count && cell(k).day > 0)
            cell(k).state = row.closing > 0 ? QLatin1Char('I') : QLatin1Char('N');
    }
}

void DayCells::clearSelection()
{
    for (DayCell& c : cells_)
        c.selected = false;
}

void DayCells::selectRange(int fromCell, int toCell)
{
    clearSelection();
    // Clamping keeps the indexes inside the array: 0 and 3 select cells 1 to 3, 20 and 5 select 5
    // to 20.
    const int a = std::clamp(std::min(fromCell, toCell), 1, count);
    const int b = std::clamp(std::max(fromCell, toCell), 1, count);
    for (int k = a; k <= b; ++k)
        cell(k).selected = true;
}

QList<int> DayCells::selectedCells() const
{
    QList<int> out;
    for (int k = 1; k <= count; ++k) {
        if (cell(k).selected)
            out << k;
    }
    return out;
}

bool DayCells::inMonth(int k) const
{
    const QDate d = cell(k).date;
    return d.isValid() && d.year() == first_.year() && d.month() == first_.month();
}

} // namespace payroll
