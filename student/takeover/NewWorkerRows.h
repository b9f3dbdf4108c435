#pragma once

#include "student/takeover/StagedRecord.h"
#include "student/takeover/TakeoverSteps.h"

#include <QVariant>

#include <functional>

namespace platform {
class Connection;
}

namespace student {

// The rows that a worker taken over from a staged record gets for the payroll year: the person row
// with the record's personal data, the permanent address, the year totals, the leave row, and for each
// month the month row, the base row and the working-time row of the payroll calendar. The personnel
// number and the new person's `dnap` follow the person register's own rules. Each statement fails with
// its own code: the hours intake's (A...) or the master-data intake's (F...).
class NewWorkerRows {
public:
    enum class Codes { Hours, MasterData };
    struct Worker {
        int personId = 0;
        int number = 0;
        QVariant unit;     // szerv
        QVariant payPlace; // kifh
        QVariant entry;    // belep
        QVariant exit;     // kilep
    };

    // Draws `count` consecutive keys of the instance's id sequence.
    using DrawKeys = std::function<QList<int>(int count)>;

    // The rows' keys are drawn at once for the year.
    NewWorkerRows(platform::Connection& instance, QString user, const TakeoverSettings& settings, Tell tell,
                  DrawKeys drawKeys);

    void write(const StagedRecord& record, const Worker& worker, Codes codes);

private:
    platform::Connection& db_;
    QString user_;
    const TakeoverSettings& settings_;
    Tell tell_;
    DrawKeys drawKeys_;
};

} // namespace student
