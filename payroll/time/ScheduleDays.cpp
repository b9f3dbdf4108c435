/*
 * Interprets a month schedule in which the character at position n is the letter of day n, and
 * answers questions about time codes and month names. The letter functions first map a letter to a
 * day type and then decide by that number, so the mapping in daytypes governs them. Days count
 * from 1 while string positions count from 0, hence the day - 1 in the code.
 */
#include "payroll/time/ScheduleDays.h"

#include "reference/calendar/DayTypes.h"

namespace payroll {

namespace schedule {

int dayTypeOfLetter(QChar letter)
{
    return daytypes::typeOf(letter);
}

QChar letterOfDayType(int dayType)
{
    return daytypes::letterOf(dayType);
}

int codeOfDayType(int dayType)
{
    if (dayType == 4)
        return 31;
    return dayType >= 1 && dayType <= 8 ? 10 : 0;
}

QString dayTypeName(int dayType)
{
    // The time data's menus write the normal working day with two blanks.
    return dayType == 1 ? QStringLiteral("Munkanap  (normál)") : daytypes::caption(dayType);
}

// Types 3 (rest), 4 (holiday) and 0 (no known letter) are left out. A holiday is not a working
// letter, although scheduledHours() gives it the normal hours.
bool isWorkingLetter(QChar letter)
{
    const int type = dayTypeOfLetter(letter);
    return type == 1 || type == 2 || type >= 5;
}

double scheduledHours(QChar letter, double normalHours, double shorterHours)
{
    const int type = dayTypeOfLetter(letter);
    if (type == 1 || type == 4 || type >= 5)
        return normalHours;
    return type == 2 ? shorterHours : 0;
}

QChar letterAt(const QString& munkarend, int day)
{
    return day >= 1 && day <= munkarend.size() ? munkarend.at(day - 1) : QLatin1Char(' ');
}

QString withLetter(const QString& munkarend, int day, QChar letter)
{
    // A day outside the month changes no letter, but the text is still cut to 31 characters.
    if (day < 1 || day > 31)
        return munkarend.left(31);
    // For "MM", day 5 and letter P, the front part is padded to "MM  " and the result is "MM  P".
    // mid(day) skips the old letter, so the new one replaces it and later days keep their
    // positions.
    QString s = munkarend.left(day - 1).leftJustified(day - 1, QLatin1Char(' '));
    s += letter;
    s += munkarend.mid(day);
    return s.left(31);
}

LetterCounts countLetters(const QString& munkarend)
{
    LetterCounts c;
    for (int d = 1; d <= 31; ++d) {
        switch (dayTypeOfLetter(letterAt(munkarend, d))) {
        case 1:
        case 5:
        case 6:
        case 7:
        case 8:
            ++c.working;
            break;
        case 2:
            ++c.shorter;
            break;
        case 3:
            ++c.rest;
            break;
        case 4:
            ++c.holiday;
            break;
        default:
            break;
        }
    }
    return c;
}

// For "__MMMM_" the leading marks move from to 3, and the mark at position 7 sets to to 6. With 31
// marks from becomes 32 and to stays 31, so no day counts.
DayRange personDays(const QString& munkarend, const QDate& firstDay, const QDate& lastDay)
{
    DayRange r;
    r.to = static_cast<int>(munkarend.trimmed().size());
    bool onlyUnderscores = true;
    bool endFound = false;
    for (int i = 1; i <= 31; ++i) {
        // Past the end the null character is neither '_' nor a blank, so it closes nothing and to
        // keeps the trimmed length.
        const QChar c = i <= munkarend.size() ? munkarend.at(i - 1) : QChar();
        if (onlyUnderscores) {
            if (c == QLatin1Char('_'))
                r.from = i + 1;
            else
                onlyUnderscores = false;
        } else if (!endFound && (c == QLatin1Char('_') || c == QLatin1Char(' '))) {
            // Past the leading marks the first '_' or blank closes the range.
            r.to = i - 1;
            endFound = true;
        }
    }
    // Only the day number is used, so the caller must pass dates that lie in the schedule's month.
    // They can narrow the range but not widen it.
    if (firstDay.isValid() && firstDay.day() > r.from)
        r.from = firstDay.day();
    if (lastDay.isValid() && lastDay.day() < r.to)
        r.to = lastDay.day();
    return r;
}

} // namespace schedule

namespace timecode {

bool isSickPay(int code)
{
    switch (code) {
    case 22:
    case 45:
    case 46:
    case 49:
    case 85:
    case 88:
        return true;
    default:
        return false;
    }
}

QString monthName(int month)
{
    static const char* const names[] = {"január",     "február", "március",  "április",
                                        "május",      "június",  "július",   "augusztus",
                                        "szeptember", "október", "november", "december"};
    // The names contain accented letters, so they are decoded as UTF-8.
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

} // namespace timecode

} // namespace payroll
