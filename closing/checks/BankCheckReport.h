#pragma once

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportEngine.h"

#include <optional>

namespace platform {
class Connection;
}

namespace closing {

// The printed bank-account check list ("Ellenörző lista"): the range kept under a work-list id (by
// ZRK_ures) read back, one line per person of the range and under it one line per transfer account.
// Computes the pages only; TfBankszamos_rep shows them.
//
// Dataset `persons`: szem_id, szemely, nev. Dataset `accounts` (linked on szem_id): szem_id, bank,
// kod, szamla (the account number in its three groups), szoveg, nev, cim. Variables: $company1 ..
// $company3.
class BankCheckReport {
public:
    // The pages of the list; nothing when the list id has no kept range.
    static std::optional<platform::ReportDocument> build(platform::Connection& db, int listId,
                                                         const platform::ReportRunOptions& options = {});
    static platform::ReportData openData(platform::Connection& db, int listId);
};

} // namespace closing
