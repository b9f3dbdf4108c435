#pragma once

#include "closing/transfer/TransferRun.h"

namespace platform {
class Connection;
}

namespace transfer {

// Reads a transfer run from the instance database: the settings its records use, its parameter row in
// the work list (daily number k1, debit date dat1, credit date dat2) and its rows in zrk_wotpugiro.
class TransferRunReader {
public:
    explicit TransferRunReader(platform::Connection& instance) : instance_(instance) {}

    // The whole run; throws TransferFileError when the run has no parameter row, DbError when a query
    // fails. Items are the rows with szem_id above 0, by bank, then the employee's name in Hungarian
    // order (then personnel number, so equal names keep one order on every engine).
    TransferRunData read(int runId) const;

    TransferSettings settings() const;
    // A setting as stored (blanks kept; empty when the row or its value is missing).
    QString storedSetting(const QString& key) const;

private:
    platform::Connection& instance_;
};

} // namespace transfer
