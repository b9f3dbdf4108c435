/*
 * Keeps the sort state in two dynamic properties of the grid, which MarkSortedTitle writes and the
 * click handler reads to choose the next direction.
 */
#include "platform/ui/GridTitles.h"

#include <QHeaderView>
#include <QTableWidget>

namespace platform {

void MarkSortedTitle(QTableWidget* grid, int column, bool descending)
{
    grid->setProperty("sortColumn", column);
    grid->setProperty("sortDescending", descending);
    for (int i = 0; i < grid->columnCount(); ++i) {
        QTableWidgetItem* title = grid->horizontalHeaderItem(i);
        if (!title)
            continue;
        // Starting from the header's font each time removes the bold or italic of an earlier sort.
        QFont font = grid->horizontalHeader()->font();
        font.setBold(i == column);
        font.setItalic(i == column && descending);
        title->setFont(font);
    }
}

void SortByTitleClicks(QTableWidget* grid)
{
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, grid, [grid](int column) {
        // Clicks on column 2 from state -1 give ascending, then descending, then ascending again.
        const bool descending =
            grid->property("sortColumn").toInt() == column && !grid->property("sortDescending").toBool();
        grid->sortItems(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        MarkSortedTitle(grid, column, descending);
    });
    // An unset property reads as 0, which would make column 0 look already sorted and its first
    // click descending.
    grid->setProperty("sortColumn", -1);
}

} // namespace platform
