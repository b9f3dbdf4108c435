#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Hungarian name of the month; every number outside 1-11 gives "December".
QString MonthName(int month);
// "Karácsony" for December 25 and 26, "Újév" for January 1, otherwise "Nemzeti Ü".
QString HolidayName(int year, int month, int day);
// The last day of the month n - 1 months after the date's month (n of 1 or less: the date's own month).
QDate MonthEnd(int n, const QDate& date);

// The program's text of a date: "yyyy.MM.dd" (empty for an invalid date).
QString DateText(const QDate& date);
// The program's text of a moment: "yyyy.MM.dd HH:mm:ss" (empty for an invalid moment).
QString DateTimeText(const QDateTime& moment);

// Estimate of the time left in a batch run of total items of which done are finished, from the time
// elapsed since start: empty until more than a tenth is done (a twentieth when total is over 200);
// then "Hátralévő idő: <m>perc <s> mp" when more than 30 seconds remain, else "Hátralévő idő: <s> mp".
QString RemainingTimeText(int total, int done, const QDateTime& start);
QString RemainingTimeText(int total, int done, const QDateTime& start, const QDateTime& now);
