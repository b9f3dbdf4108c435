#pragma once

#include "closing/transfer/TaxPaymentList.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace platform {
class Connection;
class Query;
} // namespace platform

namespace transfer {

// What the transfer run window sends to a bank, without widgets: the payouts of the current period,
// the persons and amounts a payout (or the earlier failed items) transfers at a bank, the run of
// ZRK_otpugiro that prepares the transfer rows, the run's parameter row, the remembered file name and
// the payouts' "sent to bank" counter. Every value is bound.
class TransferSending {
public:
    // One row of the closing journal zrk_naplo with the month name of the general calendar.
    struct Payout {
        int year = 0;
        int month = 0;
        int closing = 0; // fokifsz
        QString note;
        QString monthName;
        QDateTime closedAt;
        int sentCount = 0; // bankba_feladva
    };
    // How a payout row is marked by its send count: not yet, once, more than once.
    enum class SentMark { None, Once, Again };
    static SentMark sentMark(int sentCount);

    explicit TransferSending(platform::Connection& db) : db_(db) {}

    // The banks of the code table by code, and the one a run starts with: the bank whose code is 2,
    // else the first; -1 when there is none.
    QList<TaxPaymentList::Bank> banks() const;
    static int preferredBank(const QList<TaxPaymentList::Bank>& banks);

    // The journal rows of the period by year, month and closing number.
    QList<Payout> payouts(int year, int month) const;

    // The persons and sums to transfer at the bank: szemely, nev, osszeg, jogcim, grouped by person
    // and pay element, ordered by personnel number, name and element. With failedOnly the items
    // flagged 'B' of every period; otherwise the items of the payout's year and closing number.
    platform::Query persons(bool failedOnly, int year, int closing, int bank) const;

    // Runs ZRK_otpugiro for one payout (year 0: the failed items) into the run id.
    void prepare(int runId, int year, int closing, int bank);

    // The run's parameter row in zrk_wlist: the daily submission number and the two dates.
    void storeRunParameters(int runId, int dailyNumber, const QDate& debit, const QDate& credit);
    // The chosen file's name as the value of the PWOTPFILE row; no row: nothing is stored.
    void storeFileName(const QString& path);
    // Raises the payout's bankba_feladva by one.
    void markSent(int year, int closing);

private:
    platform::Connection& db_;
};

} // namespace transfer
