#pragma once

#include "platform/report/BandLayout.h"
#include "platform/report/LayoutModel.h"
#include "platform/report/Pagination.h"

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace platform::layout {

// Pass 1 of a layout run: runs the data sections in order (groups, details, aggregates) and
// evaluates and measures every band of the body flow, remembering for each band the rows it was
// printed for (snapshots, which the page header and footer of its page read) and the headers that
// repeat on a page it starts; then breaks the flow into pages.
class BodyFlow {
public:
    BodyFlow(BoundReport& bound, const ExpressionEvaluator& evaluator, BandLayout& bands);

    // Keeps only what breaking the pages needs (each band's height and flags), not the bands'
    // items nor the rows they were printed for: a run that only breaks the pages.
    void measureOnly() { keepItems_ = false; }
    // Called before each band of the flow is evaluated, with the index it will get.
    void onBand(std::function<void(size_t)> before) { beforeBand_ = std::move(before); }

    // Runs the sections; no band grows taller than the body height.
    void run(double bodyHeight);
    // Pages of the given body height.
    PageBreaks paginate(double bodyHeight) const;

    // The bands of the flow by index, the repeat sets and the rows that bands were printed for.
    BandInstance& band(size_t index);
    size_t bandCount() const { return keepItems_ ? instanceBase_ + instances_.size() : slots_.size(); }
    const std::vector<int>& repeatSet(int set) const
    {
        return repeatSets_[static_cast<size_t>(set - repeatSetBase_)];
    }
    const RowContext& snapshotAt(int index) const
    {
        return snapshots_[static_cast<size_t>(index - snapshotBase_)];
    }

    // Forgets what only the pages before band `first` needed, once they are placed: their bands
    // (a header still repeated stays), the rows they were printed for and the older repeat sets.
    void releaseBefore(size_t first);

private:
    int snapshot();
    int currentRepeatSet();
    int emitBand(int bandIndex, const RowContext& context);
    void pushRepeat(int instance);
    void popRepeatsTo(size_t size);
    const std::vector<int>* rowsOf(CompiledSection& section, int masterRow, std::vector<int>& all);
    void setRow(int level, int dataSet, int row, int line);
    void feed(const CompiledSection& section, int row);
    void reset(const std::vector<int>& ids);
    void runSection(int id, int masterRow);

    BoundReport& bound_;
    const ExpressionEvaluator& evaluator_;
    BandLayout& bands_;
    double bodyHeight_ = 0;

    RowContext context_;
    std::deque<RowContext> snapshots_;
    int snapshotBase_ = 0;
    bool snapshotDirty_ = true;
    std::vector<int> repeatStack_;
    std::deque<std::vector<int>> repeatSets_;
    int repeatSetBase_ = 0;
    bool repeatSetDirty_ = true;
    bool pendingBreak_ = false;
    std::deque<BandInstance> instances_;
    size_t instanceBase_ = 0;
    std::map<size_t, BandInstance> heldRepeats_; // released bands that are still repeated
    bool keepItems_ = true;
    std::vector<BandSlot> slots_; // the bands of a run that only breaks the pages
    std::vector<ReportItem> scratch_;
    std::function<void(size_t)> beforeBand_;
};

} // namespace platform::layout
