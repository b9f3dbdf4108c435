#pragma once

#include "platform/report/LayoutBook.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportEngine.h"

namespace platform {
class Connection;
} // namespace platform

namespace queries {

// The reconciliation list's printout (reports/TfEgyezteto_lista.xml): the rows of the work list by
// ssz (dataset "rows": nev, ch0 to ch3) under the company block ($company, $address, $taxNumber).
class ReconciliationReport {
public:
    static platform::ReportData openData(platform::Connection& db, int listId);
    static platform::ReportDocument build(platform::Connection& db, int listId,
                                          const platform::ReportRunOptions& options = {});
    static const platform::LayoutBook& layouts();
};

} // namespace queries
