/*
 * Works out a person's leave days for one calendar year from birth dates and the employment's
 * entry and exit. compute() first builds whole-year amounts, then scales them by the calendar days
 * employed. The helpers keep no state, so they can be called in any order.
 */
#include "personnel/procedures/LeaveEntitlement.h"

#include <algorithm>

int LeaveEntitlement::ageDays(int age)
{
    static const int thresholds[] = {25, 28, 31, 33, 35, 37, 39, 41, 43, 45};
    int days = 0;
    for (int t : thresholds) {
        if (age >= t)
            ++days;
    }
    return days;
}

int LeaveEntitlement::childDays(int children)
{
    return children <= 0 ? 0 : children == 1 ? 2 : children == 2 ? 4 : 7;
}

// Both end days count; an invalid date leaves that side open, and an employment wholly outside the
// year gives 0.
int LeaveEntitlement::employedDays(int year, const QDate& entry, const QDate& exit)
{
    const QDate first(year, 1, 1);
    const QDate last(year, 12, 31);
    const QDate from = entry.isValid() ? std::max(entry, first) : first;
    const QDate to = exit.isValid() ? std::min(exit, last) : last;
    return from > to ? 0 : static_cast<int>(from.daysTo(to)) + 1;
}

int LeaveEntitlement::prorate(int whole, int employed, int yearDays)
{
    if (employed >= yearDays)
        return whole;
    // Integer rounding to nearest, halves up: 20 days for 184 of 365 gives 7725 / 730 = 10.
    return (2 * whole * employed + yearDays) / (2 * yearDays);
}

bool LeaveEntitlement::childCounts(int year, const QDate& birth)
{
    return birth.isValid() && birth.year() <= year && year - birth.year() <= 16;
}

LeaveEntitlement LeaveEntitlement::compute(int year, const QDate& birth, const QList<QDate>& childBirths,
                                           const QDate& entry, const QDate& exit)
{
    // The age reached in the year, whatever the day of the birthday.
    const int age = birth.isValid() ? year - birth.year() : 0;
    const auto children = std::count_if(childBirths.begin(), childBirths.end(),
                                        [year](const QDate& b) { return childCounts(year, b); });
    const int base = 20 + ageDays(age);
    // Without the validity check, an unknown birth date (age 0) would earn these 5 days.
    const int additional = birth.isValid() && age <= 18 ? 5 : 0;
    const int childWhole = childDays(static_cast<int>(children));
    const int yearDays = QDate(year, 1, 1).daysInYear();
    const int employed = employedDays(year, entry, exit);

    LeaveEntitlement e;
    e.base = prorate(base, employed, yearDays);
    e.additional = prorate(base + additional, employed, yearDays) - e.base;
    // Differences of rounded running totals keep the parts' sum exact: for 20 + 7 days and 30 of
    // 365 employed, base is 2, children 0; rounding 7 alone would add 1.
    e.children = prorate(base + additional + childWhole, employed, yearDays) - e.base - e.additional;
    const bool firstYear = entry.isValid() && entry.year() == year;
    // Sick leave shrinks only by a entry within the year; a later exit does not reduce it.
    if (employed == 0)
        e.sickLeave = 0;
    else if (firstYear)
        e.sickLeave = prorate(15, static_cast<int>(entry.daysTo(QDate(year, 12, 31))) + 1, yearDays);
    else
        e.sickLeave = 15;
    e.wholeYear = base + additional;
    e.wholeYearChildren = childWhole;
    return e;
}
