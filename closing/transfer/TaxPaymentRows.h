#pragma once

#include <QString>

namespace platform {
class Connection;
}

namespace transfer {

// The rows of one tax-payment run (one collection of a year, month and bank) in zrk_wotpugiro, as the
// tax-payment window corrects them. The totals are the run's own: a second collection of the same month
// and bank does not add into them.
class TaxPaymentRows {
public:
    TaxPaymentRows(platform::Connection& instance, int runId, int year, int month, int bank)
        : instance_(instance), runId_(runId), year_(year), month_(month), bank_(bank)
    {
    }

    // The run's row picked by its shown account number (bszam2), its ordinal and personnel number gets the
    // shown amount (jogcim) and the transferred amount (osszeg, also spliced into its ready line); then the
    // run's totals row (ssz 999999) gets the sum of osszeg of the run's other rows in its ready line. One
    // transaction: either all of it is stored or none. Returns the number of rows corrected (0 when the
    // account number matched no row; the totals are recomputed all the same). Throws TransferFileError for an
    // amount outside 0 to 999 999 999, DbError when a statement fails.
    int correct(const QString& shownAccount, int ssz, const QVariant& szemely, qint64 shownAmount,
                qint64 transferred) const;

    // The sum of osszeg over the run's rows but its totals row.
    qint64 total() const;

private:
    platform::Connection& instance_;
    int runId_;
    int year_;
    int month_;
    int bank_;
};

} // namespace transfer
