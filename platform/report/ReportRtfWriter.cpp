#include "platform/report/ReportError.h"
#include "platform/report/ReportWriters.h"
#include "platform/text/CodePage.h"

#include <QIODevice>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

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
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u == u'\n') {
            out += "\\line ";
        } else if (u < 32) {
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
    return "\\pvpg\\phpg\\posx" + QByteArray::number(twips(rect.left())) + "\\posy" +
           QByteArray::number(twips(rect.top())) + "\\absw" +
           QByteArray::number(std::max(1, twips(rect.width()))) + "\\absh" +
           QByteArray::number(std::max(1, twips(rect.height())));
}

QByteArray border(const char* side, double widthMm)
{
    return QByteArray("\\brdr") + side + "\\brdrs\\brdrw" +
           QByteArray::number(std::clamp(twips(widthMm), 1, 75));
}

} // namespace

void ReportRtfWriter::write(const ReportDocument& document, QIODevice& device)
{
    QStringList families;
    std::vector<int> familyOfFont;
    for (const ReportFont& font : document.fonts) {
        qsizetype index = families.indexOf(font.family);
        if (index < 0) {
            families.append(font.family);
            index = families.size() - 1;
        }
        familyOfFont.push_back(static_cast<int>(index));
    }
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
    out += "\\paperw" + QByteArray::number(twips(size.width())) + "\\paperh" +
           QByteArray::number(twips(size.height())) + "\\margl0\\margr0\\margt0\\margb0";
    if (size.width() > size.height())
        out += "\\landscape";
    // Every computed page is a section of its own that starts a new page; its texts are frames
    // placed relative to that page, followed by one empty paragraph that carries them.
    QByteArray sectionSetup = "\\sbkpage\\pgwsxn" + QByteArray::number(twips(size.width())) + "\\pghsxn" +
                              QByteArray::number(twips(size.height())) +
                              "\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0";
    if (size.width() > size.height())
        sectionSetup += "\\lndscpsxn";
    out += "\n\\sectd" + sectionSetup + "\n";

    for (int p = 0; p < document.pageCount(); ++p) {
        if (p > 0)
            out += "\\sect\\sectd" + sectionSetup + "\n";
        for (const ReportItem& item : document.pages[static_cast<size_t>(p)].items) {
            switch (item.kind) {
            case ReportItemKind::Text: {
                out += "{\\pard\\plain" + frame(item.rect);
                out += (item.alignment & Qt::AlignRight)     ? "\\qr"
                       : (item.alignment & Qt::AlignHCenter) ? "\\qc"
                                                             : "\\ql";
                if (item.frameSides & FrameLeft)
                    out += border("l", item.lineWidth);
                if (item.frameSides & FrameTop)
                    out += border("t", item.lineWidth);
                if (item.frameSides & FrameRight)
                    out += border("r", item.lineWidth);
                if (item.frameSides & FrameBottom)
                    out += border("b", item.lineWidth);
                const size_t f = static_cast<size_t>(item.font) < document.fonts.size()
                                     ? static_cast<size_t>(item.font)
                                     : 0;
                const ReportFont font = document.fonts.empty() ? ReportFont() : document.fonts[f];
                out += "\\f" + QByteArray::number(familyOfFont.empty() ? 0 : familyOfFont[f]) + "\\fs" +
                       QByteArray::number(static_cast<int>(std::lround(font.pointSize * 2)));
                if (font.bold)
                    out += "\\b";
                if (font.italic)
                    out += "\\i";
                if (font.underline)
                    out += "\\ul";
                out += ' ';
                appendEscaped(out, item.lines().join(u'\n'));
                out += "\\par}\n";
                break;
            }
            case ReportItemKind::Line: {
                // A line is the border of an empty frame: horizontal lines its top, others its left side.
                const QLineF line = item.line();
                const bool horizontal = std::abs(line.dy()) <= std::abs(line.dx());
                const QRectF box = QRectF(line.p1(), line.p2()).normalized();
                QRectF rect = horizontal ? QRectF(box.left(), box.top(), box.width(), 0.5)
                                         : QRectF(box.left(), box.top(), 0.5, box.height());
                out += "{\\pard\\plain" + frame(rect) + border(horizontal ? "t" : "l", item.lineWidth) +
                       "\\fs2 \\par}\n";
                break;
            }
            case ReportItemKind::Rect:
                out += "{\\pard\\plain" + frame(item.rect) + "\\box\\brdrs\\brdrw" +
                       QByteArray::number(std::clamp(twips(item.lineWidth), 1, 75)) + "\\fs2 \\par}\n";
                break;
            }
        }
        out += "\\pard\\plain\\fs2\\par\n";
    }
    out += "}\n";
    if (device.write(out) != out.size())
        throw ReportError(QStringLiteral("Az RTF fájl nem írható: %1").arg(device.errorString()));
}

} // namespace platform
