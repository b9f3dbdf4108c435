#include "queries/QueriesRegistration.h"

#include "core/registry/ProgramRegistry.h"
#include "queries/analytics/TfJcAnal.h"
#include "queries/demo/QueriesDemoRows.h"
#include "queries/listframe/TfrmAlapHiv.h"
#include "queries/listgen/TfLista_fej.h"
#include "queries/listgen/TfLista_fej_masol.h"
#include "queries/listgen/TfLista_fej_uj.h"
#include "queries/listgen/TfLista_gyerek.h"
#include "queries/listgen/TfLista_gyerek_fejl.h"
#include "queries/listgen/TfLista_gyerek_param.h"
#include "queries/listgen/TfLista_gyerek_rek.h"
#include "queries/listgen/TfLista_gyerek_rend.h"
#include "queries/listgen/TfLista_gyerek_sor.h"
#include "queries/listgen/TfLista_gyerek_szur.h"
#include "queries/listgen/TfLista_gyerek_view.h"
#include "queries/listgen/TfLista_nyom.h"
#include "queries/listgen/TfLista_rep.h"
#include "queries/paycard/TfBerkarton.h"
#include "queries/procedures/QueriesProcedures.h"
#include "queries/reconciliation/TfEgyezteto_lista.h"
#include "queries/reconciliation/TfEgyezteto_lista_beallitasi.h"
#include "queries/summaries/SummaryPrinters.h"
#include "queries/summaries/TfOsszesito.h"
#include "queries/summaries/TfStat_havi_ana.h"

namespace {

// The read-side dialogs: the analytics, the reconciliation list and its settings, the pay-card
// selection and the list-parameter frame's host. A later dialog of the queries adds its lines here.
void registerAnalyticsWindows(ProgramRegistry& registry)
{
    // "Jogcím analitika I.", "Átvételi jegyzék", "Időadat analitika", "Járulék analitika ",
    // " Járulék analitika II.": the mode letter of the entry.
    registry.addWindow<TfJcAnal>();
    registry.addMenuTarget<TfJcAnal>(
        [](TfJcAnal& window, const mainmenu::SetUpCall& call) { window.Init(call.letter()); });

    // "Egyeztető lista" and "Egyeztető lista paraméterei".
    registry.addWindow<TfEgyezteto_lista_beallitasi>();
    registry.addWindow<TfEgyezteto_lista>();
    registry.addMenuTarget<TfEgyezteto_lista>(
        [](TfEgyezteto_lista& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfEgyezteto_lista_beallitasi>(
        [](TfEgyezteto_lista_beallitasi& window, const mainmenu::SetUpCall&) { window.Init(); });

    // The pay-card selection stands in the start-up list without a menu entry.
    registry.addWindow<TfBerkarton>();

    // "Szervezeti struktúra" (a group that stays disabled) shows the list-parameter frame's host
    // without a set-up.
    registry.addWindow<TfrmAlapHiv>();
    registry.addMenuTarget<TfrmAlapHiv>();
}

} // namespace

void RegisterQueries(ProgramRegistry& registry)
{
    // Windows of the start-up list. The catalogue opens its dialogs, the definition editor and the run
    // window, and the editor its own dialogs, each found in the start-up list; the printout's holder is
    // never shown itself.
    registry.addWindow<TfLista_fej>();
    registry.addWindow<TfLista_fej_uj>();
    registry.addWindow<TfLista_fej_masol>();
    registry.addWindow<TfLista_gyerek>();
    registry.addWindow<TfLista_gyerek_rek>();
    registry.addWindow<TfLista_gyerek_rend>();
    registry.addWindow<TfLista_gyerek_sor>();
    registry.addWindow<TfLista_gyerek_szur>();
    registry.addWindow<TfLista_gyerek_view>();
    registry.addWindow<TfLista_gyerek_param>();
    registry.addWindow<TfLista_gyerek_fejl>();
    registry.addWindow<TfLista_rep>();
    registry.addWindow<TfLista_nyom>();

    // "Szerkeszthető listák".
    registry.addMenuTarget<TfLista_fej>(
        [](TfLista_fej& window, const mainmenu::SetUpCall&) { window.Init(); });

    // The summaries and statistics dialog, its printers and the statistics viewer; the menu's letter is
    // the dialog's mode.
    registry.addWindow<TfOsszesito>();
    registry.addWindow<TfOsszesito_rep>();
    registry.addWindow<TfStatisztika_havi_rep>();
    registry.addWindow<TfStat_havi_ana>();
    registry.addWindow<TfLista_bertabla_dyx>();
    registry.addMenuTarget<TfOsszesito>(
        [](TfOsszesito& window, const mainmenu::SetUpCall& call) { window.Init(call.letter()); });
    registerAnalyticsWindows(registry);

    database::registerQueriesProcedures(registry.procedures());

    // Demo rows, after the persons and pay items they list.
    registry.addDemoRows(530, instanceRows(demo::seeds::seedListDemo));
    registry.addDemoRows(540, instanceRows(demo::seeds::seedSummaryDemo));
    registry.addDemoRows(550, instanceRows(demo::seeds::seedReconciliationDemo));
}
