#pragma once

#include "student/takeover/TakeoverSteps.h"

#include <QtGlobal>

#include <functional>

namespace platform {
class Connection;
}

namespace student {

// The master-data intake's takeover of one staged record ("Átvesz"): a worker is created when no
// person has the record's tax number (status '1'), otherwise the person's master data, permanent
// address, e-mail, transfer account and the payroll month's tax credit are replaced and the pending
// transfer items re-flagged or confirmed (status '2'). One transaction on the instance connection; a
// failing step tells its coded messages and undoes everything, so the record stays pending. The outside
// status and personnel number follow in one transaction on the outside connection after the commit.
class MasterDataTakeover {
public:
    struct Result {
        bool taken = false;
        bool created = false;
        int personId = 0;
        int number = 0;
    };

    MasterDataTakeover(platform::Connection& instance, platform::Connection& outside,
                       std::function<int()> nextId, QString user, TakeoverSettings settings, Tell tell);

    Result takeOver(qint64 recordId);

    // The record's dates: the exit date or the open end, the entry date or the payroll month's first day.
    static QString exitText(const QString& exit);
    static QString entryText(const QString& entry, int year, int month);

private:
    platform::Connection& db_;
    platform::Connection& outside_;
    std::function<int()> nextId_;
    QString user_;
    TakeoverSettings settings_;
    Tell tell_;
};

} // namespace student
