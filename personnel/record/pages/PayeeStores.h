#pragma once

#include "personnel/payees/CourtOrders.h"
#include "personnel/payees/TransferTargets.h"

class RowValues;

struct WindowContext;

// The person's payee stores as the record's pages use them: over the session's instance database, with
// its id source and the signed-in user.
namespace recordpage {

TransferTargets transferTargets(const WindowContext& context);
CourtOrders courtOrders(const WindowContext& context);

// A transfer target as the person's load read it (a row of `zrk_utalas`), read as the store reads one.
TransferTarget transferTargetOf(const RowValues& row);

} // namespace recordpage
