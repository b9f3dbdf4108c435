// Reading of report templates (the XML form described in ReportTemplate.h).
#include "platform/report/ReportError.h"
#include "platform/report/ReportTemplate.h"

#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>

#include <functional>

namespace platform {

namespace {

// Builds a ReportTemplate from XML in a single forward pass, each element's reader calling the
// readers of its children. They share one stream reader, whose position is the state that matters:
// attributes can be taken only while it stands on an element's opening tag, and a reader must
// leave it on that element's closing tag. Page size and default font are used as they stand when a
// band is read, so they affect only the bands written after them. The first mistake ends the
// reading with a ReportError that names a line, and no partial template is returned. The entry
// points at the end differ only in where the XML comes from.
class TemplateReader {
public:
    explicit TemplateReader(QXmlStreamReader& xml) : xml_(xml) {}

    ReportTemplate read()
    {
        ReportTemplate result;
        // Empty input has no start element, so it ends here as well, with the message about the
        // root element.
        if (!xml_.readNextStartElement() || xml_.name() != u"report")
            fail(QStringLiteral("the root element must be <report>"));
        checkAttributes({u"name"});
        result.name = attr(u"name");
        // <data> may occur many times and keeps the order written, while each of the other bands
        // goes through setBand and is refused the second time.
        readChildren([&](QStringView name) {
            if (name == u"page")
                readPage(result.page);
            else if (name == u"font")
                readDefaultFont(result.font);
            else if (name == u"title")
                setBand(result.title, readBand(BandKind::Title, result));
            else if (name == u"pageHeader")
                setBand(result.pageHeader, readBand(BandKind::PageHeader, result));
            else if (name == u"columnHeader")
                setBand(result.columnHeader, readBand(BandKind::ColumnHeader, result));
            else if (name == u"pageFooter")
                setBand(result.pageFooter, readBand(BandKind::PageFooter, result));
            else if (name == u"summary")
                setBand(result.summary, readBand(BandKind::Summary, result));
            else if (name == u"data")
                result.sections.push_back(readSection(result));
            else
                unknownElement();
        });
        // The child loops end in the same way on a closing tag and on broken XML. Without this
        // test a truncated file would pass as a complete, shorter template.
        if (xml_.hasError())
            fail(xml_.errorString());
        return result;
    }

private:
    // Takes the line from the reader's current position, so it fits errors found while still on
    // the tag concerned. Being noreturn, it lets flag() end without a return value.
    [[noreturn]] void fail(const QString& what) const
    {
        throw ReportError(QStringLiteral("Report template, line %1: %2").arg(xml_.lineNumber()).arg(what));
    }

    [[noreturn]] void unknownElement() const
    {
        fail(QStringLiteral("unknown element <%1>").arg(xml_.name().toString()));
    }

    // A missing attribute and an empty one both come back as an empty string; use hasAttr() where
    // the difference matters. toString() copies the value before the temporary attribute list that
    // it points into is gone.
    QString attr(QStringView name) const { return xml_.attributes().value(name.toString()).toString(); }
    bool hasAttr(QStringView name) const { return xml_.attributes().hasAttribute(name.toString()); }

    // Makes a misspelled attribute an error instead of a silently used default. Every new
    // attribute has to be added to the list of its element before it can be read.
    void checkAttributes(std::initializer_list<QStringView> allowed) const
    {
        for (const QXmlStreamAttribute& a : xml_.attributes()) {
            bool known = false;
            for (QStringView name : allowed)
                known = known || a.name() == name;
            if (!known)
                fail(QStringLiteral("unknown attribute \"%1\" of <%2>")
                         .arg(a.name().toString(), xml_.name().toString()));
        }
    }

    // Only an absent attribute gives the fallback; an empty or negative one is an error. The
    // fallback itself is not checked, so callers pass one that is already in range. The decimal
    // sign is a point whatever the system's locale.
    double number(QStringView name, double fallback) const
    {
        if (!hasAttr(name))
            return fallback;
        bool ok = false;
        const double value = attr(name).trimmed().toDouble(&ok);
        if (!ok || value < 0)
            fail(QStringLiteral("\"%1\" must be a number of millimetres, not \"%2\"")
                     .arg(name.toString(), attr(name)));
        return value;
    }

    // Upper and lower case are alike ("True" is true). An empty value is an error, not the
    // fallback.
    bool flag(QStringView name, bool fallback) const
    {
        if (!hasAttr(name))
            return fallback;
        const QString value = attr(name).trimmed().toLower();
        if (value == u"true" || value == u"1" || value == u"yes")
            return true;
        if (value == u"false" || value == u"0" || value == u"no")
            return false;
        fail(QStringLiteral("\"%1\" must be true or false, not \"%2\"").arg(name.toString(), value));
    }

    double fontSize(const QString& text) const
    {
        QString t = text.trimmed().toLower();
        double factor = 1.0;
        if (t.endsWith(u"px")) {
            // A pixel is taken as 1/96 inch and a point as 1/72 inch, so "16px" gives 16 * 0.75 =
            // 12 points.
            factor = 0.75;
            t.chop(2);
        } else if (t.endsWith(u"pt")) {
            t.chop(2);
        }
        bool ok = false;
        const double size = t.toDouble(&ok);
        if (!ok || size <= 0)
            fail(QStringLiteral("bad font size \"%1\"").arg(text));
        return size * factor;
    }

    // Overwrites only what the element states; the caller passes in a font that already holds the
    // inherited values. The face is called "family" on <font> and "font" on <text>, and each
    // element's attribute list admits just one of the two.
    void readFontAttributes(ReportFont& font) const
    {
        if (hasAttr(u"font"))
            font.family = attr(u"font");
        if (hasAttr(u"family"))
            font.family = attr(u"family");
        if (hasAttr(u"size"))
            font.pointSize = fontSize(attr(u"size"));
        if (hasAttr(u"pitch")) {
            const QString pitch = attr(u"pitch").trimmed();
            if (pitch != u"fixed" && pitch != u"variable")
                fail(QStringLiteral("pitch must be fixed or variable"));
            font.fixedPitch = pitch == u"fixed";
        }
        if (hasAttr(u"style")) {
            // A given style replaces the inherited one instead of adding to it: under a bold
            // default font, style="italic" prints italic and not bold, and style="normal" prints
            // plain.
            font.bold = font.italic = font.underline = false;
            for (const QString& word : attr(u"style").split(u' ', Qt::SkipEmptyParts)) {
                if (word == u"bold")
                    font.bold = true;
                else if (word == u"italic")
                    font.italic = true;
                else if (word == u"underline")
                    font.underline = true;
                else if (word != u"normal")
                    fail(QStringLiteral("unknown font style \"%1\"").arg(word));
            }
        }
    }

    // Calls onElement for each direct child of the current element. The callback must consume its
    // child up to the closing tag; if it stopped earlier, the next step would meet that tag, take
    // it for the parent's end and drop the remaining children.
    void readChildren(const std::function<void(QStringView)>& onElement)
    {
        while (xml_.readNextStartElement())
            onElement(xml_.name());
    }

    void readPage(PageSetup& page)
    {
        checkAttributes({u"size", u"orientation", u"width", u"height", u"margins"});
        const QString size = attr(u"size").trimmed().toUpper();
        if (size.isEmpty() || size == u"A4")
            page.sizeMm = {210, 297};
        else if (size == u"A3")
            page.sizeMm = {297, 420};
        else if (size == u"A5")
            page.sizeMm = {148, 210};
        else
            fail(QStringLiteral("unknown page size \"%1\"").arg(size));
        // The named size is only the fallback here, so width or height may replace one side of it:
        // width="100" alone gives 100 x 297.
        page.sizeMm.setWidth(number(u"width", page.sizeMm.width()));
        page.sizeMm.setHeight(number(u"height", page.sizeMm.height()));
        const QString orientation = attr(u"orientation").trimmed();
        if (orientation == u"landscape") {
            // Turned only when it is upright, after width and height are known. A page written as
            // 297 x 210 with orientation="landscape" therefore stays as it is, and 210 x 297
            // becomes 297 x 210.
            if (page.sizeMm.width() < page.sizeMm.height())
                page.sizeMm.transpose();
        } else if (!orientation.isEmpty() && orientation != u"portrait") {
            fail(QStringLiteral("orientation must be portrait or landscape"));
        }
        if (hasAttr(u"margins")) {
            QList<double> values;
            for (const QString& part : attr(u"margins").split(u' ', Qt::SkipEmptyParts)) {
                bool ok = false;
                values.append(part.toDouble(&ok));
                // A part that is not a number converts to 0, which would look like a valid margin,
                // hence the test of ok.
                if (!ok || values.last() < 0)
                    fail(QStringLiteral("bad margins \"%1\"").arg(attr(u"margins")));
            }
            if (values.size() == 1)
                page.marginsMm = {values[0], values[0], values[0], values[0]};
            else if (values.size() == 4)
                page.marginsMm = {values[0], values[1], values[2], values[3]};
            else
                fail(QStringLiteral("margins take one value or four (left top right bottom)"));
        }
        // Later code relies on a body wider than zero: keepInside() clamps to 0..bodyWidth, and
        // std::clamp needs its upper limit not to be below the lower. Side margins of 105 on a 210
        // wide page leave 0 and are refused.
        if (page.sizeMm.width() <= 0 || page.sizeMm.height() <= 0 || page.bodyWidth() <= 0 ||
            page.marginsMm.top() + page.marginsMm.bottom() >= page.sizeMm.height())
            fail(QStringLiteral("the margins leave no room on the page"));
        // Moves to the closing tag, as readChildren() expects.
        xml_.skipCurrentElement();
    }

    void readDefaultFont(ReportFont& font)
    {
        checkAttributes({u"family", u"size", u"style", u"pitch"});
        readFontAttributes(font);
        xml_.skipCurrentElement();
    }

    // The band has been read in full by the time the slot is tested, so the line in the error is
    // that of the second band's end.
    void setBand(std::optional<TemplateBand>& slot, TemplateBand band) const
    {
        if (slot)
            fail(QStringLiteral("the band is given twice"));
        slot = std::move(band);
    }

    // Reads any kind of band; the kind decides which attributes are accepted and what they default
    // to. The attributes are all taken before readChildren(), which moves the reader off the
    // band's tag.
    TemplateBand readBand(BandKind kind, const ReportTemplate& report)
    {
        const bool isHeader = kind == BandKind::DataHeader || kind == BandKind::GroupHeader;
        const bool isRow = kind == BandKind::DataRow;
        if (isHeader)
            checkAttributes({u"height", u"keepWithNext", u"repeat"});
        else if (isRow)
            checkAttributes({u"height", u"keepTogether", u"keepWithNext", u"newPage", u"repeat"});
        else
            checkAttributes({u"height", u"keepWithNext"});
        TemplateBand band;
        band.kind = kind;
        band.sourceLine = static_cast<int>(xml_.lineNumber());
        band.height = number(u"height", 0);
        // Data and group headers stay with the next band by default, so that a heading is not left
        // alone at the foot of a page.
        band.keepWithNext = flag(u"keepWithNext", isHeader);
        band.repeat = (isHeader || isRow) && flag(u"repeat", false);
        band.newPage = isRow && flag(u"newPage", false);
        band.keepTogether = isRow && flag(u"keepTogether", false);
        const double bandWidth = report.page.bodyWidth();
        readChildren([&](QStringView name) {
            // Items get the height as written, since the band grows only after the last one is
            // read. A text without a height in a band without one thus gets 0, whatever its
            // neighbours measure.
            if (name == u"text")
                band.items.push_back(readText(report, band.height, bandWidth));
            else if (name == u"line")
                band.items.push_back(readLine());
            else if (name == u"rect")
                band.items.push_back(readRect());
            else
                unknownElement();
        });
        for (TemplateItem& item : band.items)
            keepInside(item, bandWidth);
        // The written height is a minimum: with height="6", a rect at y=2 that is 10 high makes
        // the band 12. A line may run upwards with a negative height, so its lower end is the
        // larger of its two y values.
        for (const TemplateItem& item : band.items)
            band.height = std::max(band.height, item.kind == TemplateItem::Kind::Line
                                                    ? std::max(item.y, item.y + item.height)
                                                    : item.y + item.height);
        return band;
    }

    // Nothing is printed outside the body: an item reaching past its left or right edge, or above
    // its band, is cut back to it (a line keeps its direction).
    static void keepInside(TemplateItem& item, double bandWidth)
    {
        // Sorts the two ends, clamps each to 0..limit, then restores the direction from the sign
        // of length. With a limit of 190, a line from 200 to 150 (start 200, length -50) becomes
        // start 190, length -40. An item wholly beyond the edge ends up with length 0 at the edge.
        auto clampedSpan = [](double& start, double& length, double limit) {
            const double a = std::clamp(std::min(start, start + length), 0.0, limit);
            const double b = std::clamp(std::max(start, start + length), 0.0, limit);
            if (length >= 0) {
                start = a;
                length = b - a;
            } else {
                start = b;
                length = a - b;
            }
        };
        clampedSpan(item.x, item.width, bandWidth);
        const double top = std::min(item.y, item.y + item.height);
        if (top < 0)
            item.y -= top;
    }

    TemplateItem readText(const ReportTemplate& report, double bandHeight, double bandWidth)
    {
        checkAttributes({u"x", u"y", u"width", u"height", u"align", u"valign", u"font", u"size", u"style",
                         u"pitch", u"wrap", u"fit", u"sizeFrom", u"styleFrom", u"frame", u"frameWidth"});
        TemplateItem item;
        item.kind = TemplateItem::Kind::Text;
        item.sourceLine = static_cast<int>(xml_.lineNumber());
        item.x = number(u"x", 0);
        item.y = number(u"y", 0);
        // An x beyond the body would make the remaining width negative, and number() does not
        // check its fallback, hence the floor of 0. The height below is treated alike.
        item.width = number(u"width", std::max(0.0, bandWidth - item.x));
        item.height = number(u"height", std::max(0.0, bandHeight - item.y));
        // Copied before the item's own attributes are applied, so whatever they leave out comes
        // from the default font.
        item.font = report.font;
        readFontAttributes(item.font);
        item.wrap = flag(u"wrap", true);
        const QString fit = attr(u"fit").trimmed();
        if (!fit.isEmpty() && fit != u"shrink" && fit != u"cut")
            fail(QStringLiteral("fit must be cut or shrink"));
        item.shrink = fit == u"shrink";
        item.sizeFrom = attr(u"sizeFrom").trimmed();
        item.styleFrom = attr(u"styleFrom").trimmed();
        // Parsed while loading, so a faulty expression is reported with its template line and not
        // first met when a row is printed.
        try {
            if (!item.sizeFrom.isEmpty())
                item.sizeExpression = TextTemplate::parseExpression(item.sizeFrom);
            if (!item.styleFrom.isEmpty())
                item.styleExpression = TextTemplate::parseExpression(item.styleFrom);
        } catch (const ReportError& e) {
            fail(e.message());
        }
        Qt::Alignment horizontal = Qt::AlignLeft;
        const QString align = attr(u"align").trimmed();
        if (align == u"center")
            horizontal = Qt::AlignHCenter;
        else if (align == u"right")
            horizontal = Qt::AlignRight;
        else if (!align.isEmpty() && align != u"left")
            fail(QStringLiteral("align must be left, center or right"));
        Qt::Alignment vertical = Qt::AlignTop;
        const QString valign = attr(u"valign").trimmed();
        if (valign == u"middle")
            vertical = Qt::AlignVCenter;
        else if (valign == u"bottom")
            vertical = Qt::AlignBottom;
        else if (!valign.isEmpty() && valign != u"top")
            fail(QStringLiteral("valign must be top, middle or bottom"));
        item.alignment = horizontal | vertical;
        // Sides add up as bits: "left top" gives 1 | 2 = 3, and repeating a side changes nothing.
        for (const QString& side : attr(u"frame").split(u' ', Qt::SkipEmptyParts)) {
            if (side == u"all")
                item.frameSides |= FrameAll;
            else if (side == u"left")
                item.frameSides |= FrameLeft;
            else if (side == u"top")
                item.frameSides |= FrameTop;
            else if (side == u"right")
                item.frameSides |= FrameRight;
            else if (side == u"bottom")
                item.frameSides |= FrameBottom;
            else
                fail(QStringLiteral("unknown frame side \"%1\"").arg(side));
        }
        item.lineWidth = number(u"frameWidth", 0.2);
        // Kept because readElementText() moves on to the closing tag; for a text of several lines,
        // fail() would then name its last line instead of the opening tag's.
        const int line = static_cast<int>(xml_.lineNumber());
        item.text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        // An element nested in the text raises an error on the reader. It is tested before the
        // text is parsed, so that the XML error is reported and not a complaint about a half-read
        // expression.
        if (xml_.hasError())
            fail(xml_.errorString());
        try {
            item.compiled = TextTemplate::parse(item.text);
        } catch (const ReportError& e) {
            throw ReportError(QStringLiteral("Report template, line %1: %2").arg(line).arg(e.message()));
        }
        return item;
    }

    TemplateItem readLine()
    {
        checkAttributes({u"x1", u"y1", u"x2", u"y2", u"width"});
        TemplateItem item;
        item.kind = TemplateItem::Kind::Line;
        item.sourceLine = static_cast<int>(xml_.lineNumber());
        item.x = number(u"x1", 0);
        item.y = number(u"y1", 0);
        // Stored as a signed distance from the first point: y1="5" y2="2" gives height -3. An end
        // left out equals the start, so without y2 the line is horizontal and without x2 vertical.
        // The "width" attribute of a line is its thickness.
        item.width = number(u"x2", item.x) - item.x;
        item.height = number(u"y2", item.y) - item.y;
        item.lineWidth = number(u"width", 0.2);
        xml_.skipCurrentElement();
        return item;
    }

    TemplateItem readRect()
    {
        checkAttributes({u"x", u"y", u"width", u"height", u"lineWidth"});
        TemplateItem item;
        item.kind = TemplateItem::Kind::Rect;
        item.sourceLine = static_cast<int>(xml_.lineNumber());
        item.x = number(u"x", 0);
        item.y = number(u"y", 0);
        // Unlike a text, a rect does not fill the rest of the band when its size is left out; the
        // missing side is 0.
        item.width = number(u"width", 0);
        item.height = number(u"height", 0);
        item.lineWidth = number(u"lineWidth", 0.2);
        xml_.skipCurrentElement();
        return item;
    }

    // Calls itself for a nested <data>, so details may go to any depth. Groups and details keep
    // the order in which they are written.
    TemplateSection readSection(const ReportTemplate& report)
    {
        checkAttributes({u"dataset", u"link", u"newPage", u"printIfEmpty", u"repeat"});
        TemplateSection section;
        section.sourceLine = static_cast<int>(xml_.lineNumber());
        section.dataSet = attr(u"dataset").trimmed();
        if (section.dataSet.isEmpty())
            fail(QStringLiteral("<data> needs a dataset"));
        // "szem_id" gives the pair (szem_id, szem_id), and "a=b, c" gives (a, b) and (c, c). "a=",
        // "=b" and "a=b=c" are refused, while a comma directly at the end is ignored.
        for (const QString& pair : attr(u"link").split(u',', Qt::SkipEmptyParts)) {
            const QStringList sides = pair.split(u'=');
            const QString detail = sides.value(0).trimmed();
            const QString master = sides.size() > 1 ? sides.value(1).trimmed() : detail;
            if (detail.isEmpty() || master.isEmpty() || sides.size() > 2)
                fail(QStringLiteral("bad link \"%1\"").arg(pair));
            section.links.emplace_back(detail, master);
        }
        section.newPage = flag(u"newPage", false);
        section.printIfEmpty = flag(u"printIfEmpty", false);
        section.repeat = flag(u"repeat", false);
        readChildren([&](QStringView name) {
            if (name == u"header")
                setBand(section.header, readBand(BandKind::DataHeader, report));
            else if (name == u"footer")
                setBand(section.footer, readBand(BandKind::DataFooter, report));
            else if (name == u"row")
                setBand(section.row, readBand(BandKind::DataRow, report));
            else if (name == u"group")
                section.groups.push_back(readGroup(report));
            else if (name == u"data")
                section.details.push_back(readSection(report));
            else
                unknownElement();
        });
        return section;
    }

    TemplateGroup readGroup(const ReportTemplate& report)
    {
        checkAttributes({u"key", u"newPage"});
        TemplateGroup group;
        group.key = attr(u"key").trimmed();
        if (group.key.isEmpty())
            fail(QStringLiteral("<group> needs a key"));
        // The parser's error carries no template line of its own, so it is raised again through
        // fail() while the reader is still on the <group> tag.
        try {
            group.keyExpression = TextTemplate::parseExpression(group.key);
        } catch (const ReportError& e) {
            fail(e.message());
        }
        group.newPage = flag(u"newPage", false);
        readChildren([&](QStringView name) {
            if (name == u"header")
                setBand(group.header, readBand(BandKind::GroupHeader, report));
            else if (name == u"footer")
                setBand(group.footer, readBand(BandKind::GroupFooter, report));
            else
                unknownElement();
        });
        return group;
    }

    // Owned by the caller and used by reference, so it must outlive this object. Any call that
    // advances it also changes what attr() and fail() see.
    QXmlStreamReader& xml_;
};

} // namespace

ReportTemplate ReportTemplate::fromXml(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    return TemplateReader(reader).read();
}

// Reads from the device's current position; the device must already be open for reading, and it is
// neither opened nor closed here.
ReportTemplate ReportTemplate::load(QIODevice& device)
{
    QXmlStreamReader reader(&device);
    return TemplateReader(reader).read();
}

ReportTemplate ReportTemplate::loadFile(const QString& path)
{
    QFile file(path);
    // Thrown outside the try below, because this message already contains the path and would
    // otherwise show it twice.
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(
            QStringLiteral("Report template %1 cannot be read: %2").arg(path, file.errorString()));
    try {
        return load(file);
    } catch (const ReportError& e) {
        throw ReportError(path + QStringLiteral(": ") + e.message());
    }
}

} // namespace platform
