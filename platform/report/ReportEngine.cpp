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

using namespace layout;

bool readsAggregate(const ExprNode& node)
{
    if (node.bindKind == BindAggregate)
        return true;
    for (const ExprNode& arg : node.args) {
        if (readsAggregate(arg))
            return true;
    }
    return false;
}

bool readsAggregate(const BoundReport& bound, int band)
{
    if (band < 0)
        return false;
    for (const CompiledItem& item : bound.bands[static_cast<size_t>(band)].items) {
        if ((item.hasSizeExpression && readsAggregate(item.sizeExpression)) ||
            (item.hasStyleExpression && readsAggregate(item.styleExpression)))
            return true;
        for (const TextTemplate::Segment& segment : item.text.segments) {
            if (segment.hasExpression && readsAggregate(segment.expression))
                return true;
        }
    }
    return false;
}

// One layout run: the template bound to its data, the band evaluation and the page frame.
class LayoutRun {
public:
    LayoutRun(const ReportTemplate& report, const ReportData& data, const ReportRunOptions& options)
        : report_(report), bound_(ReportBinder::bind(
                               report, data, options.now.isValid() ? options.now : platform::Clock::now())),
          evaluator_(bound_), bands_(bound_, evaluator_, options.measurer ? *options.measurer : fontMeasurer_)
    {
        // The page bands take the height that the first rows' texts need, on every page.
        frame_.headerHeight = measuredHeight(bound_.pageHeader);
        frame_.columnHeaderHeight = measuredHeight(bound_.columnHeader);
        frame_.footerHeight = measuredHeight(bound_.pageFooter);
        const PageSetup& page = report.page;
        bodyHeight_ =
            std::max(1.0, page.sizeMm.height() - page.marginsMm.top() - page.marginsMm.bottom() -
                              frame_.headerHeight - frame_.columnHeaderHeight - frame_.footerHeight);
    }

    ReportDocument document()
    {
        // Pass 1: the body flow, evaluated and measured, broken into pages.
        BodyFlow flow(bound_, evaluator_, bands_);
        flow.run(bodyHeight_);
        const PageBreaks breaks = flow.paginate(bodyHeight_);

        // Pass 2: the pages.
        ReportDocument document;
        document.name = report_.name;
        document.page = report_.page;
        PagePlacer(bound_, bands_, flow, frame_).place(breaks, document);
        document.fonts = bands_.fonts();
        return document;
    }

    // Totals in the page bands show what the whole flow summed: only the pages of a finished flow
    // have them.
    bool pageBandsReadTotals() const
    {
        return readsAggregate(bound_, bound_.pageHeader) || readsAggregate(bound_, bound_.columnHeader) ||
               readsAggregate(bound_, bound_.pageFooter);
    }

    int stream(ReportPageSink& sink)
    {
        // Counting pass: the heights and flags of the bands give the page breaks.
        PageBreaks breaks;
        {
            BodyFlow count(bound_, evaluator_, bands_);
            count.measureOnly();
            count.run(bodyHeight_);
            breaks = count.paginate(bodyHeight_);
        }
        for (Aggregate& aggregate : bound_.aggregates)
            aggregate.sum.reset();

        // The flow again, with its items; a page goes out when the flow reaches the next one.
        BodyFlow flow(bound_, evaluator_, bands_);
        PagePlacer placer(bound_, bands_, flow, frame_);
        int sent = 0;
        auto send = [&] {
            ReportPage page;
            placer.placeNext(breaks, page);
            sink.page(page, bands_.fonts());
            ++sent;
        };
        flow.onBand([&](size_t band) {
            const int page = band < breaks.pageOf.size() ? breaks.pageOf[band] : breaks.pageCount - 1;
            if (sent < page) {
                while (sent < page)
                    send();
                flow.releaseBefore(band);
            }
        });
        flow.run(bodyHeight_);
        while (sent < breaks.pageCount)
            send();
        return sent;
    }

private:
    // The height a page band needs for the first rows: its texts may grow it, never shrink it.
    double measuredHeight(int band)
    {
        if (band < 0)
            return 0;
        static const RowContext firstRows;
        std::vector<ReportItem> items;
        return bands_.evaluate(bound_.bands[static_cast<size_t>(band)], firstRows, items, 0);
    }

    const ReportTemplate& report_;
    const FontTextMeasurer fontMeasurer_;
    BoundReport bound_;
    const ExpressionEvaluator evaluator_;
    BandLayout bands_;
    PageFrame frame_;
    double bodyHeight_ = 1;
};

} // namespace

ReportDocument ReportEngine::run(const ReportTemplate& report, const ReportData& data,
                                 const ReportRunOptions& options)
{
    return LayoutRun(report, data, options).document();
}

int ReportEngine::stream(const ReportTemplate& report, const ReportData& data, ReportPageSink& sink,
                         const ReportRunOptions& options)
{
    LayoutRun run(report, data, options);
    if (!run.pageBandsReadTotals())
        return run.stream(sink);
    const ReportDocument document = run.document();
    for (const ReportPage& page : document.pages)
        sink.page(page, document.fonts);
    return document.pageCount();
}

} // namespace platform
