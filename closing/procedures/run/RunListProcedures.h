#pragma once

namespace platform {
class ProcedureRegistry;
}

namespace database {

// Registers the stand-ins of the batch runner's list and year-end jobs: the pay cards (ZRK_bak5,
// ZRK_bak4), the leave and absence-fee analytics (ZRK_lista_szabadsaganalitika1,
// ZRK_lista_2013_tavolleti_dij), the time-data analytics (ZRK_Idoanal2) and the year closes (ZRK_evzar,
// ZRK_evpot, ZRK_www_2010_szab).
void registerRunListProcedures(platform::ProcedureRegistry& registry);

} // namespace database
