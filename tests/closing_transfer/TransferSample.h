#pragma once

#include "closing/transfer/TransferRun.h"

namespace transfersample {

// The run of the golden files: two transfers (a 16-digit account and a four-digit amount; a payee name
// longer than 32 characters with accented letters), debit date 2024-06-03, credit date 2024-06-05,
// daily number 7, the totals row of a bank run.
transfer::TransferRunData goldenRun();

// The settings of the golden files (code page 1250, no conversion).
transfer::TransferSettings goldenSettings();

} // namespace transfersample
