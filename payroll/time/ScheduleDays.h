#pragma once

#include <QChar>
#include <QDate>
#include <QString>

namespace payroll {

// The day letters of a person's month schedule (`munkarend` of zrk_ido, position n = day n) and the
// time codes the time data uses for them.
namespace schedule {

// Day types 1..8 of the letters M, R, P, U, 1, 2, 3, F; 0 for any other letter.
int dayTypeOfLetter(QChar letter);
// The letter of a day type 1..8; a blank for any other value.
QChar letterOfDayType(int dayType);
// The time code a scheduled day of the type gets: 31 for a holiday, 10 for the others, 0 for none.
int codeOfDayType(int dayType);
// The name of a day type as the menus show it ("Munkanap  (normál)" ...); empty for none.
QString dayTypeName(int dayType);
// Working letters: M, R, 1, 2, 3, F.
bool isWorkingLetter(QChar letter);
// The hours the schedule gives a day of the letter: the normal daily hours on a normal working day, a
// holiday and the letters 1, 2, 3, F, the shorter ones on a shorter working day (R), none on a rest
// day or without a letter.
double scheduledHours(QChar letter, double normalHours, double shorterHours);

// The letter at day d (1-based) of a schedule; a blank past its end.
QChar letterAt(const QString& munkarend, int day);
// The schedule with the letter at day d: the first d-1 characters (blanks where the text was shorter),
// the letter, then the rest; never longer than 31 characters.
QString withLetter(const QString& munkarend, int day, QChar letter);

struct LetterCounts {
    int working = 0; // napnm: M, 1, 2, 3, F
    int shorter = 0; // naprm: R
    int rest = 0;    // napp: P
    int holiday = 0; // napu: U
};
// The counts of the letters at the positions 1..31.
LetterCounts countLetters(const QString& munkarend);

// The first and last day of the month that count for the person: leading '_' mark the days before the
// employment, after the first other letter the first '_' or blank marks the day after it ends; a first
// or last day given (datt, dati) narrows the range. `to` < `from` when no day counts.
struct DayRange {
    int from = 1;
    int to = 0;
    bool contains(int day) const { return day >= from && day <= to; }
};
DayRange personDays(const QString& munkarend, const QDate& firstDay = {}, const QDate& lastDay = {});

} // namespace schedule

// Time-code groups the workbench uses.
namespace timecode {
// Quantities in hours on a day or for the month: overtime 61-69, shift allowances 71-80, other items
// 91-93.
inline bool isHourCode(int code)
{
    return (code >= 61 && code <= 80) || (code >= 91 && code <= 93);
}
// Sick pay (táppénz) under the health-insurance rules of its rate and daily cap: sick pay 22,
// child-care sick pay 45 and 46 (in hospital), sick pay in hospital care 49, sick pay in quarantine 85
// and passive sick pay 88. Accident sick pay (23, 47, 86, 87) is paid in full and is not among them.
bool isSickPay(int code);
// Sick pay for days of hospital care: 46 and 49.
inline bool isHospitalSickPay(int code)
{
    return code == 46 || code == 49;
}
// Hungarian month names, "január" .. "december"; empty out of range.
QString monthName(int month);
} // namespace timecode

} // namespace payroll
