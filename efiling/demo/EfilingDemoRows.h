#pragma once

namespace platform {
class Connection;
}

// The e-filing subsystem's parts of the demo company; EfilingRegistration.cpp adds them in their order.
namespace demo::seeds {

// The monthly return's rows of the current period (DemoReturnSeeds.cpp).
void seedEfilingDemo(platform::Connection& db);
// The other authority files: a former employee with NYENYI data, time data with absences, the person
// forms' work-list rows, an attendance list, the rehabilitation statistic and the 1212 amounts
// (DemoFilingSeeds.cpp).
void seedFilingDemo(platform::Connection& db);

} // namespace demo::seeds
