#include "posting/PostingRegistration.h"

#include "core/registry/ProgramRegistry.h"
#include "posting/accounts/TfFkSzlalist.h"
#include "posting/accounts/TfKoJogcbea.h"
#include "posting/accounts/TfSzlatuk.h"
#include "posting/allocation/TfBerfelo.h"
#include "posting/demo/PostingDemoRows.h"
#include "posting/ledgers/TfFeladIsm.h"
#include "posting/ledgers/TfKonyvfelad2.h"
#include "posting/person/TKonyvel_szemely.h"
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

    // The chart of accounts, the pay elements' accounts, the wage-cost allocation, the per-person SBO
    // items and the SBO, Kontír 2000 and Varial files.
    registry.addWindow<TfSzlatuk>();
    registry.addWindow<TfFkSzlalist>();
    registry.addWindow<TfKoJogcbea>();
    registry.addWindow<TfFeladIsm>();
    registry.addWindow<TfKonyvfelad2>();
    registry.addWindow<TfBerfelo>();
    registry.addWindow<TKonyvel_szemely>();
    registry.addMenuTarget<TfSzlatuk>([](TfSzlatuk& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfFkSzlalist>(
        [](TfFkSzlalist& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfKoJogcbea>(
        [](TfKoJogcbea& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfFeladIsm>(
        [](TfFeladIsm& window, const mainmenu::SetUpCall& call) { window.Init(call.letter()); });
    registry.addMenuTarget<TfKonyvfelad2>(
        [](TfKonyvfelad2& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfBerfelo>([](TfBerfelo& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TKonyvel_szemely>(
        [](TKonyvel_szemely& window, const mainmenu::SetUpCall&) { window.Init(); });

    // Stored-procedure stand-ins.
    database::registerPostingProcedures(registry.procedures());

    // Demo rows, after the closings' closed months (290) and the payroll's month rows.
    using namespace demo::seeds;
    registry.addDemoRows(400, instanceRows(seedPostingDemo));
}
