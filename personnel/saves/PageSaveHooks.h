#pragma once

#include "core/ui/WindowContext.h"

class TfSzt1;

// Connects the saves of the address, contribution, taxation and qualification pages of the person
// record, the address page's "..." buttons (the address dialog) and the postcode lookups of the
// record's postcode fields.
void ConnectPageSaves(TfSzt1& window, const WindowContext& context);
