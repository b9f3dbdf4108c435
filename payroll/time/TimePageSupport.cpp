/*
 * Supplies the time pages with the modal hours question, a store over the context's database, and
 * the yearly limit checks. A caller of markCleared has to read the person before its write,
 * because the method compares that copy with a fresh read.
 */
#include "payroll/time/TimePageSupport.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "payroll/time/TfTuloraido.h"
#include "platform/ui/Dialogs.h"

#include <memory>

namespace payroll {

HoursAsker dialogAsker(const WindowContext& context)
{
    // The context is captured by value, so the returned function doesn't depend on the caller's
    // reference staying alive.
    return [context](const HoursRequest& r) {
        std::unique_ptr<TfTuloraido> own;
        TfTuloraido* dialog = context.findOrMake(own);
        dialog->Init(r.mode, r.caption, 0, 0, 0, r.withAbort, r.initial, r.category);
        dialog->showModal();
        return HoursAnswer{dialog->Value(), dialog->Cancelled(), dialog->Aborted()};
    };
}

TimeStore TimePageState::store() const
{
    TDataModule1* dm = context_.dataModule;
    // The lambda holds the data module pointer, so the module must outlive the store.
    return TimeStore(dm->adoPeldany, UserIdText(), [dm] { return dm->NextId(); });
}

bool TimePageState::markCleared(const TimePerson& before) const
{
    if (before.calculated != QLatin1String("I"))
        return false;
    const std::optional<TimePerson> now = store().person(before.id);
    // A person no longer found counts as not cleared.
    return now && now->calculated != QLatin1String("I");
}

YearlySums TimePageState::checkYearlyLimits(const LeaveEntitlement& leave, bool timePageActive)
{
    const YearlySums sums = YearlySums::read(dataModule()->adoPeldany, personId, year, month);
    const QStringList warnings =
        yearlyWarnings(sums, LeaveEntitlement::left(leave.paidMax, leave.paidTaken),
                       LeaveEntitlement::left(leave.sickMax, leave.sickTaken), timePageActive);
    for (const QString& w : shown_.filter(personId, warnings))
        context_.dialogs().information(w);
    return sums;
}

} // namespace payroll
