#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace platform {
class Connection;
}

namespace database::sickbase {

// The time code of worked time, which a new earlier employment starts with.
inline constexpr int workedCode = 10;

// One time row of an earlier employment: a run of days of one month with one time code.
struct EarlierTimeRow {
    int year = 0;
    int month = 0;
    int code = 0;
    int firstDay = 0;
    int lastDay = 0;
    int days() const { return lastDay - firstDay + 1; }
};

// The time rows (origin 'E' in zrk_tp_tido) of the employments a person had before joining: one row per
// run of equal codes within a month. A new employment is worked time over its whole span; a range given
// another code overwrites those days, and neighbouring days of the same code in a month join into one
// row again.
class EarlierTimeRows {
public:
    // The rows of worked time from `from` to `to` (both included), month by month.
    static QList<EarlierTimeRow> workedSpan(const QDate& from, const QDate& to);

    // The rows of one month after the days `firstDay` to `lastDay` got `code`. `rows` are the month's
    // rows before; days that no row covers stay outside the employment.
    static QList<EarlierTimeRow> overwrite(const QList<EarlierTimeRow>& rows, int year, int month,
                                           int firstDay, int lastDay, int code);

    // A date from its text: year, month and day as three groups of digits ("2023.05.01", "2023.5.1",
    // "2023-05-01"); an invalid date for anything else.
    static QDate parseDate(const QString& text);

    // Creates the employer row of person `person` and its worked time; returns its id or the message why
    // it was refused (the id is then 0).
    static int addEmployer(platform::Connection& db, int person, const QString& from, const QString& to,
                           const QString& name, QString& message);

    // Gives the days from `from` to `to` of employer `employer` the code; the message why it was refused,
    // or empty.
    static QString setRange(platform::Connection& db, int person, int employer, const QString& from,
                            const QString& to, int code);
};

} // namespace database::sickbase
