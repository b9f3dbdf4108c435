#pragma once

#include <QString>

namespace platform {
class Connection;
}

namespace payroll {

// The calculation of one person's month and run over the instance database, as the calculation
// procedures make it (a CalculationRun of its own for the one person): reads the year's figures
// and the roles, the person's inputs (the month-end run with the month's determined sick pay and the
// time data's absence-fee elements, sick leave among them, as items) with what the month's other
// calculated runs bore, computes and writes, and clears the calculated mark of the month's other run
// when this run's figures moved. A person without entered items of the run is left as it is. The caller
// gives the transaction (a stored-procedure call is one).
class PersonCalculation {
public:
    explicit PersonCalculation(platform::Connection& instance) : instance_(instance) {}

    // Returns whether anything was written. Throws DbError (a year without figures among them).
    bool run(int person, int year, int month, const QString& run) const;

private:
    platform::Connection& instance_;
};

} // namespace payroll
