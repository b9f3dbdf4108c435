#pragma once

#include <QStringList>

class QTableWidget;
class QWidget;

namespace platform {

// A read-only table of whole-row, single selection with the given column titles, no row header and
// the last column stretched: the list grid of the code, schedule and list windows.
QTableWidget* MakeListTable(const QString& name, const QStringList& titles, QWidget* parent);

// Puts one line of texts into a row of the table, one cell each from column 0; the cells from column
// rightFrom on are right-aligned (-1: none).
void SetRowTexts(QTableWidget* grid, int row, const QStringList& cells, int rightFrom = -1);

} // namespace platform
