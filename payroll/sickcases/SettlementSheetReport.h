#pragma once

#include "platform/report/LayoutBook.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportEngine.h"

namespace platform {
class Connection;
} // namespace platform

namespace sickcases {

// The settlement sheet of a sick-pay case row from the work-list rows under the row's id (which
// ZRK_tp_lista_1 writes), in the layout "Tp_lista_1" of reports/TfTappenz.xml.
//
// Datasets: title   ch0 of the title rows (n0 1, k0 1), by ssz
//           persons szemely, nev, ch0, ch1 of the person rows (n0 2, k0 1), by ssz; each starts a page
//           lines   ch0, ch1, szemely, nev of the line rows (n0 0, k0 0), by ssz; all under every person
// Variables: $company1 (PWHN), $company2 (PWCIMI trimmed on the left, ",", PWCIMV and PWCIMU separated
// by blanks), $company3 ("Adószám : " and PWADO).
class SettlementSheetReport {
public:
    static platform::ReportData openData(platform::Connection& db, int caseId);
    static platform::ReportDocument build(platform::Connection& db, int caseId,
                                          const platform::ReportRunOptions& options = {});
    static const platform::LayoutBook& layouts();
};

} // namespace sickcases
