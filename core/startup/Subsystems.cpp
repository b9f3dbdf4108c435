#include "core/startup/Subsystems.h"

#include "core/CoreRegistration.h"

// One line per subsystem, in the order of building; a subsystem folder joins the program here.
void RegisterSubsystems(ProgramRegistry& registry)
{
    RegisterCore(registry);
}
