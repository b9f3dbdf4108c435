#pragma once

#include "reference/payelements/PayElements.h"

class TDataModule1;

// The pay-element master on the session's instance connection, stamped with the signed-in user and
// drawing row ids from the data module's id sequence.
PayElements SessionPayElements(TDataModule1& dm);
