#pragma once

namespace platform {
class ProcedureRegistry;
}

namespace database {

// The transfer files' stand-ins: ZRK_Adonemutalas and ZRK_Adonemut_2012, the collection of a closed
// month's tax payments by tax type.
void registerTransferProcedures(platform::ProcedureRegistry& registry);

} // namespace database
