#pragma once

#include <QString>

namespace platform {
class Connection;
}

namespace core {

// The calculated marks of a person's payroll runs in `zrk_kszt`: `szamfa` of the month-end run and
// `szamfb` of the ad-hoc run, 'I' calculated, 'N' not. A mark belongs to the inputs its run was
// computed from, so every writer of such an input clears it, on the caller's connection and inside the
// change's transaction: a payment closing never picks up a result that its inputs no longer give.
//   time data (zrk_ido, zrk_tido)             the month-end run reads it
//   pay items (zrk_jogc)                       the item's own run
//   allowances and dependants (zrk_kszt2, zrk_csp)  both runs read them
class CalculatedMarks {
public:
    enum class Runs { MonthEnd, AdHoc, Both };

    CalculatedMarks(platform::Connection& db, QString user);

    // The runs' marks that are 'I' become 'N' with the modify stamps; a mark that is not set stays
    // untouched. True when a mark was cleared.
    bool clear(int personId, Runs runs) const;
    // Sets the runs' marks to calculated or not, with the modify stamps, whatever they were (the
    // calculation's own word on its run).
    void set(int personId, Runs runs, bool calculated) const;
    // Sets the run's mark (MonthEnd or AdHoc) as set does and, in the same statement, clears the other
    // run's mark as clear does: what set and clear of the other run leave, in one round trip.
    void setClearingOther(int personId, Runs run, bool calculated) const;
    // True when every mark of the runs is 'I'.
    bool isSet(int personId, Runs runs) const;

private:
    platform::Connection& db_;
    QString user_;
};

} // namespace core
