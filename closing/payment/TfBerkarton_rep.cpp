/*
 * Builds the cards for a list id from the instance database, with the platform clock's time as the
 * run time, and opens them in a preview.
 */
#include "closing/payment/TfBerkarton_rep.h"

#include "closing/payment/PaymentReports.h"
#include "core/session/DataModule.h"
#include "platform/clock/Clock.h"
#include "platform/report_ui/ReportPreview.h"

TfBerkarton_rep::TfBerkarton_rep(const WindowContext& context, QWidget* parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("TfBerkarton_rep"));
}

void TfBerkarton_rep::PrintPayCard(int listId)
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A nyomtatáshoz nincs adatkapcsolat."));
    platform::ReportRunOptions options;
    options.now = platform::Clock::now();
    // The preview gets this holder's parent, as the holder itself never appears.
    platform::ReportPreview::showReport(payment::PayCardReport::build(dm.adoPeldany, listId, options),
                                        parentWidget());
}
