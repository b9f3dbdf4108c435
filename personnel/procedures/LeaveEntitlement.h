#pragma once

#include <QDate>
#include <QList>

// A person's leave entitlement of a year by the labour code (2012. évi I. törvény): 20 working days base
// (116. §); extra days by age, first in the year in which the age is reached (117. §: 25: 1, 28: 2,
// 31: 3, 33: 4, 35: 5, 37: 6, 39: 7, 41: 8, 43: 9, 45: 10); for the children under 16 (118. §: one 2,
// two 4, more 7), a child counting from the year of its birth through the year in which it turns 16;
// a young worker's 5 additional days through the year in which the worker turns 18 (120. §); 15 days
// of sick leave (126. §).
// In a year in which the employment begins or ends the leave is the proportional part of the whole
// year's leave by the days of employment, a fraction of half a day or more counting as a day (121. §);
// the fraction is rounded once on the whole leave, and the parts share the rounded total. Sick leave
// is proportional only in the first year of the employment, by the days from the entry to the year's
// end.
struct LeaveEntitlement {
    int base = 0;       // base days with the age days (prorated)
    int additional = 0; // additional days of a young worker (prorated)
    int children = 0;   // days for the children (prorated)
    int sickLeave = 0;  // sick-leave days (prorated in the year of entry)
    int wholeYear = 0;  // base and additional days for the whole year, not prorated
    int wholeYearChildren = 0;

    static int ageDays(int age);
    static int childDays(int children);
    // Days of employment within the year (0 when the employment does not touch it).
    static int employedDays(int year, const QDate& entry, const QDate& exit);
    // Whether the child born on `birth` counts in the year: from its birth year through its 16th.
    static bool childCounts(int year, const QDate& birth);
    // whole × employed / days of the year, half a day or more rounding up.
    static int prorate(int whole, int employed, int yearDays);

    static LeaveEntitlement compute(int year, const QDate& birth, const QList<QDate>& childBirths,
                                    const QDate& entry, const QDate& exit);
};
