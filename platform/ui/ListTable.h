#pragma once

#include <QStringList>

class QTableWidget;
class QWidget;

namespace platform {

// A read-only table of whole-row, single selection with the given column titles, no row header and
// the last column stretched: the list grid of the code, schedule and list windows.
QTableWidget* MakeListTable(const QString& name, const QStringList& titles, QWidget* parent);

} // namespace platform
