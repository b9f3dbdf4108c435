/*
 * Builds list grids with one shared setup for the item-based table and the model-based view, and
 * fills table rows with texts. A table starts with no rows, so the caller adds a row before
 * filling it.
 */
#include "platform/ui/ListTable.h"

#include <QHeaderView>
#include <QTableView>
#include <QTableWidget>

namespace platform {

namespace {

// Read-only, whole rows, one at a time, no row header.
void setUpList(QTableView* grid, const QString& name)
{
    grid->setObjectName(name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
}

} // namespace

QTableWidget* MakeListTable(const QString& name, const QStringList& titles, QWidget* parent)
{
    auto* grid = new QTableWidget(0, static_cast<int>(titles.size()), parent);
    setUpList(grid, name);
    // The column count was fixed from the same list, so each title finds its column.
    grid->setHorizontalHeaderLabels(titles);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

QTableView* MakeListView(const QString& name, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    setUpList(grid, name);
    grid->setWordWrap(false);
    return grid;
}

// The row must already exist. With four cells and rightFrom 2, cells 2 and 3 are right-aligned; a
// negative value aligns none.
void SetRowTexts(QTableWidget* grid, int row, const QStringList& cells, int rightFrom)
{
    for (int c = 0; c < cells.size(); ++c) {
        auto* item = new QTableWidgetItem(cells.at(c));
        if (rightFrom >= 0 && c >= rightFrom)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The table takes ownership of the item and deletes the one it replaces, so a row can be
        // filled again.
        grid->setItem(row, c, item);
    }
}

} // namespace platform
