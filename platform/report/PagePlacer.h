#pragma once

#include "platform/report/BandLayout.h"
#include "platform/report/BodyFlow.h"
#include "platform/report/LayoutModel.h"
#include "platform/report/Pagination.h"

namespace platform::layout {

// Pass 2 of a layout run: builds the pages. Each page gets its page header and column header,
// the headers repeated on it, its bands of the body flow and its page footer; the page bands are
// evaluated for the rows of the page's first (header) or last (footer) band, and the page number
// and total are filled in.
class PagePlacer {
public:
    PagePlacer(const BoundReport& bound, const BandLayout& bands, BodyFlow& flow);

    // Places the flow's bands on the pages of the breaks; the flow hands its items over.
    void place(const PageBreaks& breaks, ReportDocument& document);

private:
    void addBand(ReportPage& page, int bandIndex, std::vector<ReportItem> items, double top, double height,
                 bool repeated, const QString& pageText, const QString& totalText) const;
    void addFixedBand(ReportPage& page, int bandIndex, double top, int snapshotIndex, const QString& pageText,
                      const QString& totalText) const;

    const BoundReport& bound_;
    const BandLayout& bands_;
    BodyFlow& flow_;
};

} // namespace platform::layout
