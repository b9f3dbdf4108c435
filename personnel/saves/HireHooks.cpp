/*
 * Gives the window's employment page a save callback that builds an EmploymentSave from the
 * window's period and the session's user, runs it for the shown person and displays the failures
 * it returns.
 */
#include "personnel/saves/HireHooks.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "personnel/record/TfSzt1.h"
#include "personnel/saves/EmploymentSave.h"
#include "platform/ui/Dialogs.h"

namespace {

// "Rendben" of the "Munkajog" page: the employment save of the shown person.
bool saveEmployment(TfSzt1& window, const WindowContext& context)
{
    TDataModule1& dm = *context.dataModule;
    EmploymentSave save(
        dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText(), UserName(), window.year(),
        window.month());
    // The transaction is committed before the first message appears, so the page counts as saved
    // even when a guarded step failed.
    for (const QString& failure : save.save(window.personId(), window.employmentValues()))
        context.dialogs().error(failure);
    return true;
}

} // namespace

void ConnectHireSaves(TfSzt1& window, const WindowContext& context)
{
    if (!context.dataModule)
        return;
    window.setPageSave(TfSzt1::SavePage::Employment,
                       [&window, context] { return saveEmployment(window, context); });
}
