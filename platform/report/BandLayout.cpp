/*
 * Evaluates the items of one band for a row, picks the font of each text, breaks the text into
 * lines and settles where every item ends up. Fonts and their measures sit in two parallel lists
 * that share one index, and that index is what an item stores as its font. Evaluation runs in two
 * steps: each text is first laid out in its template box and its extra height noted, then the
 * items below are moved down by the growth above them. If the result exceeds the limit, the growth
 * is dropped for the whole band and the texts are cut instead.
 */
#include "platform/report/BandLayout.h"

#include "platform/report/TextMeasurer.h"

#include <algorithm>
#include <cmath>

namespace platform::layout {

namespace {

// Absorbs floating-point rounding, so that a text exactly as wide or as high as its box still
// counts as fitting.
constexpr double Tolerance = 1e-6;
// Texts up to this length are shared between items (codes, amounts, dates repeat a lot).
constexpr qsizetype SharedTextLength = 24;
// Beyond this many distinct texts the values hardly repeat: no more are remembered.
constexpr qsizetype SharedTextLimit = 20000;

// The height may be negative in a template: with y 10 and height -4 the top is 6 and the bottom is
// 10.
double topOf(const TemplateItem& item)
{
    return std::min(item.y, item.y + item.height);
}

double bottomOf(const TemplateItem& item)
{
    return std::max(item.y, item.y + item.height);
}

// Compares the shared horizontal stretch with the tolerance, so boxes that only touch at an edge
// do not overlap: 0 to 50 and 50 to 80 give a stretch of 0.
bool overlapsHorizontally(const TemplateItem& a, const TemplateItem& b)
{
    const double left = std::max(std::min(a.x, a.x + a.width), std::min(b.x, b.x + b.width));
    const double right = std::min(std::max(a.x, a.x + a.width), std::max(b.x, b.x + b.width));
    return right - left > Tolerance;
}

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

// The markers are single characters that the evaluator puts in place of the numbers, so a plain
// replace is enough.
void fillPageTexts(QString& text, const BandLayout::PageTexts& texts)
{
    text.replace(QChar(PageMarker), texts.page);
    text.replace(QChar(TotalMarker), texts.total);
}

// Lines are stored only when they differ from the text itself; an empty wrappedLines stands for
// one line equal to the text.
void setLines(ReportItem& item, QStringList lines)
{
    if (lines.size() == 1 && lines.front() == item.text)
        item.wrappedLines.clear();
    else
        item.wrappedLines = std::move(lines);
}

} // namespace

BandLayout::BandLayout(const BoundReport& bound, const ExpressionEvaluator& evaluator,
                       const TextMeasurer& measurer)
    : bound_(bound), evaluator_(evaluator), measurer_(measurer), fonts_(bound.fonts)
{
    // Each font gets its measure at the same index; fontFor keeps the two lists in step
    // afterwards.
    for (const ReportFont& font : fonts_)
        measures_.push_back(measurer.measure(font));
}

BandLayout::~BandLayout() = default;

// Finds an equal font or appends it. Fonts are never removed or reordered, so an index already
// stored in an item stays valid for the whole run.
int BandLayout::fontFor(const ReportFont& font)
{
    for (size_t i = 0; i < fonts_.size(); ++i) {
        if (fonts_[i] == font)
            return static_cast<int>(i);
    }
    fonts_.push_back(font);
    measures_.push_back(measurer_.measure(font));
    return static_cast<int>(fonts_.size()) - 1;
}

// Starts from the template's font and applies the row's size and style on top. A value that is not
// a number, or a size of zero or less, leaves that part of the template's font unchanged.
int BandLayout::rowFont(const CompiledItem& compiled, const RowContext& context)
{
    if (!compiled.hasSizeExpression && !compiled.hasStyleExpression)
        return compiled.font;
    ReportFont font = fonts_[static_cast<size_t>(compiled.font)];
    if (compiled.hasSizeExpression) {
        bool ok = false;
        // A decimal comma is accepted: "9,5" becomes 9.5. Sizes are then held between 4 and 72
        // points.
        const double size =
            evaluator_.text(compiled.sizeExpression, context).trimmed().replace(u',', u'.').toDouble(&ok);
        if (ok && size > 0)
            font.pointSize = std::clamp(size, 4.0, 72.0);
    }
    if (compiled.hasStyleExpression) {
        bool ok = false;
        // The style is a sum of bits, 1 for bold, 2 for italic and 4 for underline: 5 gives bold
        // and underlined. A valid number replaces all three flags, so 0 clears those of the
        // template.
        const int bits = evaluator_.text(compiled.styleExpression, context).trimmed().toInt(&ok);
        if (ok) {
            font.bold = bits & 1;
            font.italic = bits & 2;
            font.underline = bits & 4;
        }
    }
    return fontFor(font);
}

QString BandLayout::shared(QString text)
{
    // A text shared already (a value of the data, a literal of the template) is kept as it is; a
    // text made here is replaced by an equal one made before.
    if (text.size() > SharedTextLength || !text.isDetached())
        return text;
    const auto it = texts_.constFind(text);
    if (it != texts_.constEnd())
        return *it;
    // Once the set is full, texts already in it are still found and reused; new ones are just not
    // added.
    if (texts_.size() < SharedTextLimit)
        texts_.insert(text);
    return text;
}

// Breaks the item's text into the lines of its box; returns the height they need.
double BandLayout::layOutText(const CompiledItem& compiled, ReportItem& item)
{
    const TemplateItem& source = *compiled.source;
    const double width = item.rect.width();
    const FontMeasure* measure = measures_[static_cast<size_t>(item.font)].get();
    const QString& text = item.text;
    if (!text.contains(u'\n') && measure->width(text) <= width + Tolerance)
        return measure->lineHeight(); // one line that fits: nothing to keep besides the text

    QStringList lines;
    // A page-dependent text is split only at its own line breaks, even where the template asks for
    // wrapping, because its real number may come later and refit handles only one line.
    if (source.wrap && !compiled.pageDependent) {
        lines = wrapText(text, width, *measure);
    } else {
        lines = text.split(u'\n');
        if (source.shrink) {
            double widest = 0;
            for (const QString& line : lines)
                widest = std::max(widest, measure->width(line));
            if (widest > width + Tolerance) {
                // A copy, because fontFor may append to fonts_ and move its elements.
                ReportFont font = fonts_[static_cast<size_t>(item.font)];
                const double smallest = font.pointSize / 2;
                // Scales by the widest line and rounds down to half a point, so that rounding
                // never makes the text larger: 10 points with a width of 75 and a widest line of
                // 90 give 8.33, hence 8. The size does not go below half of the original.
                font.pointSize = std::max(smallest, std::floor(font.pointSize * width / widest * 2) / 2);
                item.font = fontFor(font);
                measure = measures_[static_cast<size_t>(item.font)].get();
            }
        }
        // Still needed after shrinking, since the lower bound on the size can leave a line too
        // wide.
        for (QString& line : lines)
            line = elideLine(line, width, *measure);
    }
    const double needed = static_cast<double>(lines.size()) * measure->lineHeight();
    setLines(item, std::move(lines));
    return needed;
}

// Puts the item back into its template box, undoing any move or growth, and keeps the whole lines
// that fit: a height of 30 with lines of 12 keeps two. At least one line stays, even in a box
// lower than a line.
void BandLayout::cutToBox(ReportItem& item, const TemplateItem& source) const
{
    item.rect = QRectF(source.x, source.y, source.width, source.height);
    const FontMeasure& measure = *measures_[static_cast<size_t>(item.font)];
    const int fitting =
        std::max(1, static_cast<int>(std::floor(source.height / measure.lineHeight() + Tolerance)));
    QStringList lines = item.lines();
    if (lines.size() <= fitting)
        return;
    lines.resize(fitting);
    lines.back() = elideLine(lines.back(), source.width, measure, true);
    setLines(item, std::move(lines));
}

// Changes only the stored line, not the text, and leaves the height alone, so the band's layout
// stays as it was.
void BandLayout::refit(ReportItem& item) const
{
    if (item.kind != ReportItemKind::Text || item.lineCount() != 1)
        return;
    const QString line = item.lines().front();
    const QString fitted = elideLine(line, item.rect.width(), *measures_[static_cast<size_t>(item.font)]);
    if (fitted != line)
        item.wrappedLines = QStringList{fitted};
}

double BandLayout::evaluate(const CompiledBand& band, const RowContext& context,
                            std::vector<ReportItem>& items, double limit, const PageTexts* pageTexts)
{
    const double templateHeight = band.source->height;
    // New items go after those already in the list, so the later loops reach item k of this band
    // at first + k.
    const size_t first = items.size();
    const size_t count = band.items.size();
    items.reserve(first + count);
    // grow_, shift_ and order_ are working lists kept as members to reuse their memory; each call
    // fills them anew.
    grow_.assign(count, 0.0);
    bool grew = false;
    for (size_t k = 0; k < count; ++k) {
        const CompiledItem& compiled = band.items[k];
        const TemplateItem& source = *compiled.source;
        ReportItem item;
        item.rect = QRectF(source.x, source.y, source.width, source.height);
        item.lineWidth = static_cast<float>(source.lineWidth);
        if (source.kind == TemplateItem::Kind::Line) {
            item.kind = ReportItemKind::Line;
        } else if (source.kind == TemplateItem::Kind::Rect) {
            item.kind = ReportItemKind::Rect;
        } else {
            item.kind = ReportItemKind::Text;
            item.alignment = source.alignment;
            item.frameSides = static_cast<quint8>(source.frameSides);
            item.showsPageNumber = compiled.pageDependent;
            const std::vector<TextTemplate::Segment>& segments = compiled.text.segments;
            if (segments.size() == 1 && !segments.front().hasExpression) {
                item.text = segments.front().literal; // shared with the template
            } else if (segments.size() == 1) {
                const QVariant value = evaluator_.evaluate(segments.front().expression, context);
                // Set only when the text is one expression alone; a number joined with other text
                // does not count.
                item.plainNumber = isNumeric(value);
                item.text = shared(ReportFormat::plain(value));
            } else {
                QString text;
                for (const TextTemplate::Segment& segment : segments)
                    text += segment.hasExpression ? evaluator_.text(segment.expression, context)
                                                  : segment.literal;
                if (pageTexts && compiled.pageDependent)
                    fillPageTexts(text, *pageTexts);
                item.text = shared(std::move(text));
            }
            item.font = rowFont(compiled, context);
            const double needed = layOutText(compiled, item);
            if (needed > source.height + Tolerance) {
                grow_[k] = needed - source.height;
                grew = true;
            }
        }
        items.push_back(std::move(item));
    }
    if (!grew)
        return templateHeight;

    // Items below a grown text (and overlapping it horizontally) move down with it.
    order_.resize(count);
    for (size_t k = 0; k < count; ++k)
        order_[k] = static_cast<int>(k);
    // Sorting by top edge means the shift of an item is final before the items under it read it.
    // The stable sort keeps template order for equal tops.
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        return topOf(*band.items[a].source) < topOf(*band.items[b].source);
    });
    shift_.assign(count, 0.0);
    for (size_t a = 0; a < count; ++a) {
        const TemplateItem& lower = *band.items[order_[a]].source;
        double shift = 0;
        for (size_t b = 0; b < a; ++b) {
            const int j = order_[b];
            const TemplateItem& upper = *band.items[j].source;
            // The shift is the largest one asked for by the items above, not their sum. With boxes
            // at 0 to 10 growing by 5 and 12 to 22 growing by 3, the second moves by 5 and an item
            // at 24 moves by 5 + 3 = 8.
            if (bottomOf(upper) <= topOf(lower) + Tolerance && overlapsHorizontally(upper, lower))
                shift = std::max(shift, shift_[j] + grow_[j]);
        }
        shift_[order_[a]] = shift;
    }
    double height = templateHeight;
    for (size_t k = 0; k < count; ++k) {
        ReportItem& item = items[first + k];
        item.rect.translate(0, shift_[k]);
        if (item.kind == ReportItemKind::Text)
            item.rect.setHeight(item.rect.height() + grow_[k]);
        // Starts from the template height, so a band never gets lower than designed. Both edges
        // are compared because a negative height puts the bottom above the top.
        height = std::max(height, std::max(item.rect.top(), item.rect.bottom()));
    }
    if (limit <= 0 || height <= limit + Tolerance)
        return height;

    // The band cannot grow that far: every text keeps its own box, cut to it.
    for (size_t k = 0; k < count; ++k) {
        ReportItem& item = items[first + k];
        const TemplateItem& source = *band.items[k].source;
        if (item.kind == ReportItemKind::Text)
            cutToBox(item, source);
        else
            item.rect = QRectF(source.x, source.y, source.width, source.height);
    }
    return templateHeight;
}

} // namespace platform::layout
