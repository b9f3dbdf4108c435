#include "database/Procedures.h"

#include "platform/data/StoredProc.h"

#include <mutex>

namespace database {

void registerProcedures()
{
    static std::once_flag once;
    std::call_once(once, [] {
        platform::ProcedureRegistry& registry = platform::ProcedureRegistry::instance();
        registerCoreProcedures(registry);
    });
}

} // namespace database
