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

// The preset pay elements' procedures (PresetProcedures.cpp).
void registerPresetProcedures(platform::ProcedureRegistry& registry);

} // namespace database
