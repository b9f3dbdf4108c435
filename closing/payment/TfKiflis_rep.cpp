/*
 * Builds the payslips of a filled work list from its id, with the platform clock's time as the run
 * time, and opens them in a preview.
 */
#include "closing/payment/TfKiflis_rep.h"

#include "closing/payment/PaymentReports.h"
#include "core/session/DataModule.h"
#include "platform/clock/Clock.h"
#include "platform/report_ui/ReportPreview.h"

TfKiflis_rep::TfKiflis_rep(const WindowContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("TfKiflis_rep"));
}

void TfKiflis_rep::PrintPayslips(int listId)
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A nyomtatáshoz nincs adatkapcsolat."));
    platform::ReportRunOptions options;
    options.now = platform::Clock::now();
    // This holder is never visible, so the preview is given the holder's parent.
    platform::ReportPreview::showReport(payment::PayslipReport::build(dm.adoPeldany, listId, options),
                                        parentWidget());
}
