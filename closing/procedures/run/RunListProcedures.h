#pragma once

namespace platform {
class Connection;
class ProcedureRegistry;
} // namespace platform

namespace database {

// Registers the stand-ins of the batch runner's list and year-end jobs: the pay cards (ZRK_bak5,
// ZRK_bak4), the leave and absence-fee analytics (ZRK_lista_szabadsaganalitika1,
// ZRK_lista_2013_tavolleti_dij), the time-data analytics (ZRK_Idoanal2) and the year closes (ZRK_evzar,
// ZRK_evpot, ZRK_www_2010_szab).
void registerRunListProcedures(platform::ProcedureRegistry& registry);

// The rows of one person's pay card of a year under the list, as the pay-card printer reads them: the
// person row (ssz 0, k1 the running number), the pay elements (nt0 0) and the absences (nt0 1). The
// pay-card jobs and the pay-card selection's ZRK_bak3 write them.
void writePayCardRows(platform::Connection& db, int listId, int year, int person, int runningNumber);

} // namespace database
