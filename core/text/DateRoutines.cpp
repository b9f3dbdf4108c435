/*
 * Turns dates, times and progress into the Hungarian texts shown to users, and finds month ends.
 * The functions keep no state; the three-argument RemainingTimeText is the one that reads the
 * clock.
 */
#include "core/text/DateRoutines.h"

#include "platform/clock/Clock.h"

#include <algorithm>
#include <cmath>

QString MonthName(int month)
{
    switch (month) {
    case 1:
        return QStringLiteral("Január");
    case 2:
        return QStringLiteral("Február");
    case 3:
        return QStringLiteral("Március");
    case 4:
        return QStringLiteral("Április");
    case 5:
        return QStringLiteral("Május");
    case 6:
        return QStringLiteral("Június");
    case 7:
        return QStringLiteral("Július");
    case 8:
        return QStringLiteral("Augusztus");
    case 9:
        return QStringLiteral("Szeptember");
    case 10:
        return QStringLiteral("Október");
    case 11:
        return QStringLiteral("November");
    // Any number outside 1 to 11 gives December, so the caller must pass a real month.
    default:
        return QStringLiteral("December");
    }
}

// Does not test whether the day is a holiday: any date other than the three named ones gets the
// general text.
QString HolidayName(int /*year*/, int month, int day)
{
    if (month == 12 && (day == 25 || day == 26))
        return QStringLiteral("Karácsony");
    if (month == 1 && day == 1)
        return QStringLiteral("Újév");
    return QStringLiteral("Nemzeti Ü");
}

QDate MonthEnd(int n, const QDate& date)
{
    if (!date.isValid())
        return {};
    // n = 1 means the date's own month, and smaller values count as 1. Counting from the first of
    // the month avoids days the target month lacks: January 31, 2024 with n = 2 gives February 29.
    const QDate reached = QDate(date.year(), date.month(), 1).addMonths(std::max(n, 1) - 1);
    return QDate(reached.year(), reached.month(), reached.daysInMonth());
}

QString DateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

QString DateTimeText(const QDateTime& moment)
{
    return moment.isValid() ? moment.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss")) : QString();
}

QString RemainingTimeText(int total, int done, const QDateTime& start)
{
    return RemainingTimeText(total, done, start, platform::Clock::now());
}

QString RemainingTimeText(int total, int done, const QDateTime& start, const QDateTime& now)
{
    // No estimate until more than a tenth (a twentieth of a long run) is done.
    const qint64 fraction = total > 200 ? 20 : 10;
    // With a total of 100 the estimate starts at 11 done, with 400 at 21. The 64-bit product
    // cannot overflow.
    if (done <= 0 || qint64(done) * fraction <= qint64(total))
        return {};

    // Whole seconds of the elapsed time of day: a run of a day or more counts modulo one day.
    constexpr qint64 msecsPerDay = 24 * 60 * 60 * 1000;
    // A start later than now counts as no time elapsed.
    const qint64 elapsedMsecs = std::max<qint64>(start.msecsTo(now), 0);
    const qint64 elapsedSeconds = (elapsedMsecs % msecsPerDay) / 1000;

    // Average time per finished item times the items left: 20 of 100 done in 60 seconds gives 3 *
    // 80 = 240 seconds, shown as "4perc 0 mp". A done count above the total leaves nothing
    // remaining.
    const double remaining = double(elapsedSeconds) / done * std::max(total - done, 0);
    // Rounded once (halves upwards) and then split, so the seconds never read 60.
    const qint64 seconds = std::llround(remaining);
    const QString prefix = QStringLiteral("Hátralévő idő: ");
    // The unrounded value decides the form: 30.4 reads "30 mp", while 30.6 reads "0perc 31 mp".
    if (remaining > 30)
        return prefix + QString::number(seconds / 60) + QStringLiteral("perc ") +
               QString::number(seconds % 60) + QStringLiteral(" mp");
    return prefix + QString::number(seconds) + QStringLiteral(" mp");
}
