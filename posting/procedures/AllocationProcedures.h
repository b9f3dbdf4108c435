#pragma once

namespace platform {
class ProcedureRegistry;
} // namespace platform

namespace database {

// Registers the wage-cost allocation's stand-ins: ZRK_berfelosztashoz_felad (the period's allocated
// items) and ZRK_berfelosztashoz_fogad_kvd (templates from the received time records).
void registerAllocationProcedures(platform::ProcedureRegistry& registry);

} // namespace database
