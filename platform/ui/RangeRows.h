#pragma once

#include <QList>
#include <QString>

class QComboBox;
class QGridLayout;
class QWidget;

namespace platform {

// One from/to pair of drop-down lists on a list window's filter page.
struct RangePair {
    QString caption;
    QComboBox* from;
    QComboBox* to;
};

// A drop-down list of a range pair: named, at least minimumWidth pixels wide, twenty entries visible.
QComboBox* newRangeList(const QString& name, QWidget* parent, int minimumWidth);

// Lays the pairs out as the list windows show them: the caption on a row of its own (spanning
// captionSpan columns), then the "from" list with "- tól" and the "to" list with "- ig" beside it.
// Starts at the grid's row 0 and returns the first free row.
int addRangeRows(QGridLayout& grid, QWidget* page, const QList<RangePair>& pairs, int captionSpan = 2);

} // namespace platform
