/*
 * Holds a copy of a query's result and serves it to Qt views, with a mapping between the columns
 * shown and the fields fetched. setQuery() and setColumns() may come in either order, since each
 * rebuilds columnFields_ through mapColumns(); data(), headerData() and sort() go from a view
 * column to its field by that list. Sorting reorders rows_ itself, so row numbers passed to
 * value() or to the colour function mean the current order.
 */
#include "platform/data/QueryModel.h"

#include "platform/data/Field.h"
#include "platform/data/HungarianCollator.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

namespace platform {

QueryModel::QueryModel(QObject* parent) : QAbstractTableModel(parent) {}

void QueryModel::setQuery(const Query& query)
{
    beginResetModel();
    fields_ = query.fieldNames();
    numericFields_ = query.numericFields();
    rows_ = query.rows();
    // The new rows stand in the query's own order, so no column counts as sorted.
    sortColumn_ = -1;
    mapColumns();
    endResetModel();
}

void QueryModel::setColumns(const QList<Column>& columns)
{
    beginResetModel();
    columns_ = columns;
    mapColumns();
    endResetModel();
}

// Fields and columns stay, so the headers remain over an empty grid.
void QueryModel::clear()
{
    beginResetModel();
    rows_.clear();
    endResetModel();
}

// Entry c of columnFields_ is the field index behind view column c, or -1 when the result lacks
// that field. With the fields ID, NAME, CITY and the columns name and phone the list is 1, -1;
// without chosen columns it is 0, 1, 2.
void QueryModel::mapColumns()
{
    columnFields_.clear();
    if (columns_.isEmpty()) {
        for (int i = 0; i < fields_.size(); ++i)
            columnFields_.append(i);
        return;
    }
    for (const Column& c : columns_)
        columnFields_.append(fieldIndex(c.field));
}

int QueryModel::fieldIndex(const QString& field) const
{
    for (int i = 0; i < fields_.size(); ++i) {
        if (fields_.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int QueryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int QueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columnFields_.size());
}

QVariant QueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size() || index.column() >= columnFields_.size())
        return {};
    // Answered before the field lookup, so a column without a field is coloured with its row too.
    if (role == Qt::BackgroundRole) {
        return rowColour_ ? rowColour_(index.row()) : QVariant();
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const int field = columnFields_.at(index.column());
    if (field < 0)
        return {};
    const QVariant& v = rows_.at(index.row()).at(field);
    if (role == Qt::DisplayRole && v.isNull())
        return QString();
    if (role == Qt::DisplayRole && numericFields_.value(field, false) && v.typeId() == QMetaType::QString)
        return PlainNumberText(v); // a server's NUMERIC comes as text with its scale
    return v;
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnFields_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    // A chosen title shows even when its field is missing from the result.
    if (!columns_.isEmpty())
        return columns_.at(section).title;
    return fields_.value(columnFields_.at(section));
}

QVariant QueryModel::value(int row, const QString& field) const
{
    const int f = fieldIndex(field);
    if (f < 0 || row < 0 || row >= rows_.size())
        return {};
    return rows_.at(row).at(f);
}

// The type of a picks the comparison: numbers as doubles, dates as date-times, the rest as text. A
// number against a value that does not convert to one falls through to the text comparison.
int QueryModel::compareValues(const QVariant& a, const QVariant& b)
{
    const bool nullA = a.isNull() || !a.isValid();
    const bool nullB = b.isNull() || !b.isValid();
    if (nullA || nullB)
        return nullA == nullB ? 0 : (nullA ? -1 : 1);
    bool okA = false;
    bool okB = false;
    const int typeA = a.typeId();
    const bool numeric = typeA == QMetaType::Int || typeA == QMetaType::LongLong ||
                         typeA == QMetaType::Double || typeA == QMetaType::UInt ||
                         typeA == QMetaType::ULongLong;
    if (numeric) {
        const double da = a.toDouble(&okA);
        const double db = b.toDouble(&okB);
        if (okA && okB)
            return da < db ? -1 : (da > db ? 1 : 0);
    }
    if (typeA == QMetaType::QDate || typeA == QMetaType::QDateTime) {
        const QDateTime da = variantToDateTime(a);
        const QDateTime db = variantToDateTime(b);
        return da < db ? -1 : (da > db ? 1 : 0);
    }
    return HungarianCollator::compare(a.toString(), b.toString());
}

namespace {

// The sort key of each row when every value of the field is text or NULL: NULL is the empty key, so
// it comes first, as compareValues puts it. Empty when some value is of another type.
std::optional<QList<QByteArray>> textSortKeys(const QList<QVariantList>& rows, int field)
{
    QList<QByteArray> keys;
    keys.reserve(rows.size());
    for (const QVariantList& row : rows) {
        const QVariant& v = row.at(field);
        if (v.isNull() || !v.isValid()) {
            keys.append(QByteArray());
            continue;
        }
        if (v.typeId() != QMetaType::QString)
            return std::nullopt;
        // The type check above makes this cast valid; it reaches the string inside the variant
        // directly.
        keys.append(HungarianCollator::sortKey(*static_cast<const QString*>(v.constData())));
    }
    return keys;
}

} // namespace

void QueryModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnFields_.size())
        return;
    const int field = columnFields_.at(column);
    if (field < 0)
        return;
    // A number column whose values come as text (a server's NUMERIC) still sorts by value.
    const bool numeric = numericFields_.value(field, false);
    const bool ascending = order == Qt::AscendingOrder;
    Q_EMIT layoutAboutToBeChanged();
    std::optional<QList<QByteArray>> keys;
    // A number column gets no keys, since as text "10.00" would come before "9.50".
    if (!numeric)
        keys = textSortKeys(rows_, field);
    if (keys) {
        // Text: each row's collation key is computed once, then the rows are ordered by their keys.
        std::vector<qsizetype> positions(rows_.size());
        std::iota(positions.begin(), positions.end(), 0);
        const QList<QByteArray>& k = *keys;
        // The keys are numbered by the old row positions, so positions are sorted first and the
        // rows follow: for the texts c, a, b the order becomes 1, 2, 0. Descending swaps the
        // operands, which keeps equal rows in their present order.
        std::stable_sort(positions.begin(), positions.end(), [&k, ascending](qsizetype x, qsizetype y) {
            return ascending ? k.at(x) < k.at(y) : k.at(y) < k.at(x);
        });
        QList<QVariantList> sorted;
        sorted.reserve(rows_.size());
        // Each position occurs once, so no row is read after it was moved from.
        for (qsizetype i : positions)
            sorted.append(std::move(rows_[i]));
        rows_ = std::move(sorted);
    } else {
        // Texts of a number column become doubles first: "9.50" and "10.00" compare as 9.5 and 10.
        // NULLs go on unchanged, so they still rank lowest.
        const auto compare = [numeric](const QVariant& a, const QVariant& b) {
            if (numeric && a.typeId() == QMetaType::QString && !a.isNull() && !b.isNull())
                return compareValues(QVariant(a.toDouble()), QVariant(b.toDouble()));
            return compareValues(a, b);
        };
        std::stable_sort(rows_.begin(), rows_.end(),
                         [field, ascending, &compare](const QVariantList& x, const QVariantList& y) {
                             const int c = compare(x.at(field), y.at(field));
                             return ascending ? c < 0 : c > 0;
                         });
    }
    // Stored before layoutChanged, so a slot that asks for sortColumn() gets the new state.
    sortColumn_ = column;
    sortOrder_ = order;
    Q_EMIT layoutChanged();
}

} // namespace platform
