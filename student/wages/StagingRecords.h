#pragma once

#include <QString>
#include <QtGlobal>

namespace platform {
class Connection;
}

// The pending local staging records as the wages window lists them, and the hours edit's write.
// These lists are also what the takeovers into payroll start from: a record leaves them when the
// takeover sets position 1 of its status to '1' (taken over) or '2' (applied to a known person).
namespace student {

class StagingRecords {
public:
    // The pending hours records (kinds '0', '2', '3', '4') with their firm (`cegnev`, `ertekhatar`)
    // and amount (`aktber`); a record whose firm number names no firm is not listed. With a firm
    // number only that firm's records (bound as :firm), with AllFirms or nothing every firm's.
    static QString pendingHoursSql(bool oneFirm);
    // The pending master-data records (kind '1') ordered by personnel number, name and entry time.
    static QString pendingMasterSql();
    // The outside firms of the outside database, ordered by name, with the seat joined by blanks.
    static QString outsideFirmsSql();

    explicit StagingRecords(platform::Connection& instance) : db_(instance) {}

    // The hours edit's "Rendben": the record's month and hours.
    void storeHours(qint64 recordId, int month, qint64 hundredths) const;

private:
    platform::Connection& db_;
};

} // namespace student
