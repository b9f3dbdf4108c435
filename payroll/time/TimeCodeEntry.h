#pragma once

#include "payroll/time/DayCells.h"
#include "payroll/time/TimeStore.h"

namespace payroll {

// The writers behind the time-code menu of both calendars: day types into the month header's
// schedule, one day's hours, the day rows regenerated from the "Időadat N" cells, day codes of the
// "Időadatok" calendar, and the resets from the work calendar. Each write clears the person's calculated
// mark of the month-end run in the write's transaction.
class TimeCodeEntry {
public:
    explicit TimeCodeEntry(const TimeStore& store) : store_(store) {}

    // Codes 1-8 on the selected cells of the month: the letters of the header's schedule and their
    // counts; the cells take the day type. False when the person has no header for the month.
    bool applyDayType(DayCells& cells, const TimePerson& who, int year, int month, int code) const;
    // The same for days of the month (the "Időadatok" calendar).
    bool applyDayTypeToDays(const QList<int>& days, const TimePerson& who, int year, int month,
                            int code) const;

    // The hours of a day's row of an hour code (0 when none) ...
    double dayHours(int personId, int year, int month, int day, int code) const;
    // ... and their new value: a row is inserted ('B') or updated, 0 or less deletes it.
    void setDayHours(const TimePerson& who, int year, int month, int day, int code, double value) const;

    // The open day rows of the month written anew from the cells: one 'A' row per run of open days of
    // one code (days without a code get none). Month-level rows, hour items, closed rows and kept ('D') rows
    // stay. Returns the working days of the runs of code 10.
    int regenerateScheduleRows(const DayCells& cells, const TimePerson& who, int year, int month) const;
    // "Alapra" of the "Időadat N" page: the open generated and entered day rows go, then the day rows
    // are regenerated; closed, kept and month-level rows stay.
    int resetDayRows(const DayCells& cells, const TimePerson& who, int year, int month) const;

    // One day code of the "Időadatok" calendar ('C', or 'B' with hours).
    void insertDayCode(const TimePerson& who, int year, int month, int day, int code, double hours) const;

    // The work calendar's month (zrk_pszak of the person's calendar) into the person's header. False
    // when that calendar has no row for the month (nothing changes then).
    bool takeOverCalendar(const TimePerson& who, int year, int month) const;
    // "Alapra" of the "Időadatok" page, in one transaction: the open generated ('A') rows go and the
    // header is written anew from the person's work calendar; closed, kept, entered and month-level rows
    // stay. False when the calendar has no row for the month (nothing changes then).
    bool resetFromCalendar(const TimePerson& who, int year, int month) const;

private:
    struct CalendarMonth {
        QString munkarend;
        int working = 0, shorter = 0, rest = 0, holiday = 0;
    };
    std::optional<CalendarMonth> calendarMonth(int calendar, int year, int month) const;

    const TimeStore& store_;
};

} // namespace payroll
