/*
 * Paints the grid held in MonthCells and turns mouse events into its selection calls. Press begins
 * and marks, move extends, and release stops the drag but leaves the marks, so whoever handles
 * dayTypeRequested can still read the selected days. cellRect and cellAt use the same integer cell
 * size, which keeps clicks and drawing aligned.
 */
#include "reference/calendar/MonthView.h"

#include "core/text/DateRoutines.h"
#include "reference/calendar/DayTypes.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor teal(0, 128, 128);

// The order of the tests matters: cells outside the month are settled first, then the red of a
// selection hides the type's own colour. Types 0 and 3 fall through to the window colour.
QColor cellColour(const MonthCells::Cell& cell, const QColor& menu)
{
    if (!cell.inMonth)
        return cell.type == 1 || cell.type == 2 ? QColor(192, 220, 192) : menu;
    if (cell.selected)
        return Qt::red;
    switch (cell.type) {
    case 1:
    case 5:
    case 6:
    case 7:
    case 8:
        return teal;
    case 2:
        return QColor(60, 162, 134);
    case 4:
        return QColor(200, 10, 10);
    default:
        return menu;
    }
}

QColor textColour(int type)
{
    switch (type) {
    case 5:
        return Qt::yellow;
    case 6:
        return QColor(0, 255, 0);
    case 7:
        return QColor(100, 250, 255);
    case 8:
        return Qt::white;
    default:
        return Qt::black;
    }
}

} // namespace

MonthView::MonthView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("naptar"));
    setMouseTracking(true);
}

void MonthView::showMonth(int year, int month, const QString& munkarend)
{
    cells_.show(year, month, munkarend);
    update();
}

void MonthView::clearSelection()
{
    cells_.clearSelection();
    update();
}

QRect MonthView::cellRect(int index) const
{
    const int w = width() / 7;
    const int h = height() / 6;
    return {(index % 7) * w, (index / 7) * h, w, h};
}

int MonthView::cellAt(const QPoint& point) const
{
    const int w = width() / 7;
    const int h = height() / 6;
    if (w <= 0 || h <= 0 || point.x() < 0 || point.y() < 0)
        return -1;
    // Integer division leaves spare pixels at the right and bottom: at width 634 a cell is 90
    // wide, so x = 632 gives column 7 and the result is -1.
    const int column = point.x() / w;
    const int row = point.y() / h;
    return column < 7 && row < 6 ? row * 7 + column : -1;
}

void MonthView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor menu = palette().color(QPalette::Window);
    for (int i = 0; i < MonthCells::count; ++i) {
        const MonthCells::Cell& cell = cells_.cell(i);
        const QRect r = cellRect(i).adjusted(1, 1, -1, -1);
        painter.fillRect(r, cellColour(cell, menu));
        painter.setPen(cell.inMonth ? textColour(cell.type) : Qt::black);
        const QString day = QString::number(cell.date.day()).rightJustified(3, QLatin1Char(' '));
        painter.drawText(r.adjusted(2, 2, -4, -2), Qt::AlignRight | Qt::AlignBottom, day);
        QString text = daytypes::cellText(cell.type);
        if (cell.type == 4)
            text = HolidayName(cell.date.year(), cell.date.month(), cell.date.day());
        if (!text.isEmpty())
            painter.drawText(r.adjusted(3, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop, text);
    }
}

void MonthView::mousePressEvent(QMouseEvent* event)
{
    const int index = cellAt(event->position().toPoint());
    if (index < 0)
        return;
    cells_.beginSelection(index);
    // Extending to the pressed cell itself marks it, so a click without a move selects one day of
    // the month.
    cells_.extendSelection(index);
    update();
}

void MonthView::mouseMoveEvent(QMouseEvent* event)
{
    if (!cells_.isSelecting())
        return;
    // Outside the grid cellAt gives -1, which extendSelection ignores, so the last marks stay.
    cells_.extendSelection(cellAt(event->position().toPoint()));
    update();
}

void MonthView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!cells_.isSelecting())
        return;
    cells_.endSelection();
    Q_EMIT dayTypeRequested(event->globalPosition().toPoint());
}
