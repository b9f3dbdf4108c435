#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The month view of the calendar: 42 cells, six weeks of seven days from Monday. Cells of the month
// carry the type of their day's letter; cells before the 1st and after the last day carry the
// neighbouring months' dates, rest days (type 3) on Saturdays and Sundays and normal working days
// (type 1) otherwise, and are never in the month or selected.
class MonthCells {
public:
    static constexpr int count = 42;

    struct Cell {
        QDate date;
        int type = 0;
        bool selected = false;
        bool inMonth = false;
    };

    // Fills the cells for the month with its day-type string; any selection ends.
    void show(int year, int month, const QString& munkarend);

    const Cell& cell(int index) const { return cells_.at(index); }
    int year() const { return year_; }
    int month() const { return month_; }

    // Drag selection: begin at a cell, then every move marks the cells of the month between the start
    // cell and the current one (in reading order, either direction) and clears every other mark.
    void beginSelection(int index);
    void extendSelection(int index);
    void endSelection() { selecting_ = false; }
    bool isSelecting() const { return selecting_; }
    void clearSelection();

    // The days (1-based) of the selected cells, in cell order.
    QList<int> selectedDays() const;

private:
    QList<Cell> cells_ = QList<Cell>(count);
    int year_ = 0;
    int month_ = 0;
    int start_ = -1;
    bool selecting_ = false;
};
