#pragma once

#include "student/takeover/StagedRecord.h"
#include "student/takeover/TakeoverSteps.h"

#include <functional>
#include <optional>

namespace platform {
class Connection;
}
namespace payroll {
class PayItems;
struct PersonInfo;
} // namespace payroll

namespace student {

// What a staged record carries into payroll for its worker: the transfer account built from the
// record, and its amounts as open pay items of the payroll month (run 'A'), each under the element
// that a setting names for that kind of amount. An element that already has an open item of the worker
// in the payroll month gets the amount added to it; items of other months are left alone.
class RecordPayItems {
public:
    RecordPayItems(platform::Connection& instance, std::function<int()> nextId, QString user,
                   const TakeoverSettings& settings, TakeoverTrace& trace, Tell tell);

    // Replaces the worker's transfer targets by one account from the record; nothing for payment
    // method 0. accountCode: the target's `kod`.
    void replaceTransferRow(int personId, int accountCode, const StagedRecord& record);
    // The transfer row's `kod` of the hours intake: the personnel number under PWDIAK_UTALASHOZ_TSZ,
    // otherwise the partner code.
    int hoursAccountCode(int number, const StagedRecord& record) const;

    // The record's items, in the order wage, share, cost reimbursement, leave compensation, meal
    // contribution, transfer.
    // The person is read once, the calculated mark reset once, and the new items named by the record
    // in one statement.
    void addPayItems(int personId, const StagedRecord& record);

private:
    // One item: added (returns its id), or accumulated into the open item of the payroll month (0).
    int addPayItem(payroll::PayItems& items, std::optional<payroll::PersonInfo>& person, int personId,
                   int element, qint64 amount, int partner);

    platform::Connection& db_;
    std::function<int()> nextId_;
    QString user_;
    const TakeoverSettings& settings_;
    TakeoverTrace& trace_;
    Tell tell_;
};

} // namespace student
