#include "core/text/DateRoutines.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

QString MonthName(int month)
{
    switch (month) {
    case 1:
        return u"Január"_s;
    case 2:
        return u"Február"_s;
    case 3:
        return u"Március"_s;
    case 4:
        return u"Április"_s;
    case 5:
        return u"Május"_s;
    case 6:
        return u"Június"_s;
    case 7:
        return u"Július"_s;
    case 8:
        return u"Augusztus"_s;
    case 9:
        return u"Szeptember"_s;
    case 10:
        return u"Október"_s;
    case 11:
        return u"November"_s;
    default:
        return u"December"_s;
    }
}

QString HolidayName(int /*year*/, int month, int day)
{
    if (month == 12 && (day == 25 || day == 26))
        return u"Karácsony"_s;
    if (month == 1 && day == 1)
        return u"Újév"_s;
    return u"Nemzeti Ü"_s;
}

QDate MonthEnd(int n, const QDate& date)
{
    if (!date.isValid())
        return {};
    const QDate reached = QDate(date.year(), date.month(), 1).addMonths(std::max(n, 1) - 1);
    return QDate(reached.year(), reached.month(), reached.daysInMonth());
}

QString DateText(const QDate& date)
{
    return date.isValid() ? date.toString(u"yyyy.MM.dd"_s) : QString();
}

QString DateTimeText(const QDateTime& moment)
{
    return moment.isValid() ? moment.toString(u"yyyy.MM.dd HH:mm:ss"_s) : QString();
}

QString RemainingTimeText(int total, int done, const QDateTime& start)
{
    return RemainingTimeText(total, done, start, QDateTime::currentDateTime());
}

QString RemainingTimeText(int total, int done, const QDateTime& start, const QDateTime& now)
{
    // No estimate until more than a tenth (a twentieth of a long run) is done.
    const qint64 fraction = total > 200 ? 20 : 10;
    if (done <= 0 || qint64(done) * fraction <= qint64(total))
        return {};

    // Whole seconds of the elapsed time of day: a run of a day or more counts modulo one day.
    constexpr qint64 msecsPerDay = 24 * 60 * 60 * 1000;
    const qint64 elapsedMsecs = std::max<qint64>(start.msecsTo(now), 0);
    const qint64 elapsedSeconds = (elapsedMsecs % msecsPerDay) / 1000;

    const double remaining = double(elapsedSeconds) / done * std::max(total - done, 0);
    // Rounded once (halves upwards) and then split, so the seconds never read 60.
    const qint64 seconds = std::llround(remaining);
    const QString prefix = u"Hátralévő idő: "_s;
    if (remaining > 30)
        return prefix + QString::number(seconds / 60) + u"perc "_s + QString::number(seconds % 60) + u" mp"_s;
    return prefix + QString::number(seconds) + u" mp"_s;
}
