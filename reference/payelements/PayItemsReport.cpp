/*
 * Runs the default layout of a template that is loaded on first use and then kept, against report
 * data that stays empty.
 */
#include "reference/payelements/PayItemsReport.h"

#include "reports/ReportTemplates.h"

const platform::LayoutBook& PayItemsReport::layouts()
{
    static const platform::LayoutBook book =
        platform::LayoutBook::load(ReportTemplatePath(QStringLiteral("Txjogcim")));
    return book;
}

platform::ReportDocument PayItemsReport::build(const platform::ReportRunOptions& options)
{
    return platform::ReportEngine::run(*layouts().defaultLayout(), platform::ReportData{}, options);
}
