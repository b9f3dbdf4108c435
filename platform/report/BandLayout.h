#pragma once

#include "platform/report/ExpressionEvaluator.h"
#include "platform/report/LayoutModel.h"

#include <memory>
#include <vector>

namespace platform {
class FontMeasure;
class TextMeasurer;
} // namespace platform

namespace platform::layout {

// Turns a compiled band into positioned items for the rows being printed: evaluates the texts,
// breaks them into lines with the measures of their fonts and gives the band its height.
class BandLayout {
public:
    BandLayout(const BoundReport& bound, const ExpressionEvaluator& evaluator, const TextMeasurer& measurer);

    // Evaluates the items of a band (positions relative to its top-left corner); returns the
    // band's height, grown by wrapped texts.
    double evaluate(const CompiledBand& band, const RowContext& context,
                    std::vector<ReportItem>& items) const;

private:
    const BoundReport& bound_;
    const ExpressionEvaluator& evaluator_;
    std::vector<std::unique_ptr<FontMeasure>> measures_;
};

} // namespace platform::layout
