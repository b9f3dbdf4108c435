#pragma once

#include "efiling/returns/ReturnForm.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Connection;
} // namespace platform

namespace efiling {

// One employee of the month's return, as the per-employee sheet reads it: the person's record with
// its dates already in the form's texts.
struct ReturnPerson {
    int id = 0;
    QString name;                // nev
    QString taxId;               // adosz
    QString taj;                 // tajsz
    QString citizenship;         // allamp, first two characters
    QString sex;                 // neme
    QString birthPlace;          // szulh
    QString birthDate;           // yyyymmdd
    QString producerCertificate; // osterm_ig
    QString flag8;               // character 8 of dio, "N" when dio is missing
    QString entryShort;          // belep as yymmdd
    QString entry;               // belep as yyyymmdd
    QString leave;               // kilep as yyyymmdd
    QString alkmin0;
    QString alkmin1;
    QString startType;  // starttipus
    QString startUntil; // startig as yyyymm
    int jogvi = 0;
    QString a08First; // first character of a08, "I" when missing
    // The person's month data (zrk_kszt2) of the return's month.
    bool sharing = false; // its dio starts with "I": the allowance is shared with the spouse
    qint64 children = 0;  // its k_gyerek, rounded
};

// The month's employees of the return: persons with sheet rows of the month whose a08ba is below 99
// (a person without a value counts as 0), in Hungarian order of name.
QList<ReturnPerson> ReturnPersons(platform::Connection& db, int year, int month);
// The same persons' ids alone, in the same order, and the records of some of them (in the order of
// `ids`), so that a long month can be read a part at a time.
QList<int> ReturnPersonIds(platform::Connection& db, int year, int month);
QList<ReturnPerson> ReturnPersons(platform::Connection& db, int year, int month, const QList<int>& ids);

// The lines of the month's 08 return of the year variant: prologue, root, the employer sheet, one
// sheet per employee, end tag. `progress` is told the name of each employee before its sheet and
// may stop the run by returning false. Throws ReturnError (or DbError) and returns no half list.
struct MonthlyReturnRequest {
    ReturnForm form = ReturnForm::year2024();
    ReturnPeriod period;
    // How many employees are read from the database at a time: the memory of a run does not grow
    // with the number of employees.
    int personsAtATime = 500;
};
using ReturnProgress = std::function<bool(int done, int total, const QString& name)>;
// A part ('V' family name, 'K' given names, 'K1' / 'K2' the first / second given name) of a person's
// own ('N'), birth ('L') or mother's ('A') name, as the name splitter procedure gives it (the data
// module's PersonNamePart).
using NamePartSource = std::function<QString(int personId, const QString& which, const QString& part)>;
QStringList WriteMonthlyReturn(platform::Connection& instance, const NamePartSource& namePart,
                               const MonthlyReturnRequest& request, const ReturnProgress& progress = {});
// The same lines handed on a sheet at a time (the prologue and employer sheet, each employee's sheet,
// the end tag), so that a file can be written as the return is made without holding it whole.
using ReturnLineSink = std::function<void(const QStringList& lines)>;
void WriteMonthlyReturn(platform::Connection& instance, const NamePartSource& namePart,
                        const MonthlyReturnRequest& request, const ReturnLineSink& sink,
                        const ReturnProgress& progress = {});

// The run-log text of a written return: "2408-as " + month + "(" + kind + ")" + " havi írása
// rendben" (the log keeps 100 characters, so nothing is cut).
QString ReturnLogText(const ReturnForm& form, const ReturnPeriod& period);

} // namespace efiling
