#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace payroll {

// A time row as the calendars read it: code, first and last day (0 for a month-level item) and the
// closing number.
struct TimeRowDays {
    int code = 0;
    int from = 0;
    int to = 0;
    int closing = 0;
    QString name;
};

// One of the 42 cells of the "Időadat N" calendar (six weeks, Monday first).
struct DayCell {
    QDate date;
    int dayType = 0;                // 1..8 from the schedule letter, 0 none
    int code = 0;                   // time code of the day, 0 none
    bool selected = false;          // 'X' / '0'
    QChar state = QLatin1Char('X'); // 'X' outside the person's days, 'N' open, 'I' covered by a closed row
    int day = 0;                    // day of the month, 0 outside the person's days
};

// The day array of the "Időadat N" calendar: built from the person's month header, then overlaid with
// the codes of the time rows; cell k (1..42) sits in row (k-1) / 7, column (k-1) % 7.
class DayCells {
public:
    static constexpr int count = 42;

    // Builds the cells of the month from the header's schedule letters and its first and last day;
    // selected marks of cells outside the person's days keep their values.
    void build(int year, int month, const QString& munkarend, const QDate& firstDay = {},
               const QDate& lastDay = {});
    // Lays the codes of the rows over the person's days: rows of codes up to 60 or above 73 with a
    // first day; month-level rows and hour items give no day a code.
    void loadCodes(const QList<TimeRowDays>& rows);
    // Marks the days of one time row open ('N') or closed ('I') by its closing number.
    void markRow(const TimeRowDays& row);

    void clearSelection();
    // Selects the cells from one to the other inclusive, whichever comes first; the others are cleared.
    void selectRange(int fromCell, int toCell);
    QList<int> selectedCells() const;

    const DayCell& cell(int k) const { return cells_[k - 1]; }
    DayCell& cell(int k) { return cells_[k - 1]; }
    int cellOfDay(int day) const { return firstColumn_ + day - 1; }
    bool inMonth(int k) const;

    QDate firstDay() const { return first_; }
    int firstColumn() const { return firstColumn_; }
    int fromDay() const { return fromDay_; }
    int toDay() const { return toDay_; }

private:
    DayCell cells_[count];
    QDate first_;
    int firstColumn_ = 1;
    int fromDay_ = 1;
    int toDay_ = 0;
};

} // namespace payroll
