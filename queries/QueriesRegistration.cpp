#include "queries/QueriesRegistration.h"

#include "core/registry/ProgramRegistry.h"
#include "queries/demo/QueriesDemoRows.h"
#include "queries/listgen/TfLista_nyom.h"
#include "queries/listgen/TfLista_rep.h"
#include "queries/procedures/QueriesProcedures.h"

void RegisterQueries(ProgramRegistry& registry)
{
    // Windows of the start-up list. The run window is opened by the list catalogue (its "Végrehajt"),
    // which finds it in the start-up list; the printout's holder is never shown itself.
    registry.addWindow<TfLista_rep>();
    registry.addWindow<TfLista_nyom>();

    database::registerQueriesProcedures(registry.procedures());

    // Demo rows, after the persons and pay items they list.
    registry.addDemoRows(530, instanceRows(demo::seeds::seedListDemo));
}
