#include "platform/report/ReportEngine.h"

#include "platform/clock/Clock.h"

#include "platform/report/BandLayout.h"
#include "platform/report/BodyFlow.h"
#include "platform/report/ExpressionEvaluator.h"
#include "platform/report/PagePlacer.h"
#include "platform/report/ReportBinder.h"
#include "platform/report/TextMeasurer.h"

namespace platform {

namespace {

// The height a page band needs for the first rows: its texts may grow it, never shrink it.
double measuredHeight(const layout::BoundReport& bound, layout::BandLayout& bands, int band)
{
    if (band < 0)
        return 0;
    static const layout::RowContext firstRows;
    std::vector<ReportItem> items;
    return bands.evaluate(bound.bands[static_cast<size_t>(band)], firstRows, items, 0);
}

} // namespace

ReportDocument ReportEngine::run(const ReportTemplate& report, const ReportData& data,
                                 const ReportRunOptions& options)
{
    using namespace layout;
    const QDateTime now = options.now.isValid() ? options.now : platform::Clock::now();
    const FontTextMeasurer fontMeasurer;
    const TextMeasurer& measurer = options.measurer ? *options.measurer : fontMeasurer;

    BoundReport bound = ReportBinder::bind(report, data, now);
    const ExpressionEvaluator evaluator(bound);
    BandLayout bands(bound, evaluator, measurer);

    // The page bands take the height that the first rows' texts need, on every page.
    PageFrame frame;
    frame.headerHeight = measuredHeight(bound, bands, bound.pageHeader);
    frame.columnHeaderHeight = measuredHeight(bound, bands, bound.columnHeader);
    frame.footerHeight = measuredHeight(bound, bands, bound.pageFooter);
    const PageSetup& page = report.page;
    const double bodyHeight =
        std::max(1.0, page.sizeMm.height() - page.marginsMm.top() - page.marginsMm.bottom() -
                          frame.headerHeight - frame.columnHeaderHeight - frame.footerHeight);

    // Pass 1: the body flow, evaluated and measured, broken into pages.
    BodyFlow flow(bound, evaluator, bands);
    flow.run(bodyHeight);
    const PageBreaks breaks = flow.paginate(bodyHeight);

    // Pass 2: the pages.
    ReportDocument document;
    document.name = report.name;
    document.page = report.page;
    PagePlacer(bound, bands, flow, frame).place(breaks, document);
    document.fonts = bands.fonts();
    return document;
}

} // namespace platform
