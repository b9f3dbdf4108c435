#pragma once

#include "platform/report/LayoutBook.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportEngine.h"

#include <optional>

namespace platform {
class Connection;
} // namespace platform

namespace transfer {

// The list of the tax payments of one collected run ("Adónemek utalása", A4 portrait). Computes the
// pages only; TfAdonemutalas shows them.
//
// Datasets: `header` (ev, ho as two digits) from the rows with osszeg 0; `items` (ev, ho, partner, nev,
// osszeg, bszam, bszam2) of the rows with osszeg above 0 by tax-type code; `total` (osszesen, the sum
// of the items). Variables: $company1 (name), $company2 (postcode, city and street), $company3 (tax
// number).
class TaxPaymentReport {
public:
    // The pages; nothing when the run has no item.
    static std::optional<platform::ReportDocument> build(platform::Connection& db, int runId,
                                                         const platform::ReportRunOptions& options = {});
    static platform::ReportData openData(platform::Connection& db, int runId);
    static const platform::LayoutBook& layouts();
};

} // namespace transfer
