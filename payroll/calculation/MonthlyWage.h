#pragma once

#include "payroll/calculation/Money.h"

#include <QList>
#include <QSet>
#include <QString>

namespace payroll {

// A person's schedule of the month as the time data keeps it: the day letters of the month's header
// (`munkarend` of zrk_ido) and the daily hours of a normal and of a shorter working day.
struct MonthSchedule {
    QString letters;
    int days = 0; // the days of the month
    double normalHours = 0;
    double shorterHours = 0;
};

// An open day row of the time data (zrk_tido with `tol` > 0).
struct TimeDataRow {
    int code = 0;
    int from = 0; // tol
    int to = 0;   // ig
    double hours = 0;
};

// The base wage of a month with absences. A monthly wage pays the time worked: the hours of the rows
// whose time code reduces the wage are taken off the month's scheduled hours, and the wage is paid in
// proportion,
//     monthly wage x percent x (scheduled hours - absent hours) / scheduled hours,
// in whole forints by the payroll's rounding (setting PWKEREKITES: halves up unless it says otherwise).
// The scheduled hours are the hours the schedule gives its days (schedule::scheduledHours); a
// row counts with its own hours, but never more than the schedule gives its days, since sick pay
// counts every calendar day and the wage only the days of scheduled time. Hours are counted in
// hundredths.
class MonthlyWage {
public:
    static qint64 scheduledHours(const MonthSchedule& schedule, int from, int to);
    static qint64 scheduledHours(const MonthSchedule& schedule)
    {
        return scheduledHours(schedule, 1, schedule.days);
    }
    static qint64 absentHours(const MonthSchedule& schedule, const QList<TimeDataRow>& rows,
                              const QSet<int>& reducingCodes);
    // The wage paid for the month (fillér, whole forints); 0 when the schedule gives no time. `rate` in
    // hundredths of a per cent.
    static Money paidFor(Money monthlyWage, int rate, qint64 scheduled, qint64 absent, Rounding rounding);
};

} // namespace payroll
