/*
 * Draws computed report pages through QPainter and sends them to a printer. Item positions in
 * millimetres are turned into pixels at the layout resolution, and the painter is scaled from
 * there to the device, so text keeps the proportions it was measured with. Text arrives already
 * split into lines and is only aligned here, not wrapped. ReportPainter::paintPage uses a new
 * ReportPagePainter for its single page, while print keeps one for the whole job so that fonts and
 * measured widths are reused.
 */
#include "platform/report/ReportPainter.h"

#include "platform/report/TextMeasurer.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QPrinter>

#include <array>
#include <cmath>

namespace platform {

namespace {

constexpr double LayoutPixelsPerMm = FontTextMeasurer::LayoutDpi / 25.4;

QRectF toLayout(const QRectF& mm)
{
    return {mm.x() * LayoutPixelsPerMm, mm.y() * LayoutPixelsPerMm, mm.width() * LayoutPixelsPerMm,
            mm.height() * LayoutPixelsPerMm};
}

// Takes millimetres and gives a width in layout pixels. The lower limit matters because Qt treats
// a pen of width 0 as cosmetic, one device pixel wide at any scale. Flat caps end a line exactly
// at its end points.
QPen penOf(double widthMm)
{
    QPen pen(Qt::black);
    pen.setWidthF(std::max(widthMm, 0.05) * LayoutPixelsPerMm);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

} // namespace

// A font of the run with its metrics. Widths of Latin lines are sums of cached character advances,
// as the layout measures them (kerning is off in report fonts, so they equal the shaped width).
struct ReportPagePainter::PaintFont {
    explicit PaintFont(const ReportFont& source) : font(FontTextMeasurer::layoutFont(source)), metrics(font)
    {
        // -1 marks a character not yet measured; 0 would not do, as it is a possible advance.
        advances.fill(-1.0);
    }

    double width(const QString& line) const
    {
        double sum = 0;
        for (const QChar c : line) {
            const char16_t u = c.unicode();
            // One character beyond the table sends the whole line to the font metrics, and the
            // partial sum is dropped.
            if (u >= advances.size())
                return metrics.horizontalAdvance(line);
            // Filled on first use, even though the method is const, so one PaintFont must not be
            // used from two threads at once.
            double& advance = advances[u];
            if (advance < 0)
                advance = metrics.horizontalAdvance(c);
            sum += advance;
        }
        return sum;
    }

    // Must stay declared before metrics: members are initialised in declaration order, and metrics
    // is built from font.
    QFont font;
    QFontMetricsF metrics;
    mutable std::array<double, 0x250> advances{}; // Latin, Latin-1, Latin Extended-A and -B
};

namespace {

// Nothing is clipped: text taller than its box runs out at the bottom when top-aligned, at the top
// when bottom-aligned, and at both ends when centred.
void paintText(const ReportItem& item, const ReportPagePainter::PaintFont& paintFont, QPainter& painter)
{
    const QFont& font = paintFont.font;
    const QFontMetricsF& metrics = paintFont.metrics;
    const QRectF box = toLayout(item.rect);
    const double lineHeight = metrics.lineSpacing();
    const double textHeight = lineHeight * static_cast<double>(item.lineCount());
    double y = box.top();
    if (item.alignment & Qt::AlignBottom)
        y = box.bottom() - textHeight;
    else if (item.alignment & Qt::AlignVCenter)
        y = box.top() + (box.height() - textHeight) / 2;
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (const QString& line : item.lines()) {
        double x = box.left();
        // Left-aligned lines start at the box edge, so they skip the measuring.
        if (item.alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
            const double width = paintFont.width(line);
            x = (item.alignment & Qt::AlignRight) ? box.right() - width
                                                  : box.left() + (box.width() - width) / 2;
        }
        // drawText at a point expects the baseline, which lies one ascent below the top of the
        // line.
        painter.drawText(QPointF(x, y + metrics.ascent()), line);
        y += lineHeight;
    }
    // The frame comes after the text and so lies over it where they meet. The pen is set again
    // because the text used a plain black one.
    if (item.frameSides != 0) {
        painter.setPen(penOf(item.lineWidth));
        if (item.frameSides & FrameLeft)
            painter.drawLine(box.topLeft(), box.bottomLeft());
        if (item.frameSides & FrameTop)
            painter.drawLine(box.topLeft(), box.topRight());
        if (item.frameSides & FrameRight)
            painter.drawLine(box.topRight(), box.bottomRight());
        if (item.frameSides & FrameBottom)
            painter.drawLine(box.bottomLeft(), box.bottomRight());
    }
}

} // namespace

// page counts from 0; a number outside the document draws nothing.
void ReportPainter::paintPage(const ReportDocument& document, int page, QPainter& painter)
{
    if (page < 0 || page >= document.pageCount())
        return;
    ReportPagePainter().paint(document.pages[static_cast<size_t>(page)], document.fonts, painter);
}

// Constructor and destructor are defined here because destroying the unique_ptr elements of fonts_
// needs the complete PaintFont.
ReportPagePainter::ReportPagePainter() = default;
ReportPagePainter::~ReportPagePainter() = default;

void ReportPagePainter::paint(const ReportPage& page, const std::vector<ReportFont>& fonts, QPainter& painter)
{
    // Without a device, 96 dpi is assumed for both directions.
    const QPaintDevice* device = painter.device();
    const double dpiX = device ? device->logicalDpiX() : 96.0;
    const double dpiY = device ? device->logicalDpiY() : 96.0;

    // Only fonts past the cached count are added, and earlier entries are not compared. One
    // painter must therefore be given the same font list each time, or one that extends it, or
    // items would be drawn in fonts cached from another document.
    for (size_t f = fonts_.size(); f < fonts.size(); ++f)
        fonts_.push_back(std::make_unique<PaintFont>(fonts[f]));

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // The scale is applied on top of the caller's transform, so a zoom or offset set beforehand
    // still holds; restore takes it away again at the end.
    painter.scale(dpiX / FontTextMeasurer::LayoutDpi, dpiY / FontTextMeasurer::LayoutDpi);
    painter.setBrush(Qt::NoBrush);
    for (const ReportItem& item : page.items) {
        switch (item.kind) {
        case ReportItemKind::Text: {
            // An index outside the list falls back to the first font; a negative one would become
            // a huge size_t and take the same path. With no fonts at all the text is skipped.
            const size_t f =
                static_cast<size_t>(item.font) < fonts.size() ? static_cast<size_t>(item.font) : 0;
            if (!fonts.empty())
                paintText(item, *fonts_[f], painter);
            break;
        }
        case ReportItemKind::Line:
            painter.setPen(penOf(item.lineWidth));
            painter.drawLine(
                QLineF(item.line().p1() * LayoutPixelsPerMm, item.line().p2() * LayoutPixelsPerMm));
            break;
        case ReportItemKind::Rect:
            painter.setPen(penOf(item.lineWidth));
            painter.drawRect(toLayout(item.rect));
            break;
        }
    }
    painter.restore();
}

// Rounds to the nearest pixel: 210 by 297 mm at 96 dpi is 793.7 by 1122.5, giving 794 by 1123.
QSize ReportPainter::pixelSize(const ReportDocument& document, double dpi)
{
    return {static_cast<int>(std::lround(document.page.sizeMm.width() / 25.4 * dpi)),
            static_cast<int>(std::lround(document.page.sizeMm.height() / 25.4 * dpi))};
}

void ReportPrinting::setUpPrinter(const ReportDocument& document, QPrinter& printer)
{
    const QSizeF size = document.page.sizeMm;
    const bool landscape = size.width() > size.height();
    // QPageLayout swaps the sides itself for landscape, so it needs the upright size: 297 by 210
    // mm is passed as 210 by 297 plus Landscape. A square page counts as portrait.
    const QSizeF portrait = landscape ? size.transposed() : size;
    // Full page puts the origin at the corner of the paper instead of the printable area.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    // A document name set by the caller is kept.
    if (printer.docName().isEmpty())
        printer.setDocName(document.name);
}

bool ReportPrinting::print(const ReportDocument& document, QPrinter& printer)
{
    // The page layout has to be in place before begin starts the print job.
    setUpPrinter(document, printer);
    int from = 1;
    int to = document.pageCount();
    // Printer pages count from 1, and 0 means not set. With 3 to 0 chosen on a five-page report,
    // pages 3 to 5 are printed; an end past the last page is cut back to it.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    ReportPagePainter pages;
    for (int p = from; p <= to; ++p) {
        // begin has already opened the first sheet, so newPage is called only between pages;
        // calling it for the first one too would put out a blank sheet.
        if (p > from && !printer.newPage())
            return false;
        pages.paint(document.pages[static_cast<size_t>(p - 1)], document.fonts, painter);
    }
    return painter.end();
}

} // namespace platform
