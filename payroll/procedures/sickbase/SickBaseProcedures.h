#pragma once

namespace platform {
class ProcedureRegistry;
}

namespace database {

// Registers the sick-pay stand-ins (earlier employments, settlement sheet, payment voucher) with the
// registry; registering again replaces them with the same.
void registerSickBaseProcedures(platform::ProcedureRegistry& registry);

} // namespace database
