#include "posting/PostingRegistration.h"

#include "core/registry/ProgramRegistry.h"
#include "posting/demo/PostingDemoRows.h"
#include "posting/procedures/PostingProcedures.h"
#include "posting/reposting/TfUjrakonyvel.h"
#include "posting/run/TfKonyvfelad1.h"
#include "posting/settings/TfKoBeallit.h"

void RegisterPosting(ProgramRegistry& registry)
{
    // The posting settings, the re-posting of a closed month and the posting run with its files.
    registry.addWindow<TfKoBeallit>();
    registry.addWindow<TfUjrakonyvel>();
    registry.addWindow<TfKonyvfelad1>();
    registry.addMenuTarget<TfKoBeallit>(
        [](TfKoBeallit& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfUjrakonyvel>(
        [](TfUjrakonyvel& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfKonyvfelad1>(
        [](TfKonyvfelad1& window, const mainmenu::SetUpCall& call) { window.Init(call.letter()); });

    // Stored-procedure stand-ins.
    database::registerPostingProcedures(registry.procedures());

    // Demo rows, after the closings' closed months (290) and the payroll's month rows.
    using namespace demo::seeds;
    registry.addDemoRows(400, instanceRows(seedPostingDemo));
}
