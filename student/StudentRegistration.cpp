#include "student/StudentRegistration.h"

#include "core/registry/ProgramRegistry.h"
#include "student/demo/StudentDemoRows.h"
#include "student/firms/TfCegtorzs.h"
#include "student/performance/TfDyx_Telj.h"
#include "student/wages/TfDyx_Ber.h"

void RegisterStudent(ProgramRegistry& registry)
{
    // The client-firm register, the student wages window, which the menu sets up by its mode letter, and
    // the monthly performance entry.
    registry.addWindow<TfCegtorzs>();
    registry.addMenuTarget<TfCegtorzs>([](TfCegtorzs& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addWindow<TfDyx_Ber>();
    registry.addMenuTarget<TfDyx_Ber>(
        [](TfDyx_Ber& window, const mainmenu::SetUpCall& call) { window.Init(call.text); });
    registry.addWindow<TfDyx_Telj>();
    registry.addMenuTarget<TfDyx_Telj>([](TfDyx_Telj& window, const mainmenu::SetUpCall&) { window.Init(); });

    // Demo rows, after the personnel demo's firms, wages and first staging record.
    registry.addDemoRows(510, instanceRows(demo::seeds::seedStudentDemo));
}
