/*
 * Hands one person to a CalculationRun and passes back its written flag; the other run's mark is
 * cleared only after calculate, whose outcome decides whether that is needed.
 */
#include "payroll/calculation/PersonCalculation.h"

#include "core/marks/CalculatedMarks.h"
#include "payroll/calculation/CalculatedItem.h"
#include "payroll/calculation/CalculationRun.h"

namespace payroll {

bool PersonCalculation::run(int person, int year, int month, const QString& runKind) const
{
    const CalculationRun calculation(instance_, year, month, runKind);
    const CalculationRun::Outcome outcome = calculation.calculate(person);
    if (outcome.otherRunMoved)
        core::CalculatedMarks(instance_, calculationUser).clear(person, calculation.otherRun());
    return outcome.written;
}

} // namespace payroll
