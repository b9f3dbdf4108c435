#include "payroll/calculation/PersonCalculation.h"

#include "payroll/calculation/GrossToNet.h"
#include "payroll/calculation/PayrollInputs.h"
#include "payroll/calculation/PayrollResultWriter.h"
#include "payroll/calculation/SickPayItems.h"
#include "payroll/calculation/TimeDataItems.h"
#include "payroll/calculation/YearRules.h"
#include "platform/clock/Clock.h"

namespace payroll {

bool PersonCalculation::run(int person, int year, int month, const QString& runKind) const
{
    YearRules rules;
    PayrollRoles roles;
    QList<PayElement> roleElements;
    PayrollSettings(instance_).read(year, rules, roles, roleElements);
    if (runKind == QLatin1String("A")) {
        SickPayItems(instance_).bring(person, year, month);
        TimeDataItems(instance_, rules.rounding).bring(person, year, month);
    }
    const PayrollInputs reader(instance_);
    const PersonInputs inputs = reader.read(person, year, month, runKind, roles);
    if (!inputs.personFound || inputs.month.items.isEmpty())
        return false;
    const GrossToNetResult result = GrossToNet(rules, roles, roleElements).calculate(inputs.month);
    PayrollResultWriter(instance_).write(ResultTarget{person, year, month, runKind, platform::Clock::now()},
                                         inputs, roles, roleElements, result);
    return true;
}

} // namespace payroll
