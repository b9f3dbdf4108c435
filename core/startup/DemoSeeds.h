#pragma once

#include "platform/data/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The demo instance's rows, one function per subsystem's part of the demo company; DemoData.cpp
// creates the databases and calls them in order.
namespace demo::seeds {

// A settings row of the instance (zrk_puy).
struct Setting {
    const char* key;
    const char* type;
    QString value;
    int length;
};

// Runs the statement once per row, binding the row's values to the names in order.
void insertRows(platform::Connection& connection, const QString& sql, const QList<QVariantList>& rows,
                const QStringList& names);

// Reference data: the general calendar of a year, the pay elements and ledger accounts, a work
// schedule and a working-time frame.
void seedCalendar(platform::Connection& db, int year, int firstId);
void seedPayElements(platform::Connection& db);
void seedSchedulesDemo(platform::Connection& db);

// People: student employment, the persons' full records, and the monthly return's rows.
void seedStudentEmployment(platform::Connection& db);
void seedPersonnelDemo(platform::Connection& db);
void seedEfilingDemo(platform::Connection& db);

// The person record: its code lists, contacts, qualifications, posting data and a court order.
void seedPersonRecordDemo(platform::Connection& db);

// The other authority files: a former employee with NYENYI data, time data with absences, the person
// forms' work-list rows, an attendance list, the rehabilitation statistic and the 1212 amounts.
void seedFilingDemo(platform::Connection& db);
// Closing: a private pension fund, the persons' fund memberships and bases, one month's fund return.
void seedClosingDemo(platform::Connection& db);
// Payroll: the roles of the computed elements and the open pay items of the period, a dependant and a
// court order.
void seedPayrollDemo(platform::Connection& db, int year, int month);
// The dependants register's rows (DemoDependantSeeds.cpp); after the payroll's.
void seedDependantsDemo(platform::Connection& db);
// The workbench: an open item of the ad-hoc run.
void seedWorkbenchDemo(platform::Connection& db, int year, int month);
// Contacts: a second person's e-mail and qualifications, a full mailing address (DemoContactSeeds.cpp).
void seedContactsDemo(platform::Connection& db);
// Transfers: a prepared transfer run of the demo persons with the bank-file settings, and the tax-type
// account settings.
void seedTransferDemo(platform::Connection& db);
// The leave entitlement of every demo person for the year (DemoLeaveSeeds.cpp); after the dependants'.
void seedLeaveDemo(platform::Connection& db, int year);
// Time data: the persons' month headers of the period, their scheduled rows, leave and overtime
// (DemoTimeSeeds.cpp).
void seedTimeDemo(platform::Connection& db, int year, int month);
// Closings: the months before the current period closed in the calendar (DemoRunSeeds.cpp).
void seedRunDemo(platform::Connection& db, int year, int month);
// The closings administration: the previous year's closed calendar and its December payout in the
// closing journal (DemoClosingAdminSeeds.cpp).
void seedClosingAdminDemo(platform::Connection& db);
// The person record's table pages: notes, a non-regular income item, a benefit period, SZOCHO month
// figures (DemoRecordTableSeeds.cpp).
void seedRecordTablesDemo(platform::Connection& db, int year);

// The person record's preset pay elements and an entry data sheet (DemoPresetSeeds.cpp).
void seedPresetDemo(platform::Connection& db);
// The launcher: the previous year's annual certificate lines and persons' values (DemoLauncherSeeds.cpp).
void seedLauncherDemo(platform::Connection& db, int year);

// Sick pay: an incapacity case of the period, sick leave and then sick pay (DemoSickPaySeeds.cpp).
void seedSickPayDemo(platform::Connection& db, int year, int month);
// The sick-pay base: an earlier employer of a person with its time rows (DemoSickBaseSeeds.cpp).
void seedSickBaseDemo(platform::Connection& db);
// The closed December payout of the year before, for the workbench's overview page.
void seedOverviewDemo(platform::Connection& db, int year);

// The person record's payees: a second transfer target and a garnishment (DemoPayeeSeeds.cpp).
void seedPayeeDemo(platform::Connection& db);

} // namespace demo::seeds
