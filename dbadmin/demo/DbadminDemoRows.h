#pragma once

namespace platform {
class Connection;
}

// The database administration subsystem's part of the demo company; DbadminRegistration.cpp adds it.
namespace demo::seeds {

// The demo instance as the version tool's target: its row of zrk_sys_sa (its database name, no login and
// no password, the flags "NNNNNNNNNN"), as a version run leaves it.
void seedVersionToolDemo(platform::Connection& db);

} // namespace demo::seeds
