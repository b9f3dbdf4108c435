#include "personnel/presets/ListPageRows.h"

#include "personnel/presets/KeptRow.h"

#include <QSignalBlocker>
#include <QTableWidget>

void showListRows(QTableWidget* grid, const QList<QStringList>& rows, const KeptRow& kept, int rightFrom)
{
    QSignalBlocker block(grid);
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList& cells = rows.at(r);
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            if (rightFrom >= 0 && c >= rightFrom)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
    grid->resizeColumnsToContents();
    if (const int row = kept.in(static_cast<int>(rows.size())); row >= 0)
        grid->setCurrentCell(row, 0);
}
