#include "platform/report/BandLayout.h"

#include "platform/report/TextMeasurer.h"

#include <algorithm>

namespace platform::layout {

namespace {

bool isNumeric(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

BandLayout::BandLayout(const BoundReport& bound, const ExpressionEvaluator& evaluator,
                       const TextMeasurer& measurer)
    : bound_(bound), evaluator_(evaluator)
{
    for (const ReportFont& font : bound.fonts)
        measures_.push_back(measurer.measure(font));
}

double BandLayout::evaluate(const CompiledBand& band, const RowContext& context,
                            std::vector<ReportItem>& items) const
{
    double height = band.source->height;
    items.reserve(band.items.size());
    for (const CompiledItem& compiled : band.items) {
        const TemplateItem& source = *compiled.source;
        ReportItem item;
        item.rect = QRectF(source.x, source.y, source.width, source.height);
        item.lineWidth = source.lineWidth;
        if (source.kind == TemplateItem::Kind::Line) {
            item.kind = ReportItemKind::Line;
        } else if (source.kind == TemplateItem::Kind::Rect) {
            item.kind = ReportItemKind::Rect;
        } else {
            item.font = compiled.font;
            item.alignment = source.alignment;
            item.frameSides = source.frameSides;
            const std::vector<TextTemplate::Segment>& segments = compiled.text.segments;
            if (segments.size() == 1 && segments.front().hasExpression) {
                const QVariant value = evaluator_.evaluate(segments.front().expression, context);
                if (isNumeric(value))
                    item.value = value;
                item.text = ReportFormat::plain(value);
            } else {
                for (const TextTemplate::Segment& segment : segments)
                    item.text += segment.hasExpression ? evaluator_.text(segment.expression, context)
                                                       : segment.literal;
            }
            const FontMeasure& measure = *measures_[compiled.font];
            if (source.wrap && !compiled.pageDependent) {
                item.lines = wrapText(item.text, source.width, measure);
            } else {
                item.lines = item.text.split(u'\n');
            }
            if (item.lines.size() > 1) {
                const double needed = static_cast<double>(item.lines.size()) * measure.lineHeight();
                if (needed > item.rect.height()) {
                    item.rect.setHeight(needed);
                    height = std::max(height, source.y + needed);
                }
            }
        }
        items.push_back(std::move(item));
    }
    return height;
}

} // namespace platform::layout
