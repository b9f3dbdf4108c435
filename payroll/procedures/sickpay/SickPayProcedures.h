#pragma once

namespace platform {
class ProcedureRegistry;
}

namespace database {

// Registers the sick-pay stand-ins (ZRK_tp_01: the proposal of the sick-leave part of an incapacity;
// ZRK_tp_1: one period stored as case rows; ZRK_tp_elsonap: the base of a sick-pay case row;
// ZRK_bf_TpRound: the rounding of a benefit total) with the registry; registering again replaces them.
void registerSickPayProcedures(platform::ProcedureRegistry& registry);

} // namespace database
