#pragma once

#include <QTableWidget>

// A month calendar's grid of day cells that reports the mouse by cell number: 1..42 over six weeks of
// seven days, counted from the first day row (`firstRow`, 1 when the grid's row 0 is the weekday
// header). Pressing starts a drag, moving reports the cell under the mouse, releasing ends it.
class CalendarGrid : public QTableWidget {
    Q_OBJECT
public:
    CalendarGrid(int firstRow, QWidget* parent = nullptr);

    // The cell number at a grid position, 0 outside the day rows.
    int cellAt(const QPoint& position) const;
    QTableWidgetItem* dayItem(int cell) const;

    // Weekday titles, leading blanks included.
    static const QStringList& weekdayTitles();

Q_SIGNALS:
    void dragStarted(int cell);
    void dragMoved(int cell);
    void dragEnded(int cell, const QPoint& globalPosition);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int firstRow_;
    bool dragging_ = false;
};
