#pragma once

namespace platform {
class Connection;
}

// The closing subsystem's parts of the demo company; ClosingRegistration.cpp adds them in their order.
namespace demo::seeds {

// Closing: a private pension fund, the persons' fund memberships and bases, one month's fund return
// (DemoClosingSeeds.cpp).
void seedClosingDemo(platform::Connection& db);
// Transfers: a prepared transfer run of the demo persons with the bank-file settings, and the tax-type
// account settings (DemoTransferSeeds.cpp).
void seedTransferDemo(platform::Connection& db);
// Closings: the months before the current period closed in the calendar (DemoRunSeeds.cpp).
void seedRunDemo(platform::Connection& db, int year, int month);
// The closings administration: the previous year's closed calendar and its December payout in the
// closing journal (DemoClosingAdminSeeds.cpp).
void seedClosingAdminDemo(platform::Connection& db);
// The launcher: persons' values on the previous year's annual certificate lines (DemoLauncherSeeds.cpp).
void seedLauncherDemo(platform::Connection& db);

} // namespace demo::seeds
