#pragma once

#include "payroll/workbench/PayItems.h"

#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Connection;
}

namespace payroll {

// The calculation runs of the workbench: the calculation procedure of a run (`ZRK_b_szamfejta` for the
// month-end run, `ZRK_b_szamfejtb` for the ad-hoc run) called for one person, or its class
// (CalculationRun) run for a list of persons, and the person's calculated mark set after it. Each
// person is one transaction: the calculation's items and the mark are written together or not at all.
class PayrollRuns {
public:
    PayrollRuns(platform::Connection& instance, QString user);

    static QString procedureName(Run run);

    // Calculates the person's run (a trial calculation leaves the person marked not calculated).
    // A person without open items of the run is left alone: false, nothing called.
    bool calculate(int personId, int year, int month, Run run, bool trial);

    // Told after each person: how many are done of how many; false stops the run there.
    using Progress = std::function<bool(int done, int total)>;
    // Calculates the run of every person of the list, in list order, as the run's procedure does, and
    // marks each person that has open items of the run calculated. A failing person ends the run with
    // its error and is left as it was; the persons before it stay calculated. Returns how many persons
    // were done.
    int calculateGroup(const QList<int>& personIds, int year, int month, Run run,
                       const Progress& progress = {});

private:
    platform::Connection& db_;
    QString user_;

    bool hasOpenItems(int personId, int year, int month, Run run);
};

// The net payable of a calculated run: the amounts of the earnings (element type 1) that count in the
// payable amount, less the other items that count in it.
qint64 NetPayable(const QList<PayItem>& items);

// Whole forints with a blank between thousands, the same on every machine ("-1 234 567").
QString AmountText(qint64 amount);

} // namespace payroll
