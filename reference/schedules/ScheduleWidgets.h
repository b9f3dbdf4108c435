#pragma once

#include <QString>
#include <QStringList>

class QTableWidget;
class QWidget;

// Small pieces shared by the schedule and frame windows.
namespace schedules {

// A read-only grid of whole rows with the given column titles.
QTableWidget* makeGrid(const QString& name, const QStringList& titles, QWidget* parent);
// Appends a row of texts; the first cell keeps the row's key.
void addRow(QTableWidget* grid, int key, const QStringList& texts);
// The key of the current row; 0 when there is none.
int currentKey(const QTableWidget* grid);
// Selects the row with the key (the first row when none has it); false when the grid is empty.
bool selectKey(QTableWidget* grid, int key);
// Hours as the grids show them: without decimals when whole, else with two.
QString hoursText(double hours);

} // namespace schedules
