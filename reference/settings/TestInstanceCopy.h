#pragma once

#include "platform/data/DbError.h"

#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Connection;
}

// The copy of a year's payroll data from the live instance database into a test instance: pay items,
// time rows and run-log rows with a closing number above the test database's highest of the year, the
// year's calendar rows (replaced), and the persons, month rows, year rows and month bases of the year
// that the test database lacks. Both databases are reached through connections of their own; every
// write goes to the test database in one transaction, so a failure leaves it as it was.
class TestInstanceCopy {
public:
    static constexpr int stepCount = 9;

    // A copy that may not run: the names, the instances register or the databases' versions refuse it.
    class Refused : public platform::DbError {
    public:
        using DbError::DbError;
    };

    struct Result {
        QList<int> rows;     // rows written by each step (deleted rows for the calendar's removal)
        QStringList skipped; // tables of a step that this database does not have
        // The new rows of the year: the pay items, time rows, run-log rows, persons and their rows;
        // the calendar's replacement does not count.
        int newRows() const;
    };

    // common: the common database's connection (its instances register names the allowed databases);
    // connectionString gives the connection string of a database of the session's server.
    TestInstanceCopy(platform::Connection& common,
                     std::function<QString(const QString& database)> connectionString);

    // Checks the names: both given, different, and each the database of an instance of the register.
    // Throws Refused with the message to show.
    void checkNames(const QString& source, const QString& target) const;

    // Runs the copy for the year; progress is told the step (1 to 9) before it runs. Throws Refused or
    // the database error of the failing step (the test database keeps nothing of the run).
    Result run(const QString& source, const QString& target, int year,
               const std::function<void(int step)>& progress = {}) const;

private:
    platform::Connection& common_;
    std::function<QString(const QString&)> connectionString_;
};
