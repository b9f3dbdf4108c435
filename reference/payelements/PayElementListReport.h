#pragma once

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportEngine.h"

#include <optional>

namespace platform {
class Connection;
}

// The report "JOGCÍMTÖRZS" of the pay-element list: the range kept under a work-list id (by ZRK_ures)
// read back, and one block per element of that range with the names of its code-list entries and its
// flags as "Igen"/"Nem". Computes the pages only; TfJtlista_rep shows them.
//
// Dataset `elements`: jogcim, nev, tipus_nev, forras_nev, szmod_nev, szalap_nev, admod_nev, adalap_nev,
// adcsok, adocsok, szszaz, szossz, and d2..d10, d15..d17 ("Igen" for 'I' at that `dio` position, else
// "Nem"). Variables: $company1..$company3.
class PayElementListReport {
public:
    // The pages of the list; nothing when the range holds no element (an unknown list id included).
    static std::optional<platform::ReportDocument> build(platform::Connection& db, int listId,
                                                         const platform::ReportRunOptions& options = {});
    static platform::ReportData openData(platform::Connection& db, int listId);
};
