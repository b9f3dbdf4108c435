#pragma once

#include "core/marks/CalculatedMarks.h"
#include "payroll/calculation/PayElement.h"
#include "payroll/calculation/TimeDataItems.h"
#include "payroll/calculation/YearRules.h"

#include <QList>
#include <QString>

namespace platform {
class Connection;
}

namespace payroll {

// One calculation run over the instance database: a year, a month and a run ('A' month-end, 'B'
// ad-hoc), for one person or a list of them. What every person's calculation reads alike is read once
// when the run is made: the year's figures, the roles with their pay elements and, for the month-end
// run, the pay elements calculated from the time data. Each person's calculation then reads and
// writes only the person's own rows, in the caller's transaction.
class CalculationRun {
public:
    // Throws MissingYearRules for a year without its figures, DbError for the database.
    CalculationRun(platform::Connection& instance, int year, int month, QString run);

    struct Outcome {
        // The person had entered items of the run: the results are written.
        bool written = false;
        // The person has open items of the run after the calculation (a person without a row has none).
        bool hasOpenItems = false;
        // The month's other open run bears what the month owes beyond this one: this run's figures
        // moved, so that run's calculated mark no longer holds. The caller clears it.
        bool otherRunMoved = false;
    };

    // Takes the person's lock, brings the month-end run's sick pay and time data items, reads the
    // person's inputs (with what the month's other calculated runs bore), computes and writes. A person
    // without entered items of the run is left as it is. Throws DbError.
    Outcome calculate(int person) const;

    // The run whose mark a moved calculation of this run clears.
    core::CalculatedMarks::Runs otherRun() const;

private:
    platform::Connection& instance_;
    int year_;
    int month_;
    QString run_;
    YearRules rules_;
    PayrollRoles roles_;
    QList<PayElement> roleElements_;
    TimeDataRules timeData_;
};

} // namespace payroll
