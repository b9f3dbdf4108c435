#include "platform/ui/RangeRows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace platform {

QComboBox* newRangeList(const QString& name, QWidget* parent, int minimumWidth)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setMinimumWidth(minimumWidth);
    combo->setMaxVisibleItems(20);
    return combo;
}

int addRangeRows(QGridLayout& grid, QWidget* page, const QList<RangePair>& pairs, int captionSpan)
{
    int row = 0;
    for (const RangePair& pair : pairs) {
        grid.addWidget(new QLabel(pair.caption, page), row, 0, 1, captionSpan);
        grid.addWidget(pair.from, row + 1, 0);
        grid.addWidget(new QLabel(QStringLiteral("- tól"), page), row + 1, 1);
        grid.addWidget(pair.to, row + 2, 0);
        grid.addWidget(new QLabel(QStringLiteral("- ig"), page), row + 2, 1);
        row += 3;
    }
    return row;
}

} // namespace platform
