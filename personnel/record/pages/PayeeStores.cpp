/*
 * Makes the two payee stores from a window's context and turns a loaded row into a TransferTarget.
 */
#include "personnel/record/pages/PayeeStores.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/ui/WindowContext.h"
#include "personnel/record/RowValues.h"

namespace {

// Both stores take the database, the source of new ids and the user who writes.
template <class Store> Store storeOf(const WindowContext& context)
{
    // The context needs a data module here. The id source refers to that module, so the module has
    // to outlive the store.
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

TransferTarget transferTargetOf(const RowValues& row)
{
    TransferTarget t;
    t.id = row.number(QStringLiteral("id"));
    t.personId = row.number(QStringLiteral("szem_id"));
    t.code = row.number(QStringLiteral("kod"));
    t.name = row.text(QStringLiteral("nev"));
    t.postcode = row.text(QStringLiteral("acimi"));
    t.city = row.text(QStringLiteral("acimv"));
    t.street = row.text(QStringLiteral("acimu"));
    t.account = row.text(QStringLiteral("bszam"));
    t.purpose = row.text(QStringLiteral("szoveg"));
    t.purpose2 = row.text(QStringLiteral("szoveg2"));
    // A null bank column leaves t.bank as TransferTarget initialises it, instead of passing the
    // null through number.
    if (!row.isNull(QStringLiteral("bank")))
        t.bank = row.number(QStringLiteral("bank"));
    return t;
}

} // namespace recordpage
