/*
 * Shows a query model in a read-only grid whose title clicks sort the data. The view stays
 * attached to one title model, and query models are exchanged beneath it. Row colours and hidden
 * columns are kept in the grid and applied again when the model changes.
 */
#include "platform/ui/DataGrid.h"

#include "platform/data/QueryModel.h"
#include "platform/ui/SortedTitleModel.h"

#include <QHeaderView>

namespace platform {

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), titles_(new SortedTitleModel(this))
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The view's built-in sorting stays off; title clicks go to sortByTitle instead, which chooses
    // the direction.
    setSortingEnabled(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(false);
    titles_->setTitleFont(horizontalHeader()->font());
    QTableView::setModel(titles_);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::sortByTitle);
    // A reset can bring new columns, so the hidden ones are hidden again.
    connect(titles_, &QAbstractItemModel::modelReset, this, &DataGrid::applyHiddenColumns);
}

void DataGrid::setQueryModel(QueryModel* model)
{
    titles_->setQueryModel(model);
    if (model && rowColour_)
        model->setRowColour(rowColour_);
    applyHiddenColumns();
}

QueryModel* DataGrid::queryModel() const
{
    return titles_->queryModel();
}

void DataGrid::sortByTitle(int column)
{
    QueryModel* model = queryModel();
    if (!model)
        return;
    // A first click on a title sorts ascending, a second descending, a third ascending again.
    const bool again = model->sortColumn() == column && model->sortOrder() == Qt::AscendingOrder;
    model->sort(column, again ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void DataGrid::setHiddenColumns(const QList<int>& columns)
{
    // Columns of the old list are shown first: going from {1, 3} to {3} must bring column 1 back.
    for (int column : std::as_const(hiddenColumns_))
        setColumnHidden(column, false);
    hiddenColumns_ = columns;
    applyHiddenColumns();
}

void DataGrid::applyHiddenColumns()
{
    for (int column : std::as_const(hiddenColumns_))
        setColumnHidden(column, true);
}

void DataGrid::setRowColour(std::function<QVariant(int row)> rowColour)
{
    // Kept even without a model, so that setQueryModel can hand it to the next one.
    rowColour_ = std::move(rowColour);
    if (QueryModel* model = queryModel()) {
        model->setRowColour(rowColour_);
        viewport()->update();
    }
}

int DataGrid::currentRow() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

QFont DataGrid::titleFont(int column) const
{
    // A title without a font of its own uses the header's.
    const QVariant font = titles_->headerData(column, Qt::Horizontal, Qt::FontRole);
    return font.isValid() ? font.value<QFont>() : horizontalHeader()->font();
}

} // namespace platform
