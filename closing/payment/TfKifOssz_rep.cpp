/*
 * Turns the id of a filled work list into the summary report and opens its preview, with the run
 * time taken from the platform clock.
 */
#include "closing/payment/TfKifOssz_rep.h"

#include "closing/payment/PaymentReports.h"
#include "core/session/DataModule.h"
#include "platform/clock/Clock.h"
#include "platform/report_ui/ReportPreview.h"

TfKifOssz_rep::TfKifOssz_rep(const WindowContext& context, QWidget* parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("TfKifOssz_rep"));
}

void TfKifOssz_rep::PrintSummary(int listId)
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A nyomtatáshoz nincs adatkapcsolat."));
    platform::ReportRunOptions options;
    options.now = platform::Clock::now();
    // The preview is attached to the parent window because this holder stays hidden.
    platform::ReportPreview::showReport(payment::SummaryReport::build(dm.adoPeldany, listId, options),
                                        parentWidget());
}
