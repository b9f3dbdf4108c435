#pragma once

namespace platform {
class Connection;
}

// The payroll subsystem's parts of the demo company; PayrollRegistration.cpp adds them in their order.
namespace demo::seeds {

// Payroll: the roles of the computed elements and the open pay items of the period, a dependant and a
// court order (DemoPayrollSeeds.cpp).
void seedPayrollDemo(platform::Connection& db, int year, int month);
// The workbench: an open item of the ad-hoc run (DemoWorkbenchSeeds.cpp).
void seedWorkbenchDemo(platform::Connection& db, int year, int month);
// Time data: the persons' month headers of the period, their scheduled rows, leave and overtime
// (DemoTimeSeeds.cpp).
void seedTimeDemo(platform::Connection& db, int year, int month);
// Sick pay: an incapacity case of the period, sick leave and then sick pay (DemoSickPaySeeds.cpp).
void seedSickPayDemo(platform::Connection& db, int year, int month);
// The sick-pay base: an earlier employer of a person with its time rows (DemoSickBaseSeeds.cpp).
void seedSickBaseDemo(platform::Connection& db);
// The closed December payout of the year before, for the workbench's overview page
// (DemoOverviewSeeds.cpp).
void seedOverviewDemo(platform::Connection& db, int year);

} // namespace demo::seeds
