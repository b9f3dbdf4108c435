/*
 * Takes one person's run from the lock to the written results and reports what changed. The
 * constructor reads the settings once; calculate() then locks, brings in generated items, reads
 * the inputs, computes and writes. It changes no member, so one object can serve person after
 * person.
 */
#include "payroll/calculation/CalculationRun.h"

#include "core/marks/PersonLock.h"
#include "payroll/calculation/GrossToNet.h"
#include "payroll/calculation/PayrollInputs.h"
#include "payroll/calculation/PayrollResultWriter.h"
#include "payroll/calculation/SickPayItems.h"
#include "platform/clock/Clock.h"

#include <algorithm>

namespace payroll {

namespace {

bool isMonthEnd(const QString& run)
{
    return run == QLatin1String("A");
}

} // namespace

CalculationRun::CalculationRun(platform::Connection& instance, int year, int month, QString run)
    : instance_(instance), year_(year), month_(month), run_(std::move(run))
{
    PayrollSettings(instance_).read(year_, rules_, roles_, roleElements_);
    // The parameter was moved into run_ above, so the member is tested here. An ad-hoc run leaves
    // timeData_ as default-made and does not use it.
    if (isMonthEnd(run_))
        timeData_ = TimeDataRules::read(instance_);
}

core::CalculatedMarks::Runs CalculationRun::otherRun() const
{
    return isMonthEnd(run_) ? core::CalculatedMarks::Runs::AdHoc : core::CalculatedMarks::Runs::MonthEnd;
}

CalculationRun::Outcome CalculationRun::calculate(int person) const
{
    // Another calculation or a closing of the person at the same moment would replace or close the
    // items this one reads: it waits for them.
    core::PersonLock(instance_).take(person);
    // Both calls come before the read below, so that the items they bring are among the inputs.
    if (isMonthEnd(run_)) {
        SickPayItems(instance_).bring(person, year_, month_);
        TimeDataItems(instance_, timeData_, rules_.rounding).bring(person, year_, month_);
    }
    const PersonInputs inputs = PayrollInputs(instance_).read(person, year_, month_, run_, roles_);
    Outcome outcome;
    // Writing replaces computed items only where entered ones stay, so what was open stays open.
    outcome.hasOpenItems = inputs.hasOpenItems;
    // hasOpenItems is already set, so it is reported even when nothing is calculated.
    if (!inputs.personFound || inputs.month.items.isEmpty())
        return outcome;
    const GrossToNetResult result = GrossToNet(rules_, roles_, roleElements_).calculate(inputs.month);
    PayrollResultWriter(instance_).write(ResultTarget{person, year_, month_, run_, platform::Clock::now()},
                                         inputs, roles_, roleElements_, result);
    outcome.written = true;
    QList<std::pair<int, Money>> computed;
    for (const ComputedItem& item : result.items)
        computed.append({item.element, item.amount});
    QList<std::pair<int, Money>> before = inputs.computedItems;
    // Both lists are sorted by element and amount, so a different order alone does not count as a
    // move. If nothing was computed before, any result does.
    std::sort(computed.begin(), computed.end());
    std::sort(before.begin(), before.end());
    outcome.otherRunMoved = computed != before;
    return outcome;
}

} // namespace payroll
