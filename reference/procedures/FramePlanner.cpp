/*
 * Turns a date range into a list of working days with their hours, and reads from the database
 * what that calculation needs. The planning itself touches no database: it asks a callback for
 * each month's day letters, so any source can supply them. A caller typically reads personHours
 * first and passes its hours to plan, with a callback that hands its calendar number to monthDays.
 */
#include "reference/procedures/FramePlanner.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace database {

namespace {

// Daily hours of a person whose record has no hours columns: a full working day.
constexpr double fullDay = 8;

} // namespace

FramePlanner::Plan FramePlanner::plan(const QDate& start, const QDate& end, double normalHours,
                                      double shorterHours, const MonthDays& monthDays)
{
    Plan result;
    // An invalid date gives an empty plan. An end before the start does too, because the loop then
    // never runs.
    if (!start.isValid() || !end.isValid())
        return result;
    int year = 0;
    int month = 0;
    QString letters;
    for (QDate day = start; day <= end; day = day.addDays(1)) {
        // Letters are fetched once per calendar month: 30 January to 2 February makes two calls.
        // QDate knows no year 0, so the starting values force the first fetch.
        if (day.year() != year || day.month() != month) {
            year = day.year();
            month = day.month();
            letters = monthDays(year, month);
        }
        // Day n is at position n - 1. A day beyond the end of the text, or any day of a month
        // without letters, gets a null letter and is skipped.
        const QChar letter = day.day() <= letters.size() ? letters.at(day.day() - 1) : QChar();
        double hours = 0;
        if (letter == QLatin1Char('M'))
            hours = normalHours;
        else if (letter == QLatin1Char('R'))
            hours = shorterHours;
        else
            continue;
        // The total grows with the list: 20 M days of 8 hours and 2 R days of 6 give 22 days and
        // 172 hours.
        result.days.append({day, letter, hours});
        result.hours += hours;
    }
    return result;
}

bool FramePlanner::hasColumn(platform::Connection& instance, const QString& table, const QString& column)
{
    platform::Query q(instance, instance.dialect().columnNamesQuery());
    q.bind(QStringLiteral("table"), table);
    q.open();
    // Names are compared without regard to case, as databases differ in how they report them.
    for (q.first(); !q.eof(); q.next())
        if (q.field(QStringLiteral("name")).asString().compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

FramePlanner::PersonHours FramePlanner::personHours(platform::Connection& instance, int personId)
{
    const QString person = QStringLiteral("zrk_kszt");
    // Replaces a missing column by a literal, so the SELECT always has four values in the same
    // order. Without mrendr it begins "SELECT mrendn, 8".
    const auto column = [&](const char* name, const char* missing) {
        const QString n = QString::fromLatin1(name);
        return hasColumn(instance, person, n) ? n : QString::fromLatin1(missing);
    };
    const QString normal = column("mrendn", "8");
    const QString shorter = column("mrendr", "8");
    platform::Query q(instance, QStringLiteral("SELECT %1, %2, %3, %4 FROM zrk_kszt WHERE szem_id = :p")
                                    .arg(normal, shorter, column("munkarend", "0"), column("aktkif", "0")));
    q.bind(QStringLiteral("p"), personId);
    q.open();
    if (q.isEmpty())
        return {fullDay, fullDay, 0, 0};
    // Read by position, since a literal standing in for a column does not carry that column's
    // name.
    return {q.field(0).asFloat(), q.field(1).asFloat(), q.field(2).asInt(), q.field(3).asInt()};
}

QString FramePlanner::monthDays(platform::Connection& instance, int calendar, int year, int month)
{
    // The person's calendar first, the general one when the person's has no row for the month.
    platform::Query q(instance,
                      QStringLiteral("SELECT munkarend FROM zrk_pszak WHERE ev = :ev AND ho = :ho AND "
                                     "(azonosito = :cal OR azonosito = 0 OR azonosito IS NULL) "
                                     "ORDER BY CASE WHEN azonosito = :cal2 THEN 0 ELSE 1 END"));
    // The calendar number is bound under two names because the filter and the sort each use it.
    // Its own row sorts first, and only the first row is read. For calendar 0, a row numbered 0
    // comes before one whose number is NULL.
    q.bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("cal"), calendar)
        .bind(QStringLiteral("cal2"), calendar);
    q.open();
    return q.isEmpty() ? QString() : q.field(0).asString();
}

} // namespace database
