/*
 * Builds a report as RTF text in one byte array and writes it to the device in a single call at
 * the end. The font table reduces the report's fonts to distinct families, and the page writer
 * refers to them by number. For each page it sorts the items into paragraphs that flow from top to
 * bottom and frames with fixed places, keeping a cursor in twips so that the spacing of the
 * paragraphs reproduces the computed positions. The header has to be in the array before the first
 * page, since the page writer appends to the same array.
 */
#include "platform/report/ReportError.h"
#include "platform/report/ReportWriters.h"
#include "platform/text/CodePage.h"

#include <QIODevice>
#include <QMarginsF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// A twip is 1/1440 inch, so 25.4 mm gives 1440 and 210 mm gives 11906.
int twips(double mm)
{
    return static_cast<int>(std::lround(mm * 1440.0 / 25.4));
}

// What a reader without Unicode shows instead of a \u character: its Windows-1250 byte, else '?'.
QByteArray fallbackOf(QChar c)
{
    const char byte = CodePage::windows1250().byteOf(c);
    if (byte == CodePage::replacementByte)
        return QByteArrayLiteral("?");
    return "\\'" + QByteArray::number(static_cast<unsigned char>(byte), 16).rightJustified(2, '0');
}

void appendEscaped(QByteArray& out, const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // These three are RTF's own syntax and need a backslash to appear as text.
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == u'\t') {
            // The blank ends the control word and is swallowed by the reader, so it adds no space
            // to the text.
            out += "\\tab ";
        } else if (u == u'\n') {
            out += "\\line ";
        } else if (u < 32) {
            // Other control characters, a carriage return among them, are dropped.
            continue;
        } else if (u < 128) {
            out += static_cast<char>(u);
        } else {
            out += "\\u";
            out += QByteArray::number(static_cast<int>(static_cast<int16_t>(u)));
            out += fallbackOf(c);
        }
    }
}

QByteArray frame(const QRectF& rect)
{
    // Positions count from the corner of the page, so the item's rectangle is used without taking
    // off the margins. Width and height are at least 1 because zero would mean automatic size in
    // RTF.
    return "\\pvpg\\phpg\\posx" + QByteArray::number(twips(rect.left())) + "\\posy" +
           QByteArray::number(twips(rect.top())) + "\\absw" +
           QByteArray::number(std::max(1, twips(rect.width()))) + "\\absh" +
           QByteArray::number(std::max(1, twips(rect.height())));
}

QByteArray border(const char* side, double widthMm)
{
    // RTF allows a border pen of at most 75 twips, and the lower bound keeps a hairline of width
    // zero visible. A width of 0.5 mm gives 28.
    return QByteArray("\\brdr") + side + "\\brdrs\\brdrw" +
           QByteArray::number(std::clamp(twips(widthMm), 1, 75));
}

QByteArray number(int value)
{
    return QByteArray::number(value);
}

// The height of one printed line of a font, in millimetres.
double lineHeightMm(const ReportFont& font)
{
    // Line height is taken as 1.15 times the point size: 10 points give 11.5 points, about 4.06
    // mm.
    return font.pointSize * 1.15 * 25.4 / 72.0;
}

// Writes one computed page. Texts of one line that share their top are one paragraph, each text at
// a tab stop of its alignment, so a word processor lays out a page of a long list as a few dozen
// paragraphs; horizontal lines are empty paragraphs with a top border. Only what cannot flow
// (texts of several lines or in frames, rectangles, vertical lines, anything reaching into the
// line above) is a frame placed on the page.
class RtfPageWriter {
public:
    // Keeps references only, so the document, the family numbers and the output array must outlive
    // the writer. The caller adds the section breaks to the same array between two calls of
    // write().
    RtfPageWriter(const ReportDocument& document, const std::vector<int>& familyOfFont, QByteArray& out)
        : document_(document), familyOfFont_(familyOfFont), out_(out)
    {
    }

    // Works in three steps: sort the items into flows and frames, order the flows by height, then
    // emit them while the cursor follows. Frames found in the first step are written at once and
    // so stand before the paragraphs of the page.
    void write(const ReportPage& page)
    {
        const QMarginsF margins = document_.page.marginsMm;
        std::vector<Flow> flows;
        for (const ReportItem& item : page.items) {
            if (item.kind == ReportItemKind::Text) {
                if (item.text.trimmed().isEmpty())
                    continue;
                const QStringList lines = item.lines();
                if (lines.size() != 1 || lines.first().contains(u'\n') || item.frameSides != 0) {
                    framedText(item);
                    continue;
                }
                // A flowing paragraph has no box to align in, so the vertical alignment is worked
                // into its top here. A 10-point text centred in a box 10 mm high starts (10 -
                // 4.06) / 2 = 2.97 mm below the top of the box. A text taller than its box keeps
                // the box's top.
                const double height = lineHeightMm(fontOf(item));
                double top = item.rect.top();
                if (height < item.rect.height()) {
                    if (item.alignment & Qt::AlignBottom)
                        top = item.rect.bottom() - height;
                    else if (item.alignment & Qt::AlignVCenter)
                        top += (item.rect.height() - height) / 2;
                }
                flows.push_back({&item, twips(top - margins.top()), std::max(1, twips(height))});
            } else if (item.kind == ReportItemKind::Line) {
                const QLineF line = item.line();
                // A slope under 0.01 mm still counts as horizontal. The paragraph gets at least 20
                // twips, the size of the one-point font (\fs2) that the empty paragraph is set in.
                if (std::abs(line.dy()) < 0.01) {
                    flows.push_back({&item, twips(std::min(line.y1(), line.y2()) - margins.top()),
                                     std::max(20, twips(item.lineWidth))});
                } else {
                    framedLine(item);
                }
            } else {
                framedRect(item);
            }
        }
        // The grouping below relies on ascending tops. Tops that differ by a few twips can leave a
        // row out of left-to-right order; fitsOneLine then refuses it and its texts become frames.
        std::stable_sort(flows.begin(), flows.end(), [](const Flow& a, const Flow& b) {
            return a.top != b.top ? a.top < b.top : a.item->rect.left() < b.item->rect.left();
        });
        int cursor = 0; // twips below the top margin that the paragraphs so far take
        bool anyParagraph = false;
        for (size_t i = 0; i < flows.size();) {
            // A paragraph: the texts whose tops lie within a quarter millimetre, or one line.
            size_t end = i + 1;
            const bool isLine = flows[i].item->kind == ReportItemKind::Line;
            // Tops are compared with the first text of the group, not with the previous one, so a
            // group cannot drift downwards: of tops 0, 10 and 20 the third starts a new group. A
            // line stays alone.
            while (!isLine && end < flows.size() && flows[end].item->kind == ReportItemKind::Text &&
                   flows[end].top - flows[i].top <= QuarterMm)
                ++end;
            std::vector<const Flow*> row;
            for (size_t k = i; k < end; ++k)
                row.push_back(&flows[k]);
            i = end;
            // The last flow of the group has the greatest top. If even that lies above the cursor,
            // the space is already taken and the items become frames; the cursor stays put, since
            // frames take no room in the flow.
            if (flows[i - 1].top < cursor || !fitsOneLine(row)) {
                for (const Flow* flow : row)
                    isLine ? framedLine(*flow->item) : framedText(*flow->item);
                continue;
            }
            const int top = row.front()->top;
            int height = 0;
            for (const Flow* flow : row)
                height = std::max(height, flow->height);
            // The space before covers the gap to the cursor, and a negative \sl means an exact
            // line height, so the paragraph takes just the twips that the cursor is advanced by.
            // With the cursor at 480, a row at 600 of height 230 gets \sb120\sl-230 and leaves the
            // cursor at 830.
            out_ += "{\\pard\\plain\\nowidctlpar\\sb" + number(top - cursor) + "\\sa0\\sl-" + number(height) +
                    "\\slmult0";
            if (isLine)
                horizontalLine(*row.front()->item);
            else
                textLine(row);
            out_ += "\\par}\n";
            cursor = top + height;
            anyParagraph = true;
        }
        if (!anyParagraph)
            out_ += "\\pard\\plain\\fs2\\par\n"; // carries the frames of the page
    }

private:
    // In twips: 0.25 mm is 14.17.
    static constexpr int QuarterMm = 14;

    // The item points into the page being written, so a flow must not outlive that write() call.
    struct Flow {
        const ReportItem* item = nullptr;
        int top = 0;    // twips below the top margin
        int height = 0; // twips
    };

    const ReportFont& fontOf(const ReportItem& item) const
    {
        static const ReportFont fallback;
        // A negative index turns into a huge unsigned one, so this single comparison catches it
        // too. The fallback is static because a reference to it is returned.
        const size_t f = static_cast<size_t>(item.font);
        return f < document_.fonts.size() ? document_.fonts[f] : fallback;
    }

    void font(const ReportItem& item)
    {
        const size_t f = static_cast<size_t>(item.font);
        const ReportFont& used = fontOf(item);
        // A font outside the table takes family 0, which write() makes sure exists. RTF sizes are
        // half points: 9.5 points are written as 19.
        out_ += "\\f" + number(f < familyOfFont_.size() ? familyOfFont_[f] : 0) + "\\fs" +
                number(static_cast<int>(std::lround(used.pointSize * 2)));
        if (used.bold)
            out_ += "\\b";
        if (used.italic)
            out_ += "\\i";
        if (used.underline)
            out_ += "\\ul";
        // Ends the last control word; without it a text starting with a digit or a letter would be
        // read as part of it.
        out_ += ' ';
    }

    // Tab stops and indents count from the left margin, unlike the places of frames.
    double left(const QRectF& rect) const { return rect.left() - document_.page.marginsMm.left(); }

    // The texts of a line lie side by side, none reaching into the next one's box.
    static bool fitsOneLine(const std::vector<const Flow*>& row)
    {
        for (size_t k = 1; k < row.size(); ++k) {
            // The tolerance of 0.01 mm lets neighbouring boxes share an edge.
            if (row[k]->item->rect.left() < row[k - 1]->item->rect.right() - 0.01)
                return false;
        }
        return true;
    }

    // Runs over the row twice because the tab stops are paragraph settings and have to be complete
    // before the first text. The second run then moves from stop to stop with one \tab per text.
    void textLine(const std::vector<const Flow*>& row)
    {
        // The tab stop of each text: its left edge, its centre or its right edge; stops ascend.
        std::vector<int> stops;
        int last = -1;
        for (size_t k = 0; k < row.size(); ++k) {
            const ReportItem& item = *row[k]->item;
            int stop = twips(left(item.rect));
            QByteArray kind;
            if (item.alignment & Qt::AlignRight) {
                // A right-aligned text ends at its stop: a box 20 mm from the margin and 30 mm
                // wide gets its stop at 50 mm, 2835 twips.
                stop = twips(left(item.rect) + item.rect.width());
                kind = "\\tqr";
            } else if (item.alignment & Qt::AlignHCenter) {
                stop = twips(left(item.rect) + item.rect.width() / 2);
                kind = "\\tqc";
            }
            if (k == 0 && kind.isEmpty() && stop <= 0) {
                stops.push_back(-1); // starts the line: no tab
                continue;
            }
            // Stops must rise strictly, or a \tab would pass over one of two equal stops and shift
            // the texts after it. If the last stop was 1200 and this one also comes to 1200, it
            // becomes 1201.
            stop = std::max(stop, last + 1);
            last = stop;
            stops.push_back(stop);
            out_ += kind + "\\tx" + number(stop);
        }
        out_ += ' ';
        for (size_t k = 0; k < row.size(); ++k) {
            if (stops[k] >= 0)
                out_ += "\\tab";
            // Clears the bold, italic and underline of the text before; tab stops are paragraph
            // settings and stay.
            out_ += "\\plain";
            font(*row[k]->item);
            appendEscaped(out_, row[k]->item->text);
        }
    }

    void horizontalLine(const ReportItem& item)
    {
        const QLineF line = item.line();
        const double from = left(QRectF(std::min(line.x1(), line.x2()), 0, 0, 0));
        const double to = std::max(line.x1(), line.x2()) - document_.page.marginsMm.left();
        // Indents from both sides leave the border the length of the line. In a body of 170 mm, a
        // line from 10 to 100 mm gets \li567 and \ri3969. Ends beyond the body are cut at the
        // margins.
        out_ += "\\li" + number(std::max(0, twips(from))) + "\\ri" +
                number(std::max(0, twips(document_.page.bodyWidth() - to))) + border("t", item.lineWidth) +
                "\\fs2 ";
    }

    void framedText(const ReportItem& item)
    {
        out_ += "{\\pard\\plain" + frame(item.rect);
        out_ += (item.alignment & Qt::AlignRight)     ? "\\qr"
                : (item.alignment & Qt::AlignHCenter) ? "\\qc"
                                                      : "\\ql";
        if (item.frameSides & FrameLeft)
            out_ += border("l", item.lineWidth);
        if (item.frameSides & FrameTop)
            out_ += border("t", item.lineWidth);
        if (item.frameSides & FrameRight)
            out_ += border("r", item.lineWidth);
        if (item.frameSides & FrameBottom)
            out_ += border("b", item.lineWidth);
        font(item);
        // The computed line breaks are kept: appendEscaped turns each joined newline into \line,
        // so the text breaks where the report broke it.
        appendEscaped(out_, item.lines().join(u'\n'));
        out_ += "\\par}\n";
    }

    // A line that does not flow is the border of an empty frame: horizontal lines its top, others its
    // left side.
    void framedLine(const ReportItem& item)
    {
        const QLineF line = item.line();
        const bool horizontal = std::abs(line.dy()) <= std::abs(line.dx());
        const QRectF box = QRectF(line.p1(), line.p2()).normalized();
        const QRectF rect = horizontal ? QRectF(box.left(), box.top(), box.width(), 0.5)
                                       : QRectF(box.left(), box.top(), 0.5, box.height());
        out_ += "{\\pard\\plain" + frame(rect) + border(horizontal ? "t" : "l", item.lineWidth) +
                "\\fs2 \\par}\n";
    }

    void framedRect(const ReportItem& item)
    {
        out_ += "{\\pard\\plain" + frame(item.rect) + "\\box\\brdrs\\brdrw" +
                number(std::clamp(twips(item.lineWidth), 1, 75)) + "\\fs2 \\par}\n";
    }

    const ReportDocument& document_;
    const std::vector<int>& familyOfFont_;
    QByteArray& out_;
};

} // namespace

void ReportRtfWriter::write(const ReportDocument& document, QIODevice& device)
{
    QStringList families;
    std::vector<int> familyOfFont;
    for (const ReportFont& font : document.fonts) {
        // Fonts differing only in size or style share a family: the families A, B, A give the
        // numbers 0, 1, 0. The position in familyOfFont stays the index that items use.
        qsizetype index = families.indexOf(font.family);
        if (index < 0) {
            families.append(font.family);
            index = families.size() - 1;
        }
        familyOfFont.push_back(static_cast<int>(index));
    }
    // \deff0 and the fallback in font() both refer to family 0, so the table must not be empty.
    if (families.isEmpty())
        families.append(QStringLiteral("Arial"));

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1\n{\\fonttbl";
    for (qsizetype i = 0; i < families.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset238 ";
        appendEscaped(out, families[i]);
        out += ";}";
    }
    out += "}\n";
    out += "{\\info{\\title ";
    appendEscaped(out, document.name);
    out += "}}\n";
    const QSizeF size = document.page.sizeMm;
    const QMarginsF margins = document.page.marginsMm;
    // The margins of the report except at the foot, where the last line may reach the edge of the
    // body; frames are placed relative to the page.
    const QByteArray marginsSetup = "\\margl" + QByteArray::number(twips(margins.left())) + "\\margr" +
                                    QByteArray::number(twips(margins.right())) + "\\margt" +
                                    QByteArray::number(twips(margins.top())) + "\\margb0";
    out += "\\paperw" + QByteArray::number(twips(size.width())) + "\\paperh" +
           QByteArray::number(twips(size.height())) + marginsSetup;
    if (size.width() > size.height())
        out += "\\landscape";
    // Every computed page is a section of its own that starts a new page.
    QByteArray sectionSetup = "\\sbkpage\\pgwsxn" + QByteArray::number(twips(size.width())) + "\\pghsxn" +
                              QByteArray::number(twips(size.height())) + "\\marglsxn" +
                              QByteArray::number(twips(margins.left())) + "\\margrsxn" +
                              QByteArray::number(twips(margins.right())) + "\\margtsxn" +
                              QByteArray::number(twips(margins.top())) + "\\margbsxn0";
    if (size.width() > size.height())
        sectionSetup += "\\lndscpsxn";
    out += "\n\\sectd" + sectionSetup + "\n";

    RtfPageWriter pages(document, familyOfFont, out);
    for (int p = 0; p < document.pageCount(); ++p) {
        // \sect closes the section before it, so it stands only between pages; one after the last
        // page would add another section. \sectd resets the section settings, so they are repeated
        // each time.
        if (p > 0)
            out += "\\sect\\sectd" + sectionSetup + "\n";
        pages.write(document.pages[static_cast<size_t>(p)]);
    }
    out += "}\n";
    // A partial write counts as a failure too.
    if (device.write(out) != out.size())
        throw ReportError(QStringLiteral("Az RTF fájl nem írható: %1").arg(device.errorString()));
}

} // namespace platform
