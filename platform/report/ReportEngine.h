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

// Lays a template out over its data in two passes: the first evaluates and measures every band
// and breaks the flow into pages, the second places the page bands and fills in page numbers and
// the total. Time and memory grow linearly with the rows.
class ReportEngine {
public:
    // Throws ReportError when the template names a dataset, field or variable that the data lacks.
    static ReportDocument run(const ReportTemplate& report, const ReportData& data,
                              const ReportRunOptions& options = {});
};

} // namespace platform
