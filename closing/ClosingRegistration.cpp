#include "closing/ClosingRegistration.h"

#include "closing/pensionfund/TfMnypfelad.h"
#include "closing/pensionfund/TfMnypfelad_file.h"
#include "closing/pensionfund/TfMnypfelad_rep.h"
#include "closing/pensionfund/TfMnyptagok.h"
#include "core/registry/ProgramRegistry.h"
#include "database/procedures/closing/ClosingProcedures.h"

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

    // Stored-procedure stand-ins.
    database::registerClosingProcedures(registry.procedures());
}
