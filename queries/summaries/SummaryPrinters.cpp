/*
 * Turns the rows stored under a list id into a report document and opens its preview. Each print
 * method takes the data connection from its window context, lets the matching report class read
 * the work list, and passes the result to one shared helper. That helper shows the document, or
 * returns nullptr when the report class gave none.
 */
#include "queries/summaries/SummaryPrinters.h"

#include "core/session/DataModule.h"
#include "platform/clock/Clock.h"
#include "platform/report_ui/ReportPreview.h"
#include "queries/summaries/SummaryReports.h"

#include <optional>

namespace {

const QString noConnection = QStringLiteral("A lista nem nyomtatható: nincs adatkapcsolat.");

// Sets the time from the platform clock and leaves the other run options at their defaults.
platform::ReportRunOptions now()
{
    platform::ReportRunOptions options;
    options.now = platform::Clock::now();
    return options;
}

// The optional parameter also takes the monthly summary's plain document, which converts
// implicitly, so that report does not reach the nullptr branch.
platform::ReportPreview* preview(std::optional<platform::ReportDocument> document)
{
    return document ? platform::ReportPreview::showReport(std::move(*document)) : nullptr;
}

} // namespace

TfOsszesito_rep::TfOsszesito_rep(const WindowContext& context, QWidget* parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("TfOsszesito_rep"));
}

platform::ReportPreview* TfOsszesito_rep::PrintSummary(int listId)
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    return preview(queries::MonthlySummaryReport::build(dm.adoPeldany, listId, now()));
}

TfStatisztika_havi_rep::TfStatisztika_havi_rep(const WindowContext& context, QWidget* parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("TfStatisztika_havi_rep"));
}

platform::ReportPreview* TfStatisztika_havi_rep::PrintStatistics(int listId, QChar layout)
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    return preview(queries::MonthlyStatisticsReport::build(dm.adoPeldany, listId, layout, now()));
}

TfLista_bertabla_dyx::TfLista_bertabla_dyx(const WindowContext& context, QWidget* parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("TfLista_bertabla_dyx"));
}

platform::ReportPreview* TfLista_bertabla_dyx::PrintWageTable(int listId, const QString& kind)
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    return preview(queries::WageTableReport::build(dm.adoPeldany, listId, kind, now()));
}
