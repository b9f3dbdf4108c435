#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Connection;
}

namespace database {

// The planned working days of a working-time frame: every day of the frame whose letter in the
// payroll calendar is M (a normal working day, the person's normal daily hours) or R (a shorter
// working day, the shorter daily hours); rest days, holidays and shift letters add nothing.
class FramePlanner {
public:
    struct PersonHours {
        double normal = 0;  // hours of a normal working day (mrendn)
        double shorter = 0; // hours of a shorter working day (mrendr)
        int calendar = 0;   // the person's calendar (azonosito of zrk_pszak); 0 is the general one
        int payment = 0;    // the person's current payment number (aktkif)
    };
    struct Day {
        QDate date;
        QChar letter;
        double hours = 0;
    };
    struct Plan {
        QList<Day> days;
        double hours = 0;
        int dayCount() const { return static_cast<int>(days.size()); }
    };

    // The day letters of a month (position n = day n), empty when the month has no calendar row.
    using MonthDays = std::function<QString(int year, int month)>;

    // The working days from start to end (both included).
    static Plan plan(const QDate& start, const QDate& end, double normalHours, double shorterHours,
                     const MonthDays& monthDays);

    // The person's daily hours, calendar and payment number. Columns of the person record that this
    // database does not have yet read as 8 and 8 hours, the general calendar and payment 0.
    static PersonHours personHours(platform::Connection& instance, int personId);
    // The month's day letters in the person's calendar, or in the general calendar when the person's
    // calendar has no row for the month.
    static QString monthDays(platform::Connection& instance, int calendar, int year, int month);
    // True when the table has the column in this database.
    static bool hasColumn(platform::Connection& instance, const QString& table, const QString& column);
};

} // namespace database
