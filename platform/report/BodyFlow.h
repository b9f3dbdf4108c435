#pragma once

#include "platform/report/BandLayout.h"
#include "platform/report/LayoutModel.h"
#include "platform/report/Pagination.h"

#include <vector>

namespace platform::layout {

// Pass 1 of a layout run: runs the data sections in order (groups, details, aggregates) and
// evaluates and measures every band of the body flow, remembering for each band the rows it was
// printed for (snapshots, which the page header and footer of its page read) and the headers that
// repeat on a page it starts; then breaks the flow into pages.
class BodyFlow {
public:
    BodyFlow(BoundReport& bound, const ExpressionEvaluator& evaluator, BandLayout& bands);

    // Runs the sections; no band grows taller than the body height.
    void run(double bodyHeight);
    // Pages of the given body height.
    PageBreaks paginate(double bodyHeight) const;

    std::vector<BandInstance>& instances() { return instances_; }
    const std::vector<std::vector<int>>& repeatSets() const { return repeatSets_; }
    const std::vector<RowContext>& snapshots() const { return snapshots_; }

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
    std::vector<RowContext> snapshots_;
    bool snapshotDirty_ = true;
    std::vector<int> repeatStack_;
    std::vector<std::vector<int>> repeatSets_;
    bool repeatSetDirty_ = true;
    bool pendingBreak_ = false;
    std::vector<BandInstance> instances_;
};

} // namespace platform::layout
