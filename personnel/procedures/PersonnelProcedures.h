#pragma once

#include <QString>

namespace platform {
class ProcedureRegistry;
}

namespace database {

// Registers the personnel subsystem's stored-procedure stand-ins with the registry; registering again
// replaces them with the same.
void registerPersonnelProcedures(platform::ProcedureRegistry& registry);

// The dependants' procedures (DependantProcedures.cpp).
void registerDependantProcedures(platform::ProcedureRegistry& registry);

// The leave entitlement (LeaveProcedures.cpp).
void registerLeaveProcedures(platform::ProcedureRegistry& registry);
// The personnel list's procedure (PersonnelListProcedures.cpp).
void registerPersonnelListProcedures(platform::ProcedureRegistry& registry);
// The preset pay elements' procedures (PresetProcedures.cpp).
void registerPresetProcedures(platform::ProcedureRegistry& registry);
// The bank account check of a transfer target (BankAccountProcedure.cpp).
void registerBankAccountProcedures(platform::ProcedureRegistry& registry);
// The text that ZRK_ell_bankszamlaszam gives with a fault code; empty for 0 and unknown codes.
QString BankAccountCheckText(int code);

} // namespace database
