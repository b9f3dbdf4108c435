#pragma once

#include <QString>

namespace platform {
class Connection;
} // namespace platform

// What the status window shows: the company, the current payroll period, the persons and the pay items
// of the current year, and the instance's database.
struct StatusFigures {
    QString companyName;       // setting PWHN
    QString address;           // settings PWCIMI, PWCIMV, PWCIMU
    QString year;              // setting PWNAPEV
    QString month;             // setting PWNAPHO
    int persons = 0;           // every person row
    int active = 0;            // in the active staff: jogvi 1 and a leaving date in the year 9999
    int calculated = 0;        // szamfa 'I'
    int notCalculated = 0;     // szamfa 'N' and szamfb 'N'
    int adHocCalculated = 0;   // szamfb 'I'
    QString lastClosedPayment; // highest closing number of the year's pay items; empty when none
    int openItems = 0;         // open month-end items of the year
    int openAdHocItems = 0;    // open ad hoc items of the year
    QString databaseName;      // the instance's name
    QString databaseSize;      // "<megabytes> Mb.", or "? Mb" when the size cannot be read
};

// Reads the figures on the instance connection. A database error of the counts is thrown (DbError);
// the size never fails.
StatusFigures ReadStatusFigures(platform::Connection& db);

// The size of the instance's database as the status window shows it: the procedure ZRK_bf__dbmeret
// asked for the physical database of the session; "? Mb" when the run or the read fails.
QString InstanceDatabaseSizeText(platform::Connection& db);
