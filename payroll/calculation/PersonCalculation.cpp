#include "payroll/calculation/PersonCalculation.h"

#include "core/marks/CalculatedMarks.h"
#include "core/marks/PersonLock.h"
#include "payroll/calculation/CalculatedItem.h"
#include "payroll/calculation/GrossToNet.h"
#include "payroll/calculation/PayrollInputs.h"
#include "payroll/calculation/PayrollResultWriter.h"
#include "payroll/calculation/SickPayItems.h"
#include "payroll/calculation/TimeDataItems.h"
#include "payroll/calculation/YearRules.h"
#include "platform/clock/Clock.h"

#include <algorithm>

namespace payroll {

bool PersonCalculation::run(int person, int year, int month, const QString& runKind) const
{
    // Another calculation or a closing of the person at the same moment would replace or close the
    // items this one reads: it waits for them.
    core::PersonLock(instance_).take(person);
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
    // The month's other open run bears what the month owes beyond this one: when this run's figures
    // moved, that run's calculated figures no longer hold.
    QList<std::pair<int, Money>> computed;
    for (const ComputedItem& item : result.items)
        computed.append({item.element, item.amount});
    QList<std::pair<int, Money>> before = inputs.computedItems;
    std::sort(computed.begin(), computed.end());
    std::sort(before.begin(), before.end());
    if (computed != before)
        core::CalculatedMarks(instance_, calculationUser)
            .clear(person, runKind == QLatin1String("A") ? core::CalculatedMarks::Runs::AdHoc
                                                         : core::CalculatedMarks::Runs::MonthEnd);
    return true;
}

} // namespace payroll
