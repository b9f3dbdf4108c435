#pragma once

#include "platform/report/ReportEngine.h"

#include <QList>
#include <QString>

#include <optional>

namespace platform {
class Connection;
} // namespace platform

namespace posting {

// The printed lists of the posting periphery, each under the company block (name, address, tax number):
// the chart of accounts of a range ("Számlarend lista"), the allocated items of a period ("Bérfelosztás
// analitika") and the ledger import rows kept in the work list ("Könyvelési tételek").
class PeripheryReports {
public:
    struct ChartRow {
        QString number, name;
    };
    static std::optional<platform::ReportDocument> chartList(platform::Connection& db,
                                                             const QList<ChartRow>& rows,
                                                             const platform::ReportRunOptions& options = {});

    // The period's allocated items (zrk_pftet_felo) by number.
    static std::optional<platform::ReportDocument>
    allocationAnalytics(platform::Connection& db, int year, int month,
                        const platform::ReportRunOptions& options = {});

    // The work list's rows of the list id, by sequence number.
    static std::optional<platform::ReportDocument>
    ledgerItems(platform::Connection& db, int listId, const platform::ReportRunOptions& options = {});
};

} // namespace posting
