#include "efiling/EfilingRegistration.h"

#include "core/registry/ProgramRegistry.h"
#include "efiling/collection/Tf08ossz_csik.h"
#include "efiling/demo/EfilingDemoRows.h"
#include "efiling/nyenyi/TfNyenyi.h"
#include "efiling/picker/Tf08datum.h"
#include "efiling/procedures/EfilingProcedures.h"
#include "efiling/rehab/TfStatRehab.h"
#include "efiling/returnwindow/Tf08ossz.h"
#include "efiling/sheets/Tf08.h"
#include "efiling/sheets/Tf08_12.h"
#include "efiling/window/Tf08xml.h"
#include "efiling/writers/AuthorityFileWriters.h"

void RegisterEfiling(ProgramRegistry& registry)
{
    // Windows of the start-up list. The authority file writer takes the files of every subsystem from
    // the registry, and the other subsystems reach it through its hand-off.
    registry.addWindow<Tf08xml>([&registry](const WindowContext& context) {
        return new Tf08xml(context, registry.authorityFiles());
    });
    registry.addHandOff<AuthorityFileWriter, Tf08xml>();
    // The monthly return's run window (collection, check, hand-over) with the program's collectors by
    // year, and the period picker that other subsystems reach through its hand-off.
    registry.addWindow<Tf08ossz_csik>([](const WindowContext& context) {
        return new Tf08ossz_csik(context, efiling::ProgramCollectors());
    });
    registry.addWindow<Tf08datum>();
    registry.addHandOff<PeriodPicker, Tf08datum>();
    // The monthly return window, the return sheet editor and its twelve-value dialog.
    registry.addWindow<Tf08ossz>();
    registry.addMenuTarget<Tf08ossz>([](Tf08ossz& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addWindow<Tf08>();
    registry.addMenuTarget<Tf08>([](Tf08& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addWindow<Tf08_12>();
    // The pension-registration data of a year (the menu's entries give the year) and the
    // rehabilitation statistic.
    registry.addWindow<TfNyenyi>();
    registry.addMenuTarget<TfNyenyi>([](TfNyenyi& window, const mainmenu::SetUpCall& call) {
        window.Year = call.year != 0 ? call.year : call.text.trimmed().toInt();
        window.Init();
    });
    registry.addWindow<TfStatRehab>();
    registry.addMenuTarget<TfStatRehab>(
        [](TfStatRehab& window, const mainmenu::SetUpCall&) { window.Init(); });

    // The authority files, under the mode letters their callers set the writer window up with.
    registry.addAuthorityFile(u"234", efiling::WriteMonthlyReturnFile);
    registry.addAuthorityFile(u"J", efiling::WriteAttendanceSheetFile);
    registry.addAuthorityFile(u"Nn", efiling::WriteNyenyiFile);
    registry.addAuthorityFile(u"OEF", efiling::WritePersonFormFile);
    registry.addAuthorityFile(u"S", efiling::WriteRehabStatisticFile);
    registry.addAuthorityFile(u"o", efiling::WriteHoursSummaryFile);

    // Stand-ins of the procedures that the writers call.
    database::registerEfilingProcedures(registry.procedures());

    // Demo rows, with their places among the other subsystems' parts.
    registry.addDemoRows(160, instanceRows(demo::seeds::seedEfilingDemo));
    registry.addDemoRows(240, instanceRows(demo::seeds::seedFilingDemo));
}
