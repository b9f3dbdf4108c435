#pragma once

#include "payroll/workbench/PayItems.h"
#include "tests/payroll/PayrollFixture.h"

namespace testsupport {

// The payroll instance of the calculation tests with the workbench's pay-item repository over it.
class WorkbenchFixture : public PayrollFixture {
protected:
    payroll::PayItems items();
    payroll::CalculatedMark mark();
    // The person's calculated mark of the run as stored ('I', 'N' or empty).
    QString markOf(int who, const QString& column = QStringLiteral("szamfa"));
    void setMark(int who, const QString& value, const QString& column = QStringLiteral("szamfa"));
};

} // namespace testsupport
