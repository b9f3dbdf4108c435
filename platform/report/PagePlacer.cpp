/*
 * Turns the measured body flow and the computed page breaks into finished pages. For one page it
 * takes the next run of flow bands, evaluates the page bands for the rows at the run's ends, and
 * appends everything from top to bottom, shifting items from band to page coordinates. Two
 * cursors, the next page and the next band, carry over between calls, so pages must be built in
 * order and once each. Items that no later page repeats are moved out of the flow, which leaves it
 * unusable for a second placement.
 */
#include "platform/report/PagePlacer.h"

namespace platform::layout {

namespace {

// Ampersands of the text are doubled so that they cannot be read as the start of a code: "R&D "
// followed by the page marker gives "R&&D &P".
QString headerCodes(const QString& text)
{
    QString result;
    for (const QChar c : text) {
        if (c == QChar(PageMarker))
            result += QStringLiteral("&P");
        else if (c == QChar(TotalMarker))
            result += QStringLiteral("&N");
        else if (c == u'&')
            result += QStringLiteral("&&");
        else
            result += c;
    }
    return result;
}

// Returns true when the item held a marker, which tells the caller to refit it: a marker is one
// character, but page 125 needs three. The wrapped lines hold their own copy of the text and are
// filled as well.
bool fillPageNumbers(ReportItem& item, const BandLayout::PageTexts& texts)
{
    if (!item.showsPageNumber ||
        !(item.text.contains(QChar(PageMarker)) || item.text.contains(QChar(TotalMarker))))
        return false;
    auto fill = [&](QString& s) {
        s.replace(QChar(PageMarker), texts.page);
        s.replace(QChar(TotalMarker), texts.total);
    };
    fill(item.text);
    for (QString& line : item.wrappedLines)
        fill(line);
    return true;
}

// The item's text with the markers in place of the page number and total; other expressions are
// shown as the first page shows them, so only texts made of literals and the two numbers keep
// their exact form.
QString formOf(const CompiledItem& compiled)
{
    QString form;
    for (const TextTemplate::Segment& segment : compiled.text.segments) {
        if (!segment.hasExpression) {
            form += segment.literal;
        } else if (segment.expression.kind == ExprNode::Kind::Name &&
                   segment.expression.bindKind == BindPage) {
            form += QChar(PageMarker);
        } else if (segment.expression.kind == ExprNode::Kind::Name &&
                   segment.expression.bindKind == BindTotalPages) {
            form += QChar(TotalMarker);
        } else if (segment.expression.kind == ExprNode::Kind::Literal) {
            // Report variables and the print date or time arrive here too, because binding has
            // already turned them into literals.
            form += ReportFormat::plain(segment.expression.literal);
        }
    }
    return form;
}

} // namespace

PagePlacer::PagePlacer(const BoundReport& bound, BandLayout& bands, BodyFlow& flow, const PageFrame& frame)
    : bound_(bound), bands_(bands), flow_(flow), frame_(frame)
{
}

// Takes the items by value, so a caller can hand over a moved vector or let a band that is still
// needed be copied. Item positions come in relative to the band's corner and leave relative to the
// page.
void PagePlacer::addBand(ReportPage& page, int bandIndex, std::vector<ReportItem> items, double top,
                         double height, bool repeated, const BandLayout::PageTexts& texts) const
{
    const CompiledBand& band = bound_.bands[bandIndex];
    const PageSetup& setup = bound_.report->page;
    const double left = setup.marginsMm.left();
    ReportBand placed;
    placed.kind = band.source->kind;
    placed.rect = QRectF(left, top, setup.bodyWidth(), height);
    // Read before the items are appended: the band owns the range of page.items from here on,
    // itemCount long.
    placed.firstItem = static_cast<int>(page.items.size());
    placed.itemCount = static_cast<int>(items.size());
    placed.repeated = repeated;
    placed.source = bandIndex;
    for (ReportItem& item : items) {
        item.rect.translate(left, top);
        if (band.pageDependent && fillPageNumbers(item, texts))
            bands_.refit(item);
        page.items.push_back(std::move(item));
    }
    if (band.pageDependent) {
        // Pairs placed items with compiled ones by position. With firstItem 10, the compiled item
        // at k = 2 is recorded as page item 12.
        for (size_t k = 0; k < band.items.size() && k < static_cast<size_t>(placed.itemCount); ++k) {
            const CompiledItem& compiled = band.items[k];
            if (compiled.pageDependent)
                page.pageNumberForms.emplace_back(placed.firstItem + static_cast<int>(k),
                                                  headerCodes(formOf(compiled)));
        }
    }
    page.bands.push_back(placed);
}

void PagePlacer::addFixedBand(ReportPage& page, int bandIndex, double top, double height, int snapshotIndex,
                              const BandLayout::PageTexts& texts)
{
    if (bandIndex < 0)
        return;
    // Used when the page has no body band to take rows from; it is static so that the reference
    // below stays valid.
    static const RowContext none;
    const RowContext& context = snapshotIndex >= 0 ? flow_.snapshotAt(snapshotIndex) : none;
    std::vector<ReportItem> items;
    bands_.evaluate(bound_.bands[bandIndex], context, items, height, &texts);
    addBand(page, bandIndex, std::move(items), top, height, false, texts);
}

void PagePlacer::place(const PageBreaks& breaks, ReportDocument& document)
{
    document.pages.resize(static_cast<size_t>(breaks.pageCount));
    for (ReportPage& page : document.pages)
        placeNext(breaks, page);
}

// Needs the flow to hold all bands of this page: the run below stops at the end of the flow, and a
// band added later would no longer be matched to its page.
void PagePlacer::placeNext(const PageBreaks& breaks, ReportPage& page)
{
    const PageSetup& setup = bound_.report->page;
    BandLayout::PageTexts texts;
    texts.total = QString::number(breaks.pageCount);
    const double headerTop = setup.marginsMm.top();
    const double columnTop = headerTop + frame_.headerHeight;
    const double bodyTop = columnTop + frame_.columnHeaderHeight;
    // Measured up from the bottom edge: a height of 297 with a bottom margin of 10 and a footer of
    // 12 puts the footer at 275.
    const double footerTop = setup.sizeMm.height() - setup.marginsMm.bottom() - frame_.footerHeight;
    auto itemCount = [&](int band) {
        return band >= 0 ? bound_.bands[static_cast<size_t>(band)].items.size() : size_t(0);
    };
    const size_t pageBandItems =
        itemCount(bound_.pageHeader) + itemCount(bound_.columnHeader) + itemCount(bound_.pageFooter);

    const int p = nextPage_++;
    size_t& next = nextBand_;
    texts.page = QString::number(p + 1);
    const size_t first = next;
    // Page numbers in pageOf do not decrease, so a page's bands are the contiguous run from first
    // up to next; next is left at the first band of the following page.
    while (next < flow_.bandCount() && next < breaks.pageOf.size() && breaks.pageOf[next] == p)
        ++next;
    // The first page does not count as forced, even when its first band asks for a break.
    page.forcedBreak = p > 0 && first < next && flow_.band(first).breakBefore;
    const int firstSnapshot = first < next ? flow_.band(first).snapshot : -1;
    const int lastSnapshot = first < next ? flow_.band(next - 1).snapshot : -1;
    const int set = breaks.repeatSetOfPage[static_cast<size_t>(p)];
    const std::vector<int> noRepeats;
    const std::vector<int>& repeats = set >= 0 ? flow_.repeatSet(set) : noRepeats;

    // The page keeps exactly what it holds: long lists hold many pages.
    size_t items = pageBandItems;
    for (int id : repeats)
        items += flow_.band(static_cast<size_t>(id)).items.size();
    // Counted before the placement loop, which empties the item vectors it moves from.
    for (size_t i = first; i < next; ++i)
        items += flow_.band(i).items.size();
    page.items.reserve(items);
    page.bands.reserve(3 + repeats.size() + (next - first));

    addFixedBand(page, bound_.pageHeader, headerTop, frame_.headerHeight, firstSnapshot, texts);
    addFixedBand(page, bound_.columnHeader, columnTop, frame_.columnHeaderHeight, firstSnapshot, texts);
    double y = bodyTop;
    for (int id : repeats) {
        const BandInstance& header = flow_.band(static_cast<size_t>(id));
        // Passes a copy, since the same header may be repeated on further pages. The tops in topOf
        // already leave room for these headers, as breakPages starts such a page at the height of
        // its repeat set.
        addBand(page, header.band, header.items, y, header.height, true, texts);
        y += header.height;
    }
    for (size_t i = first; i < next; ++i) {
        BandInstance& instance = flow_.band(i);
        // Bands that are repeated on later pages keep their items; others hand them over.
        std::vector<ReportItem> bandItems;
        if (instance.kept)
            bandItems = instance.items;
        else
            bandItems = std::move(instance.items);
        addBand(page, instance.band, std::move(bandItems), bodyTop + breaks.topOf[i], instance.height, false,
                texts);
    }
    addFixedBand(page, bound_.pageFooter, footerTop, frame_.footerHeight, lastSnapshot, texts);
}

} // namespace platform::layout
