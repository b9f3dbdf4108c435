#pragma once

#include <vector>

namespace platform {

// One band of the body flow as the page breaking sees it.
struct BandSlot {
    double height = 0;
    bool keepWithNext = false; // must share a page with the band after it
    bool breakBefore = false;  // starts a new page unless its page is still empty
    int repeatSet = -1;        // headers repeated at the top of a page that starts with this band
};

// Where the bands go: the page and the top (from the top of the body area) of each band,
// and per page the set of repeated headers printed at its top (-1: none).
struct PageBreaks {
    std::vector<int> pageOf;
    std::vector<double> topOf;
    std::vector<int> repeatSetOfPage;
    int pageCount = 1;
};

// Breaks the body flow into pages of the given body height. repeatSetHeights gives the height of
// each repeat set. A chain of bands bound by keepWithNext moves to a new page together when it
// does not fit but would fit a fresh page; a band taller than a page stands alone on its page.
// There is always at least one page. Runs in time linear in the number of bands.
PageBreaks breakPages(const std::vector<BandSlot>& slots, double bodyHeight,
                      const std::vector<double>& repeatSetHeights);

} // namespace platform
