#pragma once

namespace platform {
class ProcedureRegistry;
}

namespace database {

// Registers the e-filing subsystem's stored-procedure stand-ins with the registry; registering again
// replaces them with the same.
void registerEfilingProcedures(platform::ProcedureRegistry& registry);
// ZRK_08_ellenor, the check of a month's 08 return (ReturnCheckProcedure.cpp).
void registerReturnCheckProcedure(platform::ProcedureRegistry& registry);
// ZRK_lista_statisztika_rehab, the rehabilitation statistic of a year (RehabProcedure.cpp).
void registerRehabProcedure(platform::ProcedureRegistry& registry);
// ZRK_nyenyi_gyujt, the NYENYI data of a year (NyenyiCollection.cpp).
void registerNyenyiCollection(platform::ProcedureRegistry& registry);

} // namespace database
