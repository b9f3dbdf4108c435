#pragma once

namespace platform {
class Connection;
}

namespace bench {

// Writes the generated payroll company of 2024.03 into an instance with the program's schema: pay
// elements and their roles, and `persons` persons with typical items (wages for all, overtime,
// commuting, a union fee, dependants and court orders for some) and their bank accounts. The same
// count gives the same company every time.
void generatePayrollCompany(platform::Connection& instance, int persons);

} // namespace bench
