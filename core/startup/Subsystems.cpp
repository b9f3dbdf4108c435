#include "core/startup/Subsystems.h"

#include "closing/ClosingRegistration.h"
#include "core/CoreRegistration.h"
#include "efiling/EfilingRegistration.h"
#include "payroll/PayrollRegistration.h"
#include "reference/ReferenceRegistration.h"

// One line per subsystem, in the order of building; a subsystem folder joins the program here.
void RegisterSubsystems(ProgramRegistry& registry)
{
    RegisterCore(registry);
    RegisterReference(registry);
    RegisterPayroll(registry);
    RegisterClosing(registry);
    RegisterEfiling(registry);
}
