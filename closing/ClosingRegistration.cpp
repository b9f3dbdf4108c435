#include "closing/ClosingRegistration.h"

#include "closing/pensionfund/TfMnypfelad.h"
#include "closing/pensionfund/TfMnypfelad_file.h"
#include "closing/pensionfund/TfMnypfelad_rep.h"
#include "closing/pensionfund/TfMnyptagok.h"
#include "closing/transfer/TfAdonemutalas.h"
#include "closing/transfer/TfBeallitapehbankszamlaszamok.h"
#include "closing/transfer/TfOtpgiro_file.h"
#include "core/registry/ProgramRegistry.h"
#include "database/procedures/closing/ClosingProcedures.h"
#include "database/procedures/closing/transfer/TransferProcedures.h"

void RegisterClosing(ProgramRegistry& registry)
{
    // Private pension fund return, its printer and file window, and the fund member lists.
    registry.addWindow<TfMnypfelad>();
    registry.addWindow<TfMnypfelad_rep>();
    registry.addWindow<TfMnypfelad_file>();
    registry.addWindow<TfMnyptagok>();
    registry.addMenuTarget<TfMnypfelad>(
        [](TfMnypfelad& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfMnyptagok>(
        [](TfMnyptagok& window, const mainmenu::SetUpCall& call) { window.Init(call.letter()); });

    // Transfer files and the tax-type account settings.
    registry.addWindow<TfOtpgiro_file>();
    registry.addWindow<TfBeallitapehbankszamlaszamok>();
    registry.addMenuTarget<TfBeallitapehbankszamlaszamok>(
        [](TfBeallitapehbankszamlaszamok& window, const mainmenu::SetUpCall&) { window.Init(); });
    // The tax payments by tax type.
    registry.addWindow<TfAdonemutalas>();
    registry.addMenuTarget<TfAdonemutalas>(
        [](TfAdonemutalas& window, const mainmenu::SetUpCall&) { window.Init(); });

    // Stored-procedure stand-ins.
    database::registerClosingProcedures(registry.procedures());
    database::registerTransferProcedures(registry.procedures());
}
