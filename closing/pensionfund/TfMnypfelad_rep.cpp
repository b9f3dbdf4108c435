/*
 * Turns a hand-off row number into two report previews, the summary first and the inserts second.
 * PrintReturn loads the return once through ReturnStore and builds both reports from that same
 * data, then marks its fund and period as sent.
 */
#include "closing/pensionfund/TfMnypfelad_rep.h"

#include "closing/pensionfund/PensionReports.h"
#include "closing/pensionfund/ReturnStore.h"
#include "core/session/DataModule.h"
#include "platform/clock/Clock.h"
#include "platform/report_ui/ReportPreview.h"
#include "platform/ui/Dialogs.h"

TfMnypfelad_rep::TfMnypfelad_rep(const WindowContext& context, QWidget* parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("TfMnypfelad_rep"));
}

bool TfMnypfelad_rep::PrintReturn(int listId)
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A nyugdíjpénztári feladáshoz nincs adatkapcsolat."));
    const pensionfund::ReturnStore store(dm.adoPeldany);
    const std::optional<pensionfund::ReturnFileData> returned = store.returnData(listId);
    // A missing row ends the call before the first preview opens, so the return keeps its state.
    if (!returned) {
        context_.dialogs().error(QStringLiteral("Nincs meg a feladás adatsora (%1).").arg(listId));
        return false;
    }
    platform::ReportRunOptions options;
    // The clock is read once and both reports share the options, so they carry the same moment.
    options.now = platform::Clock::now();
    QWidget* owner = parentWidget() ? parentWidget() : nullptr;
    platform::ReportPreview::showReport(pensionfund::PensionReports::summary(*returned, options), owner);
    platform::ReportPreview::showReport(
        pensionfund::PensionReports::inserts(*returned, dm.GetSetting(QStringLiteral("PWADOJEL")), options),
        owner);
    // The previews are open: the return counts as sent even when they are closed without printing.
    store.markSent(returned->fund.code, returned->period);
    return true;
}
