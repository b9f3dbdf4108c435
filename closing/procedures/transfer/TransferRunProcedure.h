#pragma once

namespace platform {
class ProcedureRegistry;
}

namespace database {

// Registers ZRK_otpugiro, the stand-in that prepares the transfer rows of a run.
void registerTransferRunProcedure(platform::ProcedureRegistry& registry);

} // namespace database
