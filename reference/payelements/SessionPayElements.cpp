/*
 * Builds a PayElements whose id callback refers to the data module, so the module must outlive the
 * object.
 */
#include "reference/payelements/SessionPayElements.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"

PayElements SessionPayElements(TDataModule1& dm)
{
    return PayElements(dm.adoPeldany,
                       PayElements::Stamp{[] { return UserIdText(); }, [] { return UserName(); },
                                          [&dm] { return dm.NextId(); }});
}
