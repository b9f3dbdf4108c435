/*
 * Works out the part of a monthly wage that is due after absences, by counting scheduled and
 * absent hours as integer hundredths and paying the wage in proportion to what is left.
 */
#include "payroll/calculation/MonthlyWage.h"

#include "payroll/time/ScheduleDays.h"

#include <algorithm>
#include <cmath>

namespace payroll {

namespace {

qint64 hundredths(double hours)
{
    return std::llround(hours * 100);
}

} // namespace

qint64 MonthlyWage::scheduledHours(const MonthSchedule& schedule, int from, int to)
{
    qint64 hours = 0;
    for (int d = std::max(from, 1); d <= std::min(to, schedule.days); ++d)
        hours += hundredths(schedule::scheduledHours(schedule::letterAt(schedule.letters, d),
                                                     schedule.normalHours, schedule.shorterHours));
    return hours;
}

qint64 MonthlyWage::absentHours(const MonthSchedule& schedule, const QList<TimeDataRow>& rows,
                                const QSet<int>& reducingCodes)
{
    qint64 hours = 0;
    for (const TimeDataRow& row : rows) {
        if (row.from <= 0 || !reducingCodes.contains(row.code))
            continue;
        // The cap is per row: 32 hours over four days of which two are scheduled at 8 hours count
        // as 1600.
        hours += std::clamp(hundredths(row.hours), qint64(0), scheduledHours(schedule, row.from, row.to));
    }
    return hours;
}

Money MonthlyWage::paidFor(Money monthlyWage, int rate, qint64 scheduled, qint64 absent, Rounding rounding)
{
    if (scheduled <= 0)
        return 0;
    // Overlapping rows can add up to more than the schedule, so worked time stops at zero. With
    // 16000 scheduled and 1600 absent, 400000 forints at 100 % pays 360000.
    const qint64 worked = std::clamp(scheduled - absent, qint64(0), scheduled);
    // fillér x hundredths of an hour x hundredths of a per cent, over hundredths of an hour x 10^4
    // (per cent) x 100 (fillér), is whole forints.
    return divideRounded(monthlyWage * worked * rate, scheduled * 10000 * forint, rounding) * forint;
}

} // namespace payroll
