#include "personnel/record/pages/PayeeStores.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/ui/WindowContext.h"

namespace {

// Both stores take the database, the source of new ids and the user who writes.
template <class Store> Store storeOf(const WindowContext& context)
{
    TDataModule1& dm = *context.dataModule;
    return Store(
        dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText());
}

} // namespace

namespace recordpage {

TransferTargets transferTargets(const WindowContext& context)
{
    return storeOf<TransferTargets>(context);
}

CourtOrders courtOrders(const WindowContext& context)
{
    return storeOf<CourtOrders>(context);
}

} // namespace recordpage
