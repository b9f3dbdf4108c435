/*
 * Passes a query model through and alters only the title font of its sorted column. A new sort
 * order arrives as the source's layoutChanged, which titlesChanged turns into headerDataChanged so
 * that views ask headerData for the fonts again.
 */
#include "platform/ui/SortedTitleModel.h"

#include "platform/data/QueryModel.h"

namespace platform {

SortedTitleModel::SortedTitleModel(QObject* parent) : QIdentityProxyModel(parent) {}

void SortedTitleModel::setQueryModel(QueryModel* model)
{
    // Without this a replaced model would go on announcing title changes here.
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    setSourceModel(model);
    if (model)
        connect(model, &QAbstractItemModel::layoutChanged, this, &SortedTitleModel::titlesChanged);
}

QueryModel* SortedTitleModel::queryModel() const
{
    return qobject_cast<QueryModel*>(sourceModel());
}

void SortedTitleModel::titlesChanged()
{
    // With no columns the last section would be -1, which is not a valid range.
    if (columnCount() > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QVariant SortedTitleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QueryModel* model = queryModel();
    if (role == Qt::FontRole && orientation == Qt::Horizontal && model && section == model->sortColumn()) {
        QFont font = titleFont_;
        font.setBold(true);
        font.setItalic(model->sortOrder() == Qt::DescendingOrder);
        return font;
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}

} // namespace platform
