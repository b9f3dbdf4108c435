/*
 * Builds the report of a work list for one of three letters and opens it in a preview. Another
 * letter is turned away first, so it ends quietly even without a data connection.
 */
#include "closing/payment/TfAlairolista_rep.h"

#include "closing/payment/PaymentReports.h"
#include "core/session/DataModule.h"
#include "platform/clock/Clock.h"
#include "platform/report_ui/ReportPreview.h"

TfAlairolista_rep::TfAlairolista_rep(const WindowContext& context, QWidget* parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("TfAlairolista_rep"));
}

void TfAlairolista_rep::PrintList(int listId, QChar letter)
{
    if (letter != u'A' && letter != u'C' && letter != u'S')
        return;
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A nyomtatáshoz nincs adatkapcsolat."));
    platform::ReportRunOptions options;
    options.now = platform::Clock::now();
    // build may return no document, and then no preview opens.
    if (std::optional<platform::ReportDocument> document =
            payment::SignatureListReport::build(dm.adoPeldany, listId, letter, options))
        platform::ReportPreview::showReport(std::move(*document), parentWidget());
}
