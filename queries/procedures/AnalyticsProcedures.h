#pragma once

namespace platform {
class ProcedureRegistry;
}

namespace database {

// The stand-ins of the analytics dialog (ZRK_jcanal, ZRK_jarulekanal, ZRK_jarulekEll), the
// reconciliation list (ZRK_egyeztetolista) and the pay-card selection (ZRK_bak3).
void registerAnalyticsProcedures(platform::ProcedureRegistry& registry);

} // namespace database
