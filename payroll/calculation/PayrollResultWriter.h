#pragma once

#include "payroll/calculation/GrossToNet.h"
#include "payroll/calculation/PayrollInputs.h"

#include <QDateTime>
#include <QHash>
#include <QString>

namespace platform {
class Connection;
}

namespace payroll {

// Where a calculation's results go: the period, the run and the person's own numbers.
struct ResultTarget {
    int person = 0;
    int year = 0;
    int month = 0;
    QString run; // 'A' or 'B'
    QDateTime now;
};

// Writes a calculation's results: the person's open items of the computed elements in the period and
// run are replaced by the new ones (open items, with the element's handling order and the person's
// payment number and dimensions), and the person's month row gets the month's figures, its calculated
// runs together (inserted when missing). The tax-advance item keeps its amount as the advance deducted
// (`csk_04`), and the items of tax and contribution elements (`tipus` 2 and 3) as their computed tax
// or contribution (`csk_14`), which the monthly return sums; the other items carry 0 in both.
class PayrollResultWriter {
public:
    explicit PayrollResultWriter(platform::Connection& instance) : instance_(instance) {}

    void write(const ResultTarget& target, const PersonInputs& inputs, const PayrollRoles& roles,
               const QList<PayElement>& roleElements, const GrossToNetResult& result) const;

private:
    void removeComputed(const ResultTarget& target, const PayrollRoles& roles) const;
    void insertItems(const ResultTarget& target, const PersonInputs& inputs, const PayrollRoles& roles,
                     const QList<PayElement>& roleElements, const QList<ComputedItem>& items) const;
    void writeMonth(const ResultTarget& target, const MonthBases& bases) const;

    platform::Connection& instance_;
};

} // namespace payroll
