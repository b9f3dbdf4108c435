#pragma once

namespace platform {
class ProcedureRegistry;
}

namespace database {

// Registers the returns subsystem's stored-procedure stand-ins with the registry: the collections of
// the annual certificate (ZRK_ado_m30_gyujt_2017 .. _2023), the printout rows of the certificates
// (the M30 of 2020 to 2023, the 2012 assessment, the 2011 arrears notice, the 2009 declaration and the
// 2008 special-tax certificate) and the leaver data sheet's collection of each exit year (ZRK_kilap13,
// ZRK_kilap15, ZRK_kilap17 .. ZRK_kilap24). Registering again replaces them with the same.
void registerReturnsProcedures(platform::ProcedureRegistry& registry);

} // namespace database
