#pragma once

#include <QFont>
#include <QIdentityProxyModel>

namespace platform {

class QueryModel;

// Shows a query model unchanged, with the title of its sorted column in bold (bold italic when
// the order is descending).
class SortedTitleModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    explicit SortedTitleModel(QObject* parent = nullptr);

    void setQueryModel(QueryModel* model);
    QueryModel* queryModel() const;
    // The font the titles start from (the header's font).
    void setTitleFont(const QFont& font) { titleFont_ = font; }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QFont titleFont_;

    void titlesChanged();
};

} // namespace platform
