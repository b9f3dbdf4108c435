/*
 * Picks one layout from a loaded layout book by its code and runs the report engine over the
 * caller's data. The book is filled at construction and build is const, so one object can serve
 * run after run.
 */
#include "core/listreport/ListReport.h"

#include "platform/clock/Clock.h"
#include "reports/ReportTemplates.h"

#include <utility>

ListReport::ListReport(const QString& printerName, const QString& required)
    : ListReport(platform::LayoutBook::load(ReportTemplatePath(printerName)), required)
{
}

ListReport::ListReport(platform::LayoutBook layouts, const QString& required)
    : layouts_(std::move(layouts)), required_(required)
{
}

std::optional<platform::ReportDocument> ListReport::build(const QString& code,
                                                          const platform::ReportData& data,
                                                          const platform::ReportRunOptions& options) const
{
    if (!required_.isEmpty()) {
        const platform::ReportDataSet* rows = data.dataSet(required_);
        // A data set that the caller did not supply counts the same as one without rows.
        if (!rows || rows->rowCount() == 0)
            return std::nullopt;
    }
    const std::optional<platform::ReportTemplate> layout = layouts_.layout(code);
    if (!layout)
        return std::nullopt;
    // The options are const, so a missing time is filled in on a copy.
    platform::ReportRunOptions run = options;
    if (!run.now.isValid())
        run.now = platform::Clock::now();
    return platform::ReportEngine::run(*layout, data, run);
}
