/*
 * Fills a list page's grid from ready cell texts and puts the cursor on the kept row.
 */
#include "personnel/presets/ListPageRows.h"

#include "personnel/presets/KeptRow.h"
#include "platform/ui/ListTable.h"

#include <QSignalBlocker>
#include <QTableWidget>

void showListRows(QTableWidget* grid, const QList<QStringList>& rows, const KeptRow& kept, int rightFrom)
{
    // Resizing and selecting would fire currentCellChanged, and the page's handler would then show
    // rows of a half-filled grid and overwrite its kept row.
    QSignalBlocker block(grid);
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        platform::SetRowTexts(grid, r, rows.at(r), rightFrom);
    grid->resizeColumnsToContents();
    if (const int row = kept.in(static_cast<int>(rows.size())); row >= 0)
        grid->setCurrentCell(row, 0);
}
