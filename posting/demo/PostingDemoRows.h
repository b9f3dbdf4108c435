#pragma once

namespace platform {
class Connection;
}

// The posting subsystem's parts of the demo company; PostingRegistration.cpp adds them in their order.
namespace demo::seeds {

// Posting: the posting settings on accounts of the demo chart, the persons' cost centres, the closing
// day of the closed months, and the closed months' posting items built once (DemoPostingSeeds.cpp).
void seedPostingDemo(platform::Connection& db, int year, int month);

} // namespace demo::seeds
