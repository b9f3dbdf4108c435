#pragma once

#include <QDate>
#include <QList>

// A person's leave entitlement of a year by the labour code's public rules: 20 working days base,
// extra days by the age reached in the year (25: 1, 28: 2, 31: 3, 33: 4, 35: 5, 37: 6, 39: 7, 41: 8,
// 43: 9, 45: 10), children under 16 (one: 2, two: 4, more: 7), 5 additional days while the person is
// under 18 in the year, and 15 days of sick leave. A person who enters or leaves during the year gets
// each part prorated by the days of employment in the year, half a day or more rounding up.
struct LeaveEntitlement {
    int base = 0;       // base days with the age days (prorated)
    int additional = 0; // additional days of a young worker (prorated)
    int children = 0;   // days for the children (prorated)
    int sickLeave = 0;  // sick-leave days (prorated)
    int wholeYear = 0;  // base and additional days for the whole year, not prorated
    int wholeYearChildren = 0;

    static int ageDays(int age);
    static int childDays(int children);
    // Days of employment within the year (0 when the employment does not touch it).
    static int employedDays(int year, const QDate& entry, const QDate& exit);
    // whole × employed / days of the year, half a day or more rounding up.
    static int prorate(int whole, int employed, int yearDays);

    static LeaveEntitlement compute(int year, const QDate& birth, const QList<QDate>& childBirths,
                                    const QDate& entry, const QDate& exit);
};
