#pragma once

#include <QChar>
#include <QString>

// The day types of the payroll calendar's string `munkarend` (one letter per day of the month) and the
// day counts the calendar row keeps beside it.
namespace daytypes {

// Types 1..8 as the menu and the month view number them: M, R, P, U, 1, 2, 3, F. Type 0: no type.
QChar letterOf(int type);
int typeOf(QChar letter);
// The menu caption of a type ("Munkanap (normál)" ...).
QString caption(int type);
// The text written in a cell of the type (holidays take the holiday's name instead); empty for none.
QString cellText(int type);

struct DayCounts {
    int normal = 0;  // napnm: M, 1, 2, 3, F
    int shorter = 0; // naprm: R
    int rest = 0;    // napp: P
    int holiday = 0; // napu: U
    bool operator==(const DayCounts&) const = default;
};

// The counts over days 1..days of the string; other letters, and days the string is too short for,
// count nowhere.
DayCounts count(const QString& munkarend, int days);

// The string with day `day` (1-based) retyped to the letter: characters 1..day-1 as stored (blanks
// where the stored string is shorter), the letter, then characters day+1..day+31.
QString retype(const QString& munkarend, int day, QChar letter);

} // namespace daytypes
