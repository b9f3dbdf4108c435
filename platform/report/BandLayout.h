#pragma once

#include "platform/report/ExpressionEvaluator.h"
#include "platform/report/LayoutModel.h"

#include <QSet>

#include <memory>
#include <vector>

namespace platform {
class FontMeasure;
class TextMeasurer;
} // namespace platform

namespace platform::layout {

// Turns a compiled band into positioned items for the rows being printed: evaluates the texts,
// breaks them into lines with the measures of their fonts and fits them to their boxes. A text
// taller than its box makes the box taller and moves the items below it (those it overlaps
// horizontally) down, and the band grows with them, as far as the band's limit allows; beyond the
// limit every text is cut to its own box. A line wider than its box is cut with "…" (or, where
// the template allows it, first set in a smaller size). Equal short texts share one string.
class BandLayout {
public:
    BandLayout(const BoundReport& bound, const ExpressionEvaluator& evaluator, const TextMeasurer& measurer);
    ~BandLayout();

    struct PageTexts {
        QString page;
        QString total;
    };

    // Evaluates the items of a band (positions relative to its top-left corner); returns the
    // band's height. limit: the most the band may grow to (0: no limit). With page texts, the page
    // number and the total are filled in before the texts are fitted.
    double evaluate(const CompiledBand& band, const RowContext& context, std::vector<ReportItem>& items,
                    double limit, const PageTexts* pageTexts = nullptr);

    // Fits a one-line text again to its box after its page number was filled in.
    void refit(ReportItem& item) const;

    // The fonts of the run: those of the template and those that sizeFrom, styleFrom and shrinking
    // made.
    const std::vector<ReportFont>& fonts() const { return fonts_; }

private:
    int fontFor(const ReportFont& font);
    int rowFont(const CompiledItem& compiled, const RowContext& context);
    double layOutText(const CompiledItem& compiled, ReportItem& item);
    void cutToBox(ReportItem& item, const TemplateItem& source) const;
    QString shared(QString text);

    const BoundReport& bound_;
    const ExpressionEvaluator& evaluator_;
    const TextMeasurer& measurer_;
    std::vector<ReportFont> fonts_;
    std::vector<std::unique_ptr<FontMeasure>> measures_;
    QSet<QString> texts_;
    std::vector<double> grow_;
    std::vector<double> shift_;
    std::vector<int> order_;
};

} // namespace platform::layout
