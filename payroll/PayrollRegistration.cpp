#include "payroll/PayrollRegistration.h"

#include "core/registry/ProgramRegistry.h"
#include "payroll/demo/PayrollDemoRows.h"
#include "payroll/procedures/PayrollProcedures.h"
#include "payroll/procedures/sickbase/SickBaseProcedures.h"
#include "payroll/procedures/sickpay/SickPayProcedures.h"
#include "payroll/reaccumulation/TfUjrahalm.h"
#include "payroll/sickbase/TfTbalap.h"
#include "payroll/sickpay/TfTappenz.h"
#include "payroll/sickpay/TfTb_2.h"
#include "payroll/time/TfSzamfInfo.h"
#include "payroll/time/TfSzamfejtes_tomb.h"
#include "payroll/time/TfSzamfszures.h"
#include "payroll/time/TfTuloraido.h"
#include "payroll/workbench/TUjogcimFelvitel.h"
#include "payroll/workbench/TfSzamfejtes.h"
#include "payroll/workbench/Tfjogcimkereses.h"

void RegisterPayroll(ProgramRegistry& registry)
{
    database::registerPayrollProcedures(registry.procedures());
    database::registerSickPayProcedures(registry.procedures());
    database::registerSickBaseProcedures(registry.procedures());

    // The workbench: its window, the pay-item dialog and its pay-element search.
    registry.addWindow<TfSzamfejtes>();
    registry.addWindow<TUjogcimFelvitel>();
    registry.addWindow<Tfjogcimkereses>();
    // The time pages' hours dialog and day-array viewer, the information box.
    registry.addWindow<TfTuloraido>();
    registry.addWindow<TfSzamfejtes_tomb>();
    registry.addWindow<TfSzamfInfo>();
    registry.addWindow<TfSzamfszures>();
    registry.addMenuTarget<TfSzamfejtes>([](TfSzamfejtes& window, const mainmenu::SetUpCall& call) {
        window.Init(call.year, call.month, call.letter());
    });
    // The sick-pay window and its decision dialog.
    registry.addWindow<TfTappenz>();
    registry.addWindow<TfTb_2>();
    registry.addMenuTarget<TfTappenz>([](TfTappenz& window, const mainmenu::SetUpCall&) { window.Init(); });
    // The sick-pay base's earlier employments.
    registry.addWindow<TfTbalap>();
    registry.addMenuTarget<TfTbalap>([](TfTbalap& window, const mainmenu::SetUpCall&) { window.Init(); });
    // The re-accumulation window: the main window's handler opens it modally (no menu item shows it).
    registry.addWindow<TfUjrahalm>();
    registry.addMenuTarget<TfUjrahalm>([](TfUjrahalm& window, const mainmenu::SetUpCall&) { window.Init(); });

    // Demo rows, with their places among the other subsystems' parts.
    using namespace demo::seeds;
    registry.addDemoRows(210, instanceRows(seedPayrollDemo));
    registry.addDemoRows(260, instanceRows(seedWorkbenchDemo));
    registry.addDemoRows(280, instanceRows(seedTimeDemo));
    registry.addDemoRows(330, instanceRows(seedSickPayDemo));
    registry.addDemoRows(340, instanceRows(seedSickBaseDemo));
    registry.addDemoRows(360, instanceRows(seedOverviewDemo));
}
