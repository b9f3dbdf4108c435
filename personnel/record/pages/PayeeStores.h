#pragma once

#include "personnel/payees/CourtOrders.h"
#include "personnel/payees/TransferTargets.h"

struct WindowContext;

// The person's payee stores as the record's pages use them: over the session's instance database, with
// its id source and the signed-in user.
namespace recordpage {

TransferTargets transferTargets(const WindowContext& context);
CourtOrders courtOrders(const WindowContext& context);

} // namespace recordpage
