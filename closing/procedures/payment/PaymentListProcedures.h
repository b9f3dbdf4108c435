#pragma once

namespace platform {
class ProcedureRegistry;
}

namespace database {

// Registers the stand-ins that fill the work lists of the payment documents: ZRK_hkegy (payslips),
// ZRK_alairo (signature list), ZRK_kifossz (payment summary) and ZRK_hkciml (cash denominations).
void registerPaymentListProcedures(platform::ProcedureRegistry& registry);

} // namespace database
