#pragma once

#include "platform/report/ReportDocument.h"

#include <QSize>

#include <memory>
#include <vector>

class QPainter;
class QPrinter;

namespace platform {

// Paints computed pages. The one painting code behind preview, printing, PDF and images.
class ReportPainter {
public:
    // Paints page `page` (0-based) with the page's top-left corner at the painter's origin, in the
    // real size of the page on the painter's device (its logical resolution). Paints no background.
    static void paintPage(const ReportDocument& document, int page, QPainter& painter);

    // Pixel size of a page at the given resolution.
    static QSize pixelSize(const ReportDocument& document, double dpi);
};

// Paints pages one after another with the Qt fonts of the run made once, not for every page. The
// fonts may grow between pages (a streamed run adds the sizes that shrinking made).
class ReportPagePainter {
public:
    ReportPagePainter();
    ~ReportPagePainter();

    // As ReportPainter::paintPage, for a page whose items index `fonts`.
    void paint(const ReportPage& page, const std::vector<ReportFont>& fonts, QPainter& painter);

    struct PaintFont;

private:
    std::vector<std::unique_ptr<PaintFont>> fonts_;
};

// Sends pages to a printer: the printer gets the report's page size and orientation, full page,
// and prints the page range chosen on it (all pages when none is chosen). False when the printer
// could not be started.
class ReportPrinting {
public:
    static void setUpPrinter(const ReportDocument& document, QPrinter& printer);
    static bool print(const ReportDocument& document, QPrinter& printer);
};

} // namespace platform
