#include "platform/report/ReportEngine.h"

#include "platform/clock/Clock.h"

#include "platform/report/BandLayout.h"
#include "platform/report/BodyFlow.h"
#include "platform/report/ExpressionEvaluator.h"
#include "platform/report/PagePlacer.h"
#include "platform/report/ReportBinder.h"
#include "platform/report/TextMeasurer.h"

namespace platform {

ReportDocument ReportEngine::run(const ReportTemplate& report, const ReportData& data,
                                 const ReportRunOptions& options)
{
    using namespace layout;
    const QDateTime now = options.now.isValid() ? options.now : platform::Clock::now();
    const FontTextMeasurer fontMeasurer;
    const TextMeasurer& measurer = options.measurer ? *options.measurer : fontMeasurer;

    BoundReport bound = ReportBinder::bind(report, data, now);
    const ExpressionEvaluator evaluator(bound);
    const BandLayout bands(bound, evaluator, measurer);

    // Pass 1: the body flow, evaluated and measured, broken into pages.
    BodyFlow flow(bound, evaluator, bands);
    flow.run();
    const PageSetup& page = report.page;
    const double bodyHeight = page.sizeMm.height() - page.marginsMm.top() - page.marginsMm.bottom() -
                              bound.templateHeight(bound.pageHeader) -
                              bound.templateHeight(bound.pageFooter) -
                              bound.templateHeight(bound.columnHeader);
    const PageBreaks breaks = flow.paginate(bodyHeight);

    // Pass 2: the pages.
    ReportDocument document;
    document.name = report.name;
    document.page = report.page;
    PagePlacer(bound, bands, flow).place(breaks, document);
    document.fonts = bound.fonts;
    return document;
}

} // namespace platform
