#include "returns/ReturnsRegistration.h"

#include "core/registry/ProgramRegistry.h"
#include "returns/annual/TfAdo_gyf.h"
#include "returns/certificate/TfAdo_tetel.h"
#include "returns/certificate/TfAdotetel_rep1.h"
#include "returns/certificate/TfKifzar_tarolt2.h"
#include "returns/certificate/Tflista_ado_07M30_nyomtat.h"
#include "returns/demo/ReturnsDemoRows.h"
#include "returns/healthstats/TfTbStatjel.h"
#include "returns/leaver/TfKilep.h"
#include "returns/leaver/TfKilep_rep.h"
#include "returns/procedures/ReturnsProcedures.h"

void RegisterReturns(ProgramRegistry& registry)
{
    // Windows of the start-up list. The menu opens the rules window and the annual tax window with
    // their year.
    registry.addWindow<TfAdo_gyf>();
    registry.addMenuTarget<TfAdo_gyf>([](TfAdo_gyf& w, const mainmenu::SetUpCall& c) { w.Init(c.text); });
    registry.addWindow<TfAdo_tetel>();
    registry.addMenuTarget<TfAdo_tetel>([](TfAdo_tetel& w, const mainmenu::SetUpCall& c) { w.Init(c.text); });
    // The annual-tax runner and the certificates' printers, which the annual tax window uses.
    registry.addWindow<TfKifzar_tarolt2>();
    registry.addWindow<Tflista_ado_07M30_nyomtat>();
    registry.addWindow<TfAdotetel_rep1>();
    // The leaver documents' printer writes the T1041 file, for the person record too.
    registry.addWindow<TfKilep_rep>();
    registry.addHandOff<T1041Writer, TfKilep_rep>();
    // The leaving-employee window, opened by its menu entries with the mode letter.
    registry.addWindow<TfKilep>();
    registry.addMenuTarget<TfKilep>([](TfKilep& w, const mainmenu::SetUpCall& c) { w.Init(c.text); });
    // The health-insurance statistics window, opened modally by its menu entry.
    registry.addWindow<TfTbStatjel>();
    registry.addMenuTarget<TfTbStatjel>([](TfTbStatjel& w, const mainmenu::SetUpCall&) { w.Init(); });

    // The leaver data sheet's collection of each exit year.
    database::registerReturnsProcedures(registry.procedures());

    // The annual certificate's collections and printout rows.
    database::registerReturnsProcedures(registry.procedures());

    // Demo rows, after the persons and the launcher's certificate values.
    registry.addDemoRows(420, instanceRows(demo::seeds::seedReturnsDemo));
    registry.addDemoRows(430, instanceRows(demo::seeds::seedLeaverDemo));
    registry.addDemoRows(460, instanceRows(demo::seeds::seedHealthStatsDemo));
}
