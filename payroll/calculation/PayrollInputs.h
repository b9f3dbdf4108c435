#pragma once

#include "payroll/calculation/GrossToNet.h"

#include <QList>
#include <QString>

namespace platform {
class Connection;
}

namespace payroll {

// Everything the calculation of one person, month and run needs from the instance database.
struct PersonInputs {
    bool personFound = false;
    // The person has open items of the run, entered or computed (an item without an element among them).
    bool hasOpenItems = false;
    int personnelNumber = 0; // szemely
    int paymentNumber = 0;   // aktkif
    QString d3, d4;          // default posting dimensions
    PersonMonth month;
    // The computed elements of the run that are open now (their items are replaced), with their amounts.
    bool hasComputedItems = false;
    QList<std::pair<int, Money>> computedItems;
};

// Reads the person's row and month flags, dependants, court orders and transfer target, the open items
// of the run (entered ones apart from the computed ones) with their pay elements, and the year's
// earlier tax bases, in one round trip.
class PayrollInputs {
public:
    explicit PayrollInputs(platform::Connection& instance) : instance_(instance) {}

    PersonInputs read(int person, int year, int month, const QString& run, const PayrollRoles& roles) const;

    // The codes of the computed elements (0 for a role without one), tax first.
    static QList<int> computedCodes(const PayrollRoles& roles);

private:
    platform::Connection& instance_;
};

} // namespace payroll
