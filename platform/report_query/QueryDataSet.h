#pragma once

#include "platform/report/ReportDataSet.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

namespace platform {

class Query;

// The rows an opened Query fetched, as a report dataset. The rows are shared with the query, not
// copied, and stay valid after the query is closed or run again.
class QueryDataSet : public ReportDataSet {
public:
    explicit QueryDataSet(const Query& query);

    QStringList fieldNames() const override { return fields_; }
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    QVariant value(int row, int field) const override;

private:
    QStringList fields_;
    QList<QVariantList> rows_;
};

} // namespace platform
