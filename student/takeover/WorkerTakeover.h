#pragma once

#include "student/takeover/StagedRecord.h"
#include "student/takeover/TakeoverSteps.h"

#include <QList>

#include <functional>

namespace platform {
class Connection;
}

namespace student {

// The hours intake's takeover of one staged record into payroll ("Elfogad"): the record is marked
// taken; an hours record writes its performance row; a worker without a person of that tax number and
// a personnel number above 0 is created with every row of the payroll year, a known one gets the
// record's tax credit and TAJ number, and the worker's pending transfer items are re-flagged or
// confirmed by the record's address and account; then, as the settings say, the transfer account and
// the pay items.
//
// The takeover is one transaction on the instance connection: a failing step tells its coded messages
// and undoes everything, so the record stays pending. The outside marks (status, personnel number,
// pending items' status) follow in one transaction on the outside connection once the instance's part
// is committed. The trace is written when the takeover ends, committed or not.
class WorkerTakeover {
public:
    // The page's fields, which the clerk may have changed before the takeover.
    struct PageValues {
        int year = 0;
        int month = 0;
        qint64 hundredths = 0;
        qint64 amount = 0;
        qint64 hourlyWage = 0;
    };
    struct Result {
        bool taken = false;
        bool created = false;
        int personId = 0;
        int number = 0;
    };

    WorkerTakeover(platform::Connection& instance, platform::Connection& outside, std::function<int()> nextId,
                   QString user, TakeoverSettings settings, Tell tell);

    // Takes the record over; taken is false when a step failed (its messages told, nothing kept).
    // An unguarded statement's DbError leaves the takeover after the same rollback.
    Result takeOver(qint64 recordId, const PageValues& page);
    // A group run: the records in this order, each with its own values, in one transaction of which
    // each takeover is a savepoint; the run stops at the first takeover that fails and keeps the ones
    // before it. The outside marks follow the commit. Returns the number taken over.
    int takeOverAll(const QList<qint64>& recordIds);
    // The page's values as the intake page shows a record.
    static PageValues pageOf(const StagedRecord& record);

private:
    platform::Connection& db_;
    platform::Connection& outside_;
    std::function<int()> nextId_;
    QString user_;
    TakeoverSettings settings_;
    Tell tell_;

    struct RunState;

    // One takeover in a transaction of its own (a savepoint inside a group run); its outside marks
    // are added to `outside` only when it succeeded.
    Result write(qint64 recordId, const PageValues* page, RunState& run, TakeoverTrace& trace,
                 OutsideWrites& outside);
};

} // namespace student
