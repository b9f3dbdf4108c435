/*
 * Assigns bands to pages in one greedy forward pass. A running page number and height are shared
 * by the helpers: one opens a page below its repeated headers, another puts a band at the current
 * height and advances it.
 */
#include "platform/report/Pagination.h"

#include <cstddef>

namespace platform {

PageBreaks breakPages(const std::vector<BandSlot>& slots, double bodyHeight,
                      const std::vector<double>& repeatSetHeights)
{
    // Absorbs rounding in summed heights, so a page that is exactly full does not overflow.
    constexpr double Tolerance = 1e-6;
    const std::size_t n = slots.size();
    PageBreaks result;
    result.pageOf.assign(n, 0);
    result.topOf.assign(n, 0.0);
    result.repeatSetOfPage.push_back(-1);

    int page = 0;
    double y = 0;
    bool pageHasBody = false;
    auto repeatHeight = [&](std::size_t i) {
        const int set = slots[i].repeatSet;
        return set >= 0 && static_cast<std::size_t>(set) < repeatSetHeights.size() ? repeatSetHeights[set]
                                                                                   : 0.0;
    };
    auto newPage = [&](std::size_t startingWith) {
        ++page;
        result.repeatSetOfPage.push_back(slots[startingWith].repeatSet);
        y = repeatHeight(startingWith);
        pageHasBody = false;
    };
    auto place = [&](std::size_t i) {
        result.pageOf[i] = page;
        result.topOf[i] = y;
        y += slots[i].height;
        pageHasBody = true;
    };

    std::size_t i = 0;
    while (i < n) {
        if (slots[i].breakBefore && pageHasBody)
            newPage(i);
        // The chain i..last of bands that keep with the next one.
        std::size_t last = i;
        double chainHeight = slots[i].height;
        while (slots[last].keepWithNext && last + 1 < n && !slots[last + 1].breakBefore) {
            ++last;
            chainHeight += slots[last].height;
        }
        // With a body of 100, y at 70 and a chain of 30 and 20, the sum 120 overflows but 50 fits
        // a fresh page, so the chain moves. A chain of 120 stays and is split below.
        if (pageHasBody && y + chainHeight > bodyHeight + Tolerance &&
            repeatHeight(i) + chainHeight <= bodyHeight + Tolerance) {
            newPage(i);
        }
        for (std::size_t k = i; k <= last; ++k) {
            // The pageHasBody test lets an oversized band stay on a fresh page instead of leaving
            // that page empty.
            if (pageHasBody && y + slots[k].height > bodyHeight + Tolerance)
                newPage(k);
            place(k);
        }
        i = last + 1;
    }
    result.pageCount = page + 1;
    return result;
}

} // namespace platform
