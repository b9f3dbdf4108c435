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
    return (2 * whole * employed + yearDays) / (2 * yearDays);
}

LeaveEntitlement LeaveEntitlement::compute(int year, const QDate& birth, const QList<QDate>& childBirths,
                                           const QDate& entry, const QDate& exit)
{
    const int age = birth.isValid() ? year - birth.year() : 0;
    int children = 0;
    for (const QDate& b : childBirths) {
        if (b.isValid() && b.year() <= year && year - b.year() < 16)
            ++children;
    }
    const int base = 20 + ageDays(age);
    const int additional = birth.isValid() && age < 18 ? 5 : 0;
    const int childWhole = childDays(children);
    const int yearDays = QDate(year, 1, 1).daysInYear();
    const int employed = employedDays(year, entry, exit);

    LeaveEntitlement e;
    e.base = prorate(base, employed, yearDays);
    e.additional = prorate(additional, employed, yearDays);
    e.children = prorate(childWhole, employed, yearDays);
    e.sickLeave = prorate(15, employed, yearDays);
    e.wholeYear = base + additional;
    e.wholeYearChildren = childWhole;
    return e;
}
