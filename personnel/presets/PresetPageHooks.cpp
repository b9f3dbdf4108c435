#include "personnel/presets/PresetPageHooks.h"

#include "personnel/presets/EntrySheetPage.h"
#include "personnel/presets/MembershipPage.h"
#include "personnel/presets/PresetPage.h"

void ConnectPresetPages(TfSzt1& window, const WindowContext& context)
{
    if (!context.dataModule)
        return;
    // The pages live as long as the window (children of it).
    new MembershipPage(window, context);
    new PresetPage(window, context);
    new EntrySheetPage(window, context);
}
