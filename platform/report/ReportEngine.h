#pragma once

#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportTemplate.h"

#include <QDateTime>

namespace platform {

class TextMeasurer;

struct ReportRunOptions {
    // The moment that Date, Time and Now show; the current time when not set.
    QDateTime now;
    // Text measurement; the real fonts (FontTextMeasurer) when not set.
    const TextMeasurer* measurer = nullptr;
};

// Takes the pages of a streamed run, one by one in order. The page is valid only during the call;
// its items index `fonts`, the fonts of the run so far.
class ReportPageSink {
public:
    virtual ~ReportPageSink() = default;
    virtual void page(const ReportPage& page, const std::vector<ReportFont>& fonts) = 0;
};

// Lays a template out over its data in two passes: the first evaluates and measures every band
// and breaks the flow into pages, the second places the page bands and fills in page numbers and
// the total. Time and memory grow linearly with the rows.
class ReportEngine {
public:
    // Throws ReportError when the template names a dataset, field or variable that the data lacks.
    static ReportDocument run(const ReportTemplate& report, const ReportData& data,
                              const ReportRunOptions& options = {});

    // The pages of run(), handed to the sink as each is complete instead of kept: a counting pass
    // measures the bands and breaks the pages (for the total), the second pass lays the bands out
    // again and sends each page when the flow has moved past it. Memory stays at a page's items and
    // a few numbers per band, whatever the number of pages; the time is that of run() plus a second
    // evaluation of the body. Where the page bands show totals (which run() evaluates only after the
    // whole flow) the pages are computed as run() does and then sent. Returns the page count.
    static int stream(const ReportTemplate& report, const ReportData& data, ReportPageSink& sink,
                      const ReportRunOptions& options = {});
};

} // namespace platform
