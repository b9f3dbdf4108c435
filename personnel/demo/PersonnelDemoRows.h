#pragma once

namespace platform {
class Connection;
}

// The personnel subsystem's parts of the demo company; PersonnelRegistration.cpp adds them in their
// order.
namespace demo::seeds {

// The persons in the active staff (DemoPeopleSeeds.cpp).
void seedPersonsDemo(platform::Connection& db);
// Student employment, and the persons' full records (DemoPeopleSeeds.cpp).
void seedStudentEmployment(platform::Connection& db);
void seedPersonnelDemo(platform::Connection& db);
// The person record: its code lists, contacts, qualifications, posting data and a court order.
void seedPersonRecordDemo(platform::Connection& db);
// Contacts: a second person's e-mail and qualifications, a full mailing address (DemoContactSeeds.cpp).
void seedContactsDemo(platform::Connection& db);
// The dependants register's rows (DemoDependantSeeds.cpp); after the payroll's.
void seedDependantsDemo(platform::Connection& db);
// The leave entitlement of every demo person for the year (DemoLeaveSeeds.cpp); after the dependants'.
void seedLeaveDemo(platform::Connection& db, int year);
// The person record's table pages: notes, a non-regular income item, a benefit period, SZOCHO month
// figures (DemoRecordTableSeeds.cpp).
void seedRecordTablesDemo(platform::Connection& db, int year);
// The person record's preset pay elements and an entry data sheet (DemoPresetSeeds.cpp).
void seedPresetDemo(platform::Connection& db);
// The person record's payees: a second transfer target and a garnishment (DemoPayeeSeeds.cpp).
void seedPayeeDemo(platform::Connection& db);

} // namespace demo::seeds
