#pragma once

#include "platform/report/ReportTemplate.h"

#include <QFont>
#include <QStringView>

#include <memory>

namespace platform {

// Text widths and line heights of one font, in millimetres.
class FontMeasure {
public:
    virtual ~FontMeasure() = default;
    virtual double width(QStringView text) const = 0;
    virtual double lineHeight() const = 0;
};

// Hands out the measures of fonts. The layout asks once per font of a run.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual std::unique_ptr<FontMeasure> measure(const ReportFont& font) const = 0;
};

// Measures with the real fonts (needs a QGuiApplication). Text is measured and painted at
// 720 layout pixels per inch, so a font of p points is p * 10 pixels whatever the device.
class FontTextMeasurer : public TextMeasurer {
public:
    std::unique_ptr<FontMeasure> measure(const ReportFont& font) const override;

    static constexpr double LayoutDpi = 720.0;
    static constexpr double MmPerLayoutPixel = 25.4 / LayoutDpi;
    // The QFont of a report font at layout resolution.
    static QFont layoutFont(const ReportFont& font);
};

// Every character as wide as charWidth * point size, lines lineFactor * point size high.
// Deterministic, so page breaking can be tested without fonts.
class FixedPitchMeasurer : public TextMeasurer {
public:
    explicit FixedPitchMeasurer(double charWidth = 0.2, double lineFactor = 0.4)
        : charWidth_(charWidth), lineFactor_(lineFactor)
    {
    }
    std::unique_ptr<FontMeasure> measure(const ReportFont& font) const override;

private:
    double charWidth_;
    double lineFactor_;
};

// The longest start of the line that fits the width with "…" after it, followed by "…"; the line
// itself when it fits and `always` is false.
QString elideLine(const QString& line, double width, const FontMeasure& measure, bool always = false);

// Breaks a text into the lines that fit the width: at blanks where it can, inside a word
// that is wider than the line. Line feeds in the text always break. Blanks inside a line are
// kept as written; the blanks at a break are dropped.
QStringList wrapText(const QString& text, double width, const FontMeasure& measure);

} // namespace platform
