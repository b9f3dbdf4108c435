#pragma once

namespace platform {
class ProcedureRegistry;
}

namespace database {

// Registers the stand-ins of the payment and month closings (ZRK_kifzar, ZRK_naplo_beir, ZRK_hozar,
// ZRK_lista_havistat_zaraskor, ZRK_www_tavollet) and of the runner's list and year-end jobs
// (RunListProcedures.h); registering again replaces them with the same.
void registerClosingRunProcedures(platform::ProcedureRegistry& registry);

} // namespace database
