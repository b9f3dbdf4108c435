#pragma once

namespace platform {
class Connection;
}

// The returns subsystem's parts of the demo company; ReturnsRegistration.cpp adds them in their order.
namespace demo::seeds {

// The annual certificate: the previous year's line catalogue of the "M30" form (a few income lines and
// the lines 653, 655, 657 and 658 of the certificate editor), the two years before's lines with their
// collection rules (for the take-over and the menu's rules entries), and the demo persons' values on them
// (DemoReturnsSeeds.cpp).
void seedReturnsDemo(platform::Connection& db, int year);

// A leaver of the period's year (exit on the 15th of the month before the period, in January when the
// period is January), the year's data-sheet template and her collected leaver sheet, so that the
// leaving-employee window opens on her and her data sheet prints.
void seedLeaverDemo(platform::Connection& db, int year, int month);

// The folders of the health-insurance statistics files (DemoHealthStatsSeeds.cpp).
void seedHealthStatsDemo(platform::Connection& db);

} // namespace demo::seeds
