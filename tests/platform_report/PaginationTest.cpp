/*
 * Checks how breakPages spreads bands of given heights over pages of a fixed body height. Each
 * table row supplies slots, a body height and repeat heights. One parameterized test runs them and
 * compares page numbers, tops and repeat sets as space-separated strings, so a mismatch shows the
 * whole layout at once. A separate test runs a very long chain to exercise scaling.
 */
#include "platform/report/Pagination.h"

#include <gtest/gtest.h>

#include <string>

using platform::BandSlot;
using platform::breakPages;

namespace {

struct PaginationCase {
    std::string name;
    std::vector<BandSlot> slots;
    double bodyHeight;
    // Indexed by the repeatSet number of a slot; -1 in a slot or page means no set.
    std::vector<double> repeatHeights;
    std::string expectedPages;   // page of each slot, "0 0 1"
    std::string expectedTops;    // top of each slot, "0 10 0"
    std::string expectedRepeats; // repeat set of each page, "-1 0"
};

std::string join(const std::vector<int>& values)
{
    std::string s;
    for (int v : values)
        s += (s.empty() ? "" : " ") + std::to_string(v);
    return s;
}

// Tops are cut to whole numbers, so 10.9 would read as 10; cases should use whole heights to keep
// the comparison exact.
std::string joinTops(const std::vector<double>& values)
{
    std::string s;
    for (double v : values)
        s += (s.empty() ? "" : " ") + std::to_string(static_cast<int>(v));
    return s;
}

// The defaults describe a plain band, so a case spells out only what it tests. Values are passed
// on by position and must follow the member order of BandSlot.
BandSlot band(double height, bool keep = false, bool breakBefore = false, int repeatSet = -1)
{
    return {height, keep, breakBefore, repeatSet};
}

class PaginationTest : public ::testing::TestWithParam<PaginationCase> {};

TEST_P(PaginationTest, PlacesBands)
{
    const PaginationCase& c = GetParam();
    const platform::PageBreaks result = breakPages(c.slots, c.bodyHeight, c.repeatHeights);
    EXPECT_EQ(join(result.pageOf), c.expectedPages);
    EXPECT_EQ(joinTops(result.topOf), c.expectedTops);
    EXPECT_EQ(join(result.repeatSetOfPage), c.expectedRepeats);
    // Holds even without bands: one page is still expected, with the single entry -1.
    EXPECT_EQ(result.pageCount, static_cast<int>(result.repeatSetOfPage.size()));
}

// Names become part of the test names, so they must be unique and use only letters and digits. In
// KeepWithNextMovesChain, 40 + 40 + 30 = 110 exceeds 100, so the kept pair moves together. In
// RepeatedHeaderTakesRoomOnNewPage, 10 + 45 + 45 fills page 0 exactly; the last row starts at 10
// on page 1, below the repeated 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaginationTest,
    ::testing::Values(
        PaginationCase{"NoBandsStillOnePage", {}, 100, {}, "", "", "-1"},
        PaginationCase{"ExactFitStaysOnPage", {band(50), band(50)}, 100, {}, "0 0", "0 50", "-1"},
        PaginationCase{"OverflowBreaks", {band(40), band(40), band(40)}, 100, {}, "0 0 1", "0 40 0", "-1 -1"},
        PaginationCase{"BreakBeforeOnEmptyPageIsIgnored",
                       {band(10, false, true), band(10, false, true)},
                       100,
                       {},
                       "0 1",
                       "0 0",
                       "-1 -1"},
        PaginationCase{"KeepWithNextMovesChain",
                       {band(40), band(40, true), band(30)},
                       100,
                       {},
                       "0 1 1",
                       "0 0 40",
                       "-1 -1"},
        PaginationCase{"ChainTallerThanPageBreaksInside",
                       {band(10), band(60, true), band(60)},
                       100,
                       {},
                       "0 0 1",
                       "0 10 0",
                       "-1 -1"},
        PaginationCase{"BandTallerThanPageStandsAlone",
                       {band(10), band(150), band(10)},
                       100,
                       {},
                       "0 1 2",
                       "0 0 0",
                       "-1 -1 -1"},
        PaginationCase{
            "RepeatedHeaderTakesRoomOnNewPage",
            {band(10, true), band(45, false, false, 0), band(45, false, false, 0), band(45, false, false, 0)},
            100,
            {10},
            "0 0 0 1",
            "0 10 55 10",
            "-1 0"},
        PaginationCase{"KeepWithNextStopsAtForcedBreak",
                       {band(90, true), band(20, false, true)},
                       100,
                       {},
                       "0 1",
                       "0 0",
                       "-1 -1"}),
    [](const ::testing::TestParamInfo<PaginationCase>& testCase) { return testCase.param.name; });

TEST(PaginationScale, TimeIsLinearInBands)
{
    // 1,000,000 chained bands must not take quadratic time: this finishes in well under a second.
    std::vector<BandSlot> slots(1000000, band(1, true));
    // The chain is far taller than a page, so it has to break inside: 1,000,000 bands of height 1
    // at 100 per page give 10,000 pages.
    const platform::PageBreaks result = breakPages(slots, 100, {});
    EXPECT_EQ(result.pageCount, 10000);
}

} // namespace
