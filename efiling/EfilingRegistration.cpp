#include "efiling/EfilingRegistration.h"

#include "core/registry/ProgramRegistry.h"
#include "efiling/demo/EfilingDemoRows.h"
#include "efiling/procedures/EfilingProcedures.h"
#include "efiling/window/Tf08xml.h"

void RegisterEfiling(ProgramRegistry& registry)
{
    // Windows of the start-up list.
    registry.addWindow<Tf08xml>();

    // Stand-ins of the procedures that the writers call.
    database::registerEfilingProcedures(registry.procedures());

    // Demo rows, with their places among the other subsystems' parts.
    registry.addDemoRows(160, instanceRows(demo::seeds::seedEfilingDemo));
    registry.addDemoRows(240, instanceRows(demo::seeds::seedFilingDemo));
}
