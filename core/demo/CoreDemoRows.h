#pragma once

namespace platform {
class Connection;
}

namespace demo::seeds {

// The core's rows of the common database: the rights that the program tests in two groups, a payroll
// clerk besides the administrator, and the help texts of the payroll workbench.
void seedCoreDemo(platform::Connection& common);

} // namespace demo::seeds
