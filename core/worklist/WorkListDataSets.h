#pragma once

#include "platform/report/ReportDataSet.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace platform {
class Connection;
}

// Small pieces shared by the work-list printers' data.
namespace worklist {

// Runs a query of the work list with the list id bound to ":id" and keeps its rows as a dataset.
std::shared_ptr<const platform::ReportDataSet> openListQuery(platform::Connection& connection,
                                                             const QString& sql, int listId);

// An ORDER BY term that puts NULL first on every engine, as the work lists have always sorted.
QString nullsFirst(const QString& column);

// The rows of a dataset whose field equals the value (compared as shown), in their order.
std::shared_ptr<const platform::ReportDataSet> rowsWhere(const platform::ReportDataSet& source,
                                                         const QString& field, const QVariant& value);

// The master rows with fields added from the first detail row linked to each (detail field = master
// field); the added fields are named prefix + field, null where no detail row links.
std::shared_ptr<const platform::ReportDataSet> withFirstLinked(const platform::ReportDataSet& master,
                                                               const platform::ReportDataSet& detail,
                                                               const QString& link, const QStringList& fields,
                                                               const QString& prefix);

} // namespace worklist
