#include "payroll/PayrollRegistration.h"

#include "core/registry/ProgramRegistry.h"
#include "database/procedures/payroll/PayrollProcedures.h"
#include "payroll/reaccumulation/TfUjrahalm.h"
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
    // The re-accumulation window: the main window's handler opens it modally (no menu item shows it).
    registry.addWindow<TfUjrahalm>();
    registry.addMenuTarget<TfUjrahalm>([](TfUjrahalm& window, const mainmenu::SetUpCall&) { window.Init(); });
}
