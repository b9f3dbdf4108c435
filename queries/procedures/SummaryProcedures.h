#pragma once

namespace platform {
class ProcedureRegistry;
}

namespace database {

// The stand-ins of the summaries and statistics dialog: the monthly summary (ZRK_haviossz), the
// student wage table and the start-card holders, the pay-element analytics per month
// (ZRK_jcanalII), the breakdown of contribution bases, the labour statistics (ZRK_lista_statisztika_havi,
// its gathering ZRK_lista_statisztika_havi_gy and ZRK_lista_stat_havi), the attendance sheet rows
// (ZRK_lista_jelenletiiv) and the yearly wage-data lines (ZRK_bak_x). Each fills the work list (or
// the attendance table) under the list id it is given, in the shape its printout reads.
void registerSummaryProcedures(platform::ProcedureRegistry& registry);

} // namespace database
