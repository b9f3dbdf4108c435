#pragma once

#include "reference/calendar/MonthCells.h"

#include <QWidget>

// The calendar window's month view: six weeks of seven days from Monday, each cell coloured by its day
// type, red while selected. Pressing the mouse starts a selection at the cell, moving extends it over
// the month's days between the start cell and the cell under the pointer, releasing asks for the day
// type (dayTypeRequested) at the pointer.
class MonthView : public QWidget {
    Q_OBJECT
public:
    explicit MonthView(QWidget* parent = nullptr);

    MonthCells& cells() { return cells_; }
    const MonthCells& cells() const { return cells_; }
    // Shows a month with its day-type string; any selection ends.
    void showMonth(int year, int month, const QString& munkarend);
    void clearSelection();

    // The cell under a point of the widget (-1 outside), and a cell's rectangle.
    int cellAt(const QPoint& point) const;
    QRect cellRect(int index) const;

    QSize sizeHint() const override { return {7 * 90, 6 * 48}; }

Q_SIGNALS:
    void dayTypeRequested(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    MonthCells cells_;
};
