#pragma once

namespace platform {
class Connection;
}

// The reference data's parts of the demo company (DemoReferenceSeeds.cpp); ReferenceRegistration.cpp
// adds them in their order.
namespace demo::seeds {

// The company's settings and its current period.
void seedCompanyDemo(platform::Connection& db);
// Paying places, units, occupations, a bank, the working-time frame kinds, country codes and a pension
// fund.
void seedCodesDemo(platform::Connection& db);
// The general calendar of a year, the pay elements and ledger accounts, a work schedule and a
// working-time frame.
void seedCalendar(platform::Connection& db, int year, int firstId);
void seedPayElements(platform::Connection& db);
void seedSchedulesDemo(platform::Connection& db);

} // namespace demo::seeds
