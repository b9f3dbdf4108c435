#pragma once

#include "reference/calendar/DayTypes.h"

#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Connection;
}

// The payroll calendar `zrk_pszak` (one row per calendar, year and month) and the current payroll
// period (settings PWNAPEV and PWNAPHO): what the calendar window reads and writes.
class CalendarData {
public:
    struct Calendar {
        int id = 0; // azonosito: 0 the general calendar
        QString name;
    };
    struct Month {
        int year = 0;
        int month = 0;
        QString monthName; // honev
        QString munkarend;
        daytypes::DayCounts counts;
        qint64 minber = 0;
        qint64 garber = 0;
    };

    static inline const QString openItemsMessage =
        QStringLiteral("Van számfejtett jogcímcsomag! Ezért nem válthat időszakot.");

    explicit CalendarData(platform::Connection& db);

    // The calendars that have rows in the year, ordered by identifier.
    QList<Calendar> calendars(int year) const;
    // Every month of a calendar from the year before the given one onwards, ordered by year and month.
    QList<Month> months(int calendar, int periodYear) const;
    // One month of a calendar (an empty month when there is no row).
    Month month(int calendar, int year, int month) const;

    // Retypes the days of a month one by one, each on the string as stored, and stores the new string
    // with its counts.
    void setDayType(int calendar, int year, int month, const QList<int>& days, QChar letter);

    // The distinct months of open pay items of persons marked calculated; the period may change only
    // while there are none.
    int calculatedOpenMonths() const;
    // Writes the new current period into the existing settings rows (a missing row is not created) and
    // logs the change with the run log under the SQL login.
    void switchPeriod(int oldYear, int oldMonth, int year, int month, const QString& sqlLogin);
    static QString periodLogText(int oldYear, int oldMonth, int year, int month);

    // Whether the calendar exists in the year, and its name.
    QString calendarName(int year, int calendar) const;
    bool calendarExists(int year, int calendar) const;
    // Creates a named calendar for the year as a copy of the general calendar's twelve months (a month
    // the general calendar lacks is created empty). One transaction.
    void createNamedCalendar(int year, int calendar, const QString& name, const std::function<int()>& nextId);

private:
    platform::Connection& db_;
};
