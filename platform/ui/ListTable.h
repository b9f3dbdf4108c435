#pragma once

#include <QStringList>

class QTableView;
class QTableWidget;
class QWidget;

namespace platform {

// A read-only table of whole-row, single selection with the given column titles, no row header and
// the last column stretched: the list grid of the code, schedule and list windows.
QTableWidget* MakeListTable(const QString& name, const QStringList& titles, QWidget* parent);

// The same for a view over a model (no word wrap, the last column not stretched): the person lists and
// the read-only grids of the side windows.
QTableView* MakeListView(const QString& name, QWidget* parent = nullptr);

// Puts one line of texts into a row of the table, one cell each from column 0; the cells from column
// rightFrom on are right-aligned (-1: none).
void SetRowTexts(QTableWidget* grid, int row, const QStringList& cells, int rightFrom = -1);

} // namespace platform
