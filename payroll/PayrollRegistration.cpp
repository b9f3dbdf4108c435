#include "payroll/PayrollRegistration.h"

#include "core/registry/ProgramRegistry.h"
#include "database/procedures/payroll/PayrollProcedures.h"

void RegisterPayroll(ProgramRegistry& registry)
{
    database::registerPayrollProcedures(registry.procedures());
}
