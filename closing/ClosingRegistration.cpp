#include "closing/ClosingRegistration.h"

#include "closing/transfer/TfBeallitapehbankszamlaszamok.h"
#include "closing/transfer/TfOtpgiro_file.h"
#include "core/registry/ProgramRegistry.h"
#include "database/procedures/closing/transfer/TransferProcedures.h"

void RegisterClosing(ProgramRegistry& registry)
{
    // Transfer files.
    registry.addWindow<TfOtpgiro_file>();
    registry.addWindow<TfBeallitapehbankszamlaszamok>();
    registry.addMenuTarget<TfBeallitapehbankszamlaszamok>(
        [](TfBeallitapehbankszamlaszamok& window, const mainmenu::SetUpCall&) { window.Init(); });
    database::registerTransferProcedures(registry.procedures());
}
