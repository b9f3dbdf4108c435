#pragma once

#include "platform/report/BandLayout.h"
#include "platform/report/BodyFlow.h"
#include "platform/report/LayoutModel.h"
#include "platform/report/Pagination.h"

namespace platform::layout {

// The heights of the page bands as measured for the first page, which every page keeps.
struct PageFrame {
    double headerHeight = 0;
    double columnHeaderHeight = 0;
    double footerHeight = 0;
};

// Pass 2 of a layout run: builds the pages. Each page gets its page header and column header,
// the headers repeated on it, its bands of the body flow and its page footer; the page bands are
// evaluated for the rows of the page's first (header) or last (footer) band with the page number
// and total filled in, and cut to the height of the frame.
class PagePlacer {
public:
    PagePlacer(const BoundReport& bound, BandLayout& bands, BodyFlow& flow, const PageFrame& frame);

    // Places the flow's bands on the pages of the breaks; the flow hands its items over.
    void place(const PageBreaks& breaks, ReportDocument& document);
    // Builds the next page of the breaks (pages in order, from the first): the flow must hold its
    // bands already.
    void placeNext(const PageBreaks& breaks, ReportPage& page);

private:
    void addBand(ReportPage& page, int bandIndex, std::vector<ReportItem> items, double top, double height,
                 bool repeated, const BandLayout::PageTexts& texts) const;
    void addFixedBand(ReportPage& page, int bandIndex, double top, double height, int snapshotIndex,
                      const BandLayout::PageTexts& texts);

    const BoundReport& bound_;
    BandLayout& bands_;
    BodyFlow& flow_;
    PageFrame frame_;
    int nextPage_ = 0;
    size_t nextBand_ = 0;
};

} // namespace platform::layout
