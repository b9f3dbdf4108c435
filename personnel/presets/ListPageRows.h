#pragma once

#include <QList>
#include <QStringList>

class KeptRow;
class QTableWidget;

// Shows a list page's rows in its grid, one line of cells each (right-aligned from column rightFrom on;
// -1: none), sizes the columns to them and selects the kept row. The grid's signals stay quiet: the page
// shows the selected row's fields itself afterwards.
void showListRows(QTableWidget* grid, const QList<QStringList>& rows, const KeptRow& kept,
                  int rightFrom = -1);
