#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace platform {

class Query;

// A grid's model over the rows of an open query. Columns are the query's fields, or the ones chosen
// with setColumns, titled as given. Sorting follows Hungarian rules for text.
class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
    };

    explicit QueryModel(QObject* parent = nullptr);

    // Takes a copy of the query's rows and fields (the query may be closed afterwards).
    void setQuery(const Query& query);
    void setColumns(const QList<Column>& columns);
    void clear();

    // The background of a row (a QColor or QBrush), or an invalid variant for the default.
    void setRowColour(std::function<QVariant(int row)> rowColour) { rowColour_ = std::move(rowColour); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The value of a named field in a row (any field of the query, shown or not).
    QVariant value(int row, const QString& field) const;
    int fieldIndex(const QString& field) const;

    int sortColumn() const { return sortColumn_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }

    // Orders values of one column: text by Hungarian rules, numbers and dates by value, NULL first.
    static int compareValues(const QVariant& a, const QVariant& b);

private:
    QStringList fields_;
    QList<bool> numericFields_;
    QList<QVariantList> rows_;
    QList<Column> columns_;
    QList<int> columnFields_;
    std::function<QVariant(int)> rowColour_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;

    void mapColumns();
};

} // namespace platform
