#pragma once

namespace platform {
class ProcedureRegistry;
}

namespace database {

// The health-insurance statistics' stand-ins: the quarter to work on (ZRK_tp_negyedev), the collection
// of a quarter's cases (ZRK_tp_statgyujt), the month's collection per person and line
// (ZRK_tp_oep_havi_gyujt) and its sum per line (ZRK_tp_oep_osszesit_a), and the printouts of the
// monthly form (ZRK_Lista_Tb_havistat), the benefit payment list (ZRK_tp_lista_fizetesi_jegyzek) and
// the aid cash book (ZRK_tp_lista_segelyezesi).
void registerHealthStatsProcedures(platform::ProcedureRegistry& registry);

} // namespace database
