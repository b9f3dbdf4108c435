#pragma once

#include "student/takeover/StagedRecord.h"
#include "student/takeover/TakeoverSteps.h"

#include <QList>

namespace platform {
class Connection;
}

namespace student {

// A known worker's pending transfer items (`zrk_jogc` rows with `mf` 'A', handed to the outside system
// as rows of its `adok_kapok_fnvb`) when a staged record brings the worker's address and account again:
// data that changed re-flags the items for a new transfer to the record's account ('B' with the
// record's partner code, outside status position 1 '1'); data that stayed confirms them (outside
// status position 3 '0').
class PendingTransfers {
public:
    // How the worker's first transfer target is compared with the record.
    enum class NameMatch { CollapsedBlanks, Exact };

    PendingTransfers(platform::Connection& instance, int personId);

    bool any() const { return !items_.isEmpty(); }
    int count() const { return static_cast<int>(items_.size()); }
    bool reflag() const { return reflag_; }
    bool confirm() const { return confirm_; }

    // The stored address (postcode, town, street) against the record's, when items are pending.
    void compareAddress(const QStringList& stored, const StagedRecord& record);
    // The worker's transfer targets: the number of them; the first is compared when items are pending.
    int compareTransferRow(const StagedRecord& record, NameMatch match);
    // With none of the worker's transfer targets left to compare, pending items are re-flagged.
    void reflagWhenPending();

    // The outside rows' status (queued after the commit), then with re-flag the items' own mark.
    void apply(int partner, OutsideWrites& outside, const Tell& tell);

    // The stored address of the person row: acimi, acimv, acimu, trimmed.
    static QStringList storedAddress(platform::Connection& instance, int personId);

private:
    platform::Connection& db_;
    int personId_;
    QList<int> items_;
    bool reflag_ = false;
    bool confirm_ = false;
};

} // namespace student
