#include "platform/report/TextMeasurer.h"

#include <QFontMetricsF>

#include <array>
#include <cmath>

namespace platform {

namespace {

// Widths of Latin text are sums of cached character advances (kerning is off in report fonts),
// which spares shaping every text of a long list; other scripts are measured whole.
class QtFontMeasure : public FontMeasure {
public:
    explicit QtFontMeasure(const QFont& font) : metrics_(font) { advances_.fill(-1.0); }

    double width(QStringView text) const override
    {
        double sum = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u >= advances_.size())
                return metrics_.horizontalAdvance(text.toString()) * FontTextMeasurer::MmPerLayoutPixel;
            double& advance = advances_[u];
            if (advance < 0)
                advance = metrics_.horizontalAdvance(c);
            sum += advance;
        }
        return sum * FontTextMeasurer::MmPerLayoutPixel;
    }

    double lineHeight() const override { return metrics_.lineSpacing() * FontTextMeasurer::MmPerLayoutPixel; }

private:
    QFontMetricsF metrics_;
    mutable std::array<double, 0x250> advances_{}; // Latin, Latin-1, Latin Extended-A and -B
};

class FixedMeasure : public FontMeasure {
public:
    FixedMeasure(double charWidth, double lineHeight) : charWidth_(charWidth), lineHeight_(lineHeight) {}
    double width(QStringView text) const override { return charWidth_ * static_cast<double>(text.size()); }
    double lineHeight() const override { return lineHeight_; }

private:
    double charWidth_;
    double lineHeight_;
};

// Adds the lines of one paragraph (no line feeds in it).
void wrapParagraph(QStringView paragraph, double width, const FontMeasure& measure, QStringList& lines)
{
    constexpr double Tolerance = 1e-6;
    if (paragraph.isEmpty() || measure.width(paragraph) <= width + Tolerance) {
        lines.append(paragraph.toString());
        return;
    }
    qsizetype start = 0;
    const qsizetype n = paragraph.size();
    while (start < n) {
        while (start < n && paragraph[start] == u' ')
            ++start; // blanks at a break are dropped
        if (start >= n)
            break;
        qsizetype lastFit = -1; // end (exclusive) of the longest word-boundary line that fits
        qsizetype i = start;
        while (i < n) {
            qsizetype wordEnd = i;
            while (wordEnd < n && paragraph[wordEnd] != u' ')
                ++wordEnd;
            if (measure.width(paragraph.mid(start, wordEnd - start)) > width + Tolerance)
                break;
            lastFit = wordEnd;
            i = wordEnd;
            while (i < n && paragraph[i] == u' ')
                ++i;
        }
        if (lastFit < 0) {
            // The first word alone is too wide: cut it where it stops fitting (one character at least).
            qsizetype end = start + 1;
            while (end < n && paragraph[end] != u' ' &&
                   measure.width(paragraph.mid(start, end + 1 - start)) <= width + Tolerance)
                ++end;
            lastFit = end;
        }
        if (lastFit >= n) {
            lines.append(paragraph.mid(start).toString());
            break;
        }
        lines.append(paragraph.mid(start, lastFit - start).toString());
        start = lastFit;
    }
}

} // namespace

QFont FontTextMeasurer::layoutFont(const ReportFont& font)
{
    QFont f(font.family);
    if (font.fixedPitch) {
        // Blank-aligned columns need equal advances: the family asked for, else a fixed-pitch face.
        f.setFamilies({font.family, QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                       QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
    }
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pointSize * LayoutDpi / 72.0))));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

std::unique_ptr<FontMeasure> FontTextMeasurer::measure(const ReportFont& font) const
{
    return std::make_unique<QtFontMeasure>(layoutFont(font));
}

std::unique_ptr<FontMeasure> FixedPitchMeasurer::measure(const ReportFont& font) const
{
    return std::make_unique<FixedMeasure>(charWidth_ * font.pointSize, lineFactor_ * font.pointSize);
}

QString elideLine(const QString& line, double width, const FontMeasure& measure, bool always)
{
    constexpr double Tolerance = 1e-6;
    if (!always && measure.width(line) <= width + Tolerance)
        return line;
    static const QString mark(QChar(0x2026));
    // The fitting prefixes form a range from 0: find its end by bisection.
    qsizetype low = 0;
    qsizetype high = always ? line.size() : line.size() - 1;
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (measure.width(QStringView(line).left(mid)) + measure.width(mark) <= width + Tolerance)
            low = mid;
        else
            high = mid - 1;
    }
    QString result = line.left(low);
    while (result.endsWith(u' '))
        result.chop(1);
    if (measure.width(mark) > width + Tolerance)
        return result;
    return result + mark;
}

QStringList wrapText(const QString& text, double width, const FontMeasure& measure)
{
    QStringList lines;
    for (QStringView paragraph : QStringView(text).split(u'\n'))
        wrapParagraph(paragraph.endsWith(u'\r') ? paragraph.chopped(1) : paragraph, width, measure, lines);
    return lines;
}

} // namespace platform
