/*
 * Converts mouse positions on a month table into cell numbers and reports a drag as a start, moves
 * and an end. cellAt() turns a position into a number and dayItem() turns a number into its table
 * item, both shifted by firstRow_. The mouse handlers share dragging_ and the table's current
 * cell, which remembers the last day cell reached.
 */
#include "payroll/time/CalendarGrid.h"

#include <QHeaderView>
#include <QMouseEvent>

CalendarGrid::CalendarGrid(int firstRow, QWidget* parent)
    : QTableWidget(6 + firstRow, 7, parent), firstRow_(firstRow)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < 7; ++column) {
            // Every cell gets its item up front, because item() returns null for a cell without
            // one and the header titles below write through it.
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignTop);
            setItem(row, column, item);
        }
    }
    if (firstRow_ > 0) {
        for (int column = 0; column < 7; ++column)
            item(0, column)->setText(weekdayTitles().at(column));
    }
}

const QStringList& CalendarGrid::weekdayTitles()
{
    static const QStringList titles{QStringLiteral("    Hétfő"), QStringLiteral("     Kedd"),
                                    QStringLiteral("   Szerda"), QStringLiteral("Csütörtök"),
                                    QStringLiteral("   Péntek"), QStringLiteral("  Szombat"),
                                    QStringLiteral(" Vasárnap")};
    return titles;
}

int CalendarGrid::cellAt(const QPoint& position) const
{
    const QModelIndex index = indexAt(position);
    if (!index.isValid() || index.row() < firstRow_)
        return 0;
    // With firstRow_ 1, table row 2 and column 3 give (2 - 1) * 7 + 3 + 1 = 11; dayItem(11) leads
    // back to row 2, column 3.
    return (index.row() - firstRow_) * 7 + index.column() + 1;
}

QTableWidgetItem* CalendarGrid::dayItem(int cell) const
{
    return item((cell - 1) / 7 + firstRow_, (cell - 1) % 7);
}

void CalendarGrid::mousePressEvent(QMouseEvent* event)
{
    const int cell = cellAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || cell == 0)
        return;
    setCurrentCell((cell - 1) / 7 + firstRow_, (cell - 1) % 7);
    dragging_ = true;
    Q_EMIT dragStarted(cell);
}

void CalendarGrid::mouseMoveEvent(QMouseEvent* event)
{
    const int cell = cellAt(event->position().toPoint());
    if (!dragging_ || cell == 0)
        return;
    setCurrentCell((cell - 1) / 7 + firstRow_, (cell - 1) % 7);
    Q_EMIT dragMoved(cell);
    setFocus();
}

void CalendarGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    // Cleared before the signal, so a slot that opens a menu or dialog does not run with the drag
    // still on.
    dragging_ = false;
    int cell = cellAt(event->position().toPoint());
    // When the button is released off the day rows, the drag ends at the current cell, which press
    // and move keep up to date.
    if (cell == 0)
        cell = (currentRow() - firstRow_) * 7 + currentColumn() + 1;
    Q_EMIT dragEnded(cell, event->globalPosition().toPoint());
}
