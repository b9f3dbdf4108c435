#include "platform/report/PagePlacer.h"

namespace platform::layout {

namespace {

void fillPageNumbers(ReportItem& item, const QString& page, const QString& total)
{
    auto fill = [&](QString& s) {
        s.replace(QChar(PageMarker), page);
        s.replace(QChar(TotalMarker), total);
    };
    fill(item.text);
    for (QString& line : item.lines)
        fill(line);
}

} // namespace

PagePlacer::PagePlacer(const BoundReport& bound, const BandLayout& bands, BodyFlow& flow)
    : bound_(bound), bands_(bands), flow_(flow)
{
}

void PagePlacer::addBand(ReportPage& page, int bandIndex, std::vector<ReportItem> items, double top,
                         double height, bool repeated, const QString& pageText,
                         const QString& totalText) const
{
    const CompiledBand& band = bound_.bands[bandIndex];
    const PageSetup& setup = bound_.report->page;
    const double left = setup.marginsMm.left();
    ReportBand placed;
    placed.kind = band.source->kind;
    placed.rect = QRectF(left, top, setup.bodyWidth(), height);
    placed.firstItem = static_cast<int>(page.items.size());
    placed.itemCount = static_cast<int>(items.size());
    placed.repeated = repeated;
    for (ReportItem& item : items) {
        item.rect.translate(left, top);
        if (band.pageDependent)
            fillPageNumbers(item, pageText, totalText);
        page.items.push_back(std::move(item));
    }
    page.bands.push_back(placed);
}

void PagePlacer::addFixedBand(ReportPage& page, int bandIndex, double top, int snapshotIndex,
                              const QString& pageText, const QString& totalText) const
{
    if (bandIndex < 0)
        return;
    static const RowContext none;
    const RowContext& context = snapshotIndex >= 0 ? flow_.snapshots()[snapshotIndex] : none;
    std::vector<ReportItem> items;
    bands_.evaluate(bound_.bands[bandIndex], context, items);
    addBand(page, bandIndex, std::move(items), top, bound_.templateHeight(bandIndex), false, pageText,
            totalText);
}

void PagePlacer::place(const PageBreaks& breaks, ReportDocument& document)
{
    const PageSetup& setup = bound_.report->page;
    std::vector<BandInstance>& instances = flow_.instances();
    const QString totalText = QString::number(breaks.pageCount);
    document.pages.resize(static_cast<size_t>(breaks.pageCount));
    const double headerTop = setup.marginsMm.top();
    const double columnTop = headerTop + bound_.templateHeight(bound_.pageHeader);
    const double bodyTop = columnTop + bound_.templateHeight(bound_.columnHeader);
    const double footerTop =
        setup.sizeMm.height() - setup.marginsMm.bottom() - bound_.templateHeight(bound_.pageFooter);

    size_t next = 0;
    for (int p = 0; p < breaks.pageCount; ++p) {
        ReportPage& page = document.pages[static_cast<size_t>(p)];
        const QString pageText = QString::number(p + 1);
        const size_t first = next;
        while (next < instances.size() && breaks.pageOf[next] == p)
            ++next;
        const int firstSnapshot = first < next ? instances[first].snapshot : -1;
        const int lastSnapshot = first < next ? instances[next - 1].snapshot : -1;

        addFixedBand(page, bound_.pageHeader, headerTop, firstSnapshot, pageText, totalText);
        addFixedBand(page, bound_.columnHeader, columnTop, firstSnapshot, pageText, totalText);
        double y = bodyTop;
        const int set = breaks.repeatSetOfPage[static_cast<size_t>(p)];
        if (set >= 0) {
            for (int id : flow_.repeatSets()[static_cast<size_t>(set)]) {
                const BandInstance& header = instances[static_cast<size_t>(id)];
                addBand(page, header.band, header.items, y, header.height, true, pageText, totalText);
                y += header.height;
            }
        }
        for (size_t i = first; i < next; ++i) {
            BandInstance& instance = instances[i];
            // Headers that may be repeated later keep their items; others hand them over.
            std::vector<ReportItem> items;
            if (bound_.bands[instance.band].source->repeat)
                items = instance.items;
            else
                items = std::move(instance.items);
            addBand(page, instance.band, std::move(items), bodyTop + breaks.topOf[i], instance.height, false,
                    pageText, totalText);
        }
        addFixedBand(page, bound_.pageFooter, footerTop, lastSnapshot, pageText, totalText);
    }
}

} // namespace platform::layout
