/*
 * Serves a query's rows to a report from the field names and rows taken at construction.
 */
#include "platform/report_query/QueryDataSet.h"

#include "platform/data/Query.h"

namespace platform {

QueryDataSet::QueryDataSet(const Query& query) : fields_(query.fieldNames()), rows_(query.rows()) {}

QVariant QueryDataSet::value(int row, int field) const
{
    // Positions out of range give an invalid QVariant, as do fields beyond a short row.
    if (row < 0 || row >= rows_.size() || field < 0)
        return {};
    const QVariantList& values = rows_.at(row);
    return field < values.size() ? values.at(field) : QVariant();
}

} // namespace platform
