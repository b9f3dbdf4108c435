#pragma once

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>

namespace launcher {

// The default of the exit-date field.
enum class ExitDefault {
    Hidden,          // no exit-date field (and no exit-date condition)
    Yesterday,       // today minus one day
    Today,           // today
    YearStart,       // the current payroll year's 1 January
    PreviousYearEnd, // the previous payroll year's 31 December
};

// Where the year list takes its years from, and which one it selects first.
enum class YearSource { None, Calendar, Certificates };
enum class YearPick { Latest, LatestBeforeNow, BeforeLatest };

// What a mode letter of the launcher shows and does at set-up.
struct LauncherMode {
    QChar letter;
    int captionNumber;
    QString heading;
    bool orderShown;
    QString startCaption;
    ExitDefault exitDate;
    YearSource years;
    YearPick pick;
    bool remark = false;     // the closing remark (B, E)
    bool database = false;   // "Adatbázis" (L)
    bool direction = false;  // "Napig nem léptek ki" (K, m)
    bool oldPayCard = false; // "Bérkarton régi lista" (K)
    bool sickLeave = false;  // the sick-leave choice (S, T)
};

// The mode of the letter; nullptr for a letter the launcher does not know.
const LauncherMode* FindLauncherMode(QChar letter);
// Every mode, in the order of the table.
const QList<LauncherMode>& LauncherModes();

// The exit-date field's default; an invalid date for a hidden field.
QDate ExitDateDefault(ExitDefault kind, const QDate& today, int currentYear);

// The index of the year to select in the ascending list, -1 for an empty list. Latest-before-now takes
// the last year, or the one before it when the last is after the current year; before-latest the last
// but one (the only one when there is one).
int PickYear(const QList<int>& years, YearPick pick, int currentYear);

} // namespace launcher
