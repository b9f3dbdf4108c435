/*
 * Builds the list tables of the schedule windows and ties each row to an integer key, kept under
 * Qt::UserRole in column 0, so callers find rows by key and not by position. 0 stands for "no
 * row", so it can't serve as a real key.
 */
#include "reference/schedules/ScheduleWidgets.h"

#include "platform/ui/ListTable.h"

#include <QHeaderView>
#include <QTableWidget>

#include <cmath>

namespace schedules {

QTableWidget* makeGrid(const QString& name, const QStringList& titles, QWidget* parent)
{
    QTableWidget* grid = platform::MakeListTable(name, titles, parent);
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    return grid;
}

void addRow(QTableWidget* grid, int key, const QStringList& texts)
{
    const int row = grid->rowCount();
    grid->insertRow(row);
    // Surplus texts are dropped; missing ones leave cells without an item, which the lookups below
    // test for.
    for (int i = 0; i < texts.size() && i < grid->columnCount(); ++i) {
        auto* item = new QTableWidgetItem(texts.at(i));
        if (i == 0)
            item->setData(Qt::UserRole, key);
        grid->setItem(row, i, item);
    }
}

int currentKey(const QTableWidget* grid)
{
    const int row = grid->currentRow();
    if (row < 0 || !grid->item(row, 0))
        return 0;
    return grid->item(row, 0)->data(Qt::UserRole).toInt();
}

bool selectKey(QTableWidget* grid, int key)
{
    if (grid->rowCount() == 0)
        return false;
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->item(row, 0) && grid->item(row, 0)->data(Qt::UserRole).toInt() == key) {
            grid->setCurrentCell(row, 0);
            return true;
        }
    grid->setCurrentCell(0, 0);
    return true;
}

QString hoursText(double hours)
{
    // Half of the last shown decimal decides what counts as whole: 7.996 gives "8" and not "8.00",
    // while 7.99 stays "7.99" and 7.5 becomes "7.50".
    if (std::abs(hours - std::round(hours)) < 0.005)
        return QString::number(static_cast<qint64>(std::llround(hours)));
    return QString::number(hours, 'f', 2);
}

} // namespace schedules
