#pragma once

#include <QFont>
#include <QList>
#include <QTableView>
#include <QVariant>

#include <functional>

namespace platform {

class QueryModel;
class SortedTitleModel;

// The read-only grid of the windows: whole-row selection over a QueryModel. Clicking a column title
// sorts by that column ascending, clicking the same title again sorts descending; the sorted title
// is bold, bold italic when descending. Hidden columns stay hidden when the rows are reloaded.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setQueryModel(QueryModel* model);
    QueryModel* queryModel() const;

    // What a click on the column's title does.
    void sortByTitle(int column);

    void setHiddenColumns(const QList<int>& columns);
    // The background of a row (a QColor or QBrush, or an invalid variant for the default).
    void setRowColour(std::function<QVariant(int row)> rowColour);

    // The current row, -1 when there is none.
    int currentRow() const;
    QFont titleFont(int column) const;

private:
    SortedTitleModel* titles_;
    QList<int> hiddenColumns_;
    std::function<QVariant(int)> rowColour_;

    void applyHiddenColumns();
};

} // namespace platform
