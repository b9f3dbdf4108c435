#pragma once

namespace platform {
class ProcedureRegistry;
}

namespace database {

// Registers the personnel subsystem's stored-procedure stand-ins with the registry; registering again
// replaces them with the same.
void registerPersonnelProcedures(platform::ProcedureRegistry& registry);

// The dependants' procedures (DependantProcedures.cpp).
void registerDependantProcedures(platform::ProcedureRegistry& registry);

// The leave entitlement and the leaver sheets (LeaveProcedures.cpp).
void registerLeaveProcedures(platform::ProcedureRegistry& registry);
// The personnel list's procedure (PersonnelListProcedures.cpp).
void registerPersonnelListProcedures(platform::ProcedureRegistry& registry);
// The preset pay elements' procedures (PresetProcedures.cpp).
void registerPresetProcedures(platform::ProcedureRegistry& registry);

} // namespace database
