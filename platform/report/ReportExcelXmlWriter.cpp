/*
 * Writes a computed report as an Excel XML workbook with one sheet. The document is first turned
 * into a ReportSheet of rows and cells; one walk over the cells collects the distinct styles, a
 * second writes the cells, and both find a style through the same key. The output runs strictly
 * forward through one XML writer: styles, columns, rows, then print options and page breaks, so
 * whatever an early part needs must be known before writing starts. A failed write surfaces as a
 * ReportError after the last element.
 */
#include "platform/report/ReportError.h"
#include "platform/report/ReportSheet.h"
#include "platform/report/ReportWriters.h"
#include "platform/text/XmlText.h"

#include <QIODevice>
#include <QXmlStreamWriter>

#include <map>
#include <tuple>

namespace platform {

namespace {

// Excel's column width unit (a character of the default font) in points.
constexpr double PointsPerCharacter = 5.6;

// Looks at the horizontal flags only; whatever is neither right nor centred, justified text
// included, becomes Left.
QString alignmentName(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return QStringLiteral("Right");
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("Center");
    return QStringLiteral("Left");
}

using StyleKey = std::tuple<int, int, QString, bool>; // font, alignment, number format, heading

// Both walks over the cells must build their keys here, with the heading mark of the cell's own
// row, or a cell would not find its style again.
StyleKey styleKey(const SheetCell& cell, bool heading)
{
    return {cell.font, static_cast<int>(cell.alignment), cell.numberFormat(), heading};
}

QString dataText(const SheetCell& cell)
{
    switch (cell.type) {
    case SheetValue::Number:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 goes out as 0.3. The decimal
        // point does not depend on the locale, as the file format requires.
        return QString::number(cell.number, 'g', 15);
    case SheetValue::Date:
    case SheetValue::DateTime:
        // The file format has a single DateTime type, so a plain date is written with a time part
        // too.
        return cell.dateTime.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    case SheetValue::Text:
        break;
    }
    return XmlText(cell.text); // without the characters that XML 1.0 forbids
}

// Must stay in step with dataText: Excel rejects a workbook whose text does not parse as the
// declared type.
QString dataType(const SheetCell& cell)
{
    switch (cell.type) {
    case SheetValue::Number:
        return QStringLiteral("Number");
    case SheetValue::Date:
    case SheetValue::DateTime:
        return QStringLiteral("DateTime");
    case SheetValue::Text:
        break;
    }
    return QStringLiteral("String");
}

} // namespace

void ReportExcelXmlWriter::write(const ReportDocument& document, QIODevice& device)
{
    const ReportSheet sheet = ReportSheet::fromDocument(document);

    // One style per font, alignment, number format and heading mark in use.
    std::map<StyleKey, QString> styles;
    // The styles are gathered before any output because the Styles element precedes the cells and
    // the writer cannot go back.
    for (const SheetRow& row : sheet.rows) {
        for (const SheetCell& cell : row.cells) {
            const StyleKey key = styleKey(cell, row.headings);
            if (!styles.count(key))
                styles.emplace(key, QStringLiteral("s%1").arg(styles.size() + 1));
        }
    }

    QXmlStreamWriter xml(&device);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeProcessingInstruction(QStringLiteral("mso-application"),
                                   QStringLiteral("progid=\"Excel.Sheet\""));
    const QString ss = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
    const QString x = QStringLiteral("urn:schemas-microsoft-com:office:excel");
    xml.writeStartElement(QStringLiteral("Workbook"));
    // The namespace declarations must directly follow the start of Workbook, while its tag is
    // still open, so that they land on the root and hold for the whole file.
    xml.writeDefaultNamespace(ss);
    xml.writeNamespace(QStringLiteral("urn:schemas-microsoft-com:office:office"), QStringLiteral("o"));
    xml.writeNamespace(x, QStringLiteral("x"));
    // The same namespace is bound twice: the default one covers elements, but attributes do not
    // inherit it and need the ss prefix.
    xml.writeNamespace(ss, QStringLiteral("ss"));

    xml.writeStartElement(QStringLiteral("Styles"));
    for (const auto& [key, id] : styles) {
        const auto& [fontIndex, alignment, numberFormat, heading] = key;
        // An index outside the font list falls back to a default font; a negative one turns into a
        // huge size_t and fails the same test.
        const ReportFont font = static_cast<size_t>(fontIndex) < document.fonts.size()
                                    ? document.fonts[static_cast<size_t>(fontIndex)]
                                    : ReportFont();
        xml.writeStartElement(QStringLiteral("Style"));
        xml.writeAttribute(ss, QStringLiteral("ID"), id);
        // Attributes written after an empty element belong to it until the next element starts, so
        // each must follow its element directly, and no end call is due.
        xml.writeEmptyElement(QStringLiteral("Alignment"));
        xml.writeAttribute(ss, QStringLiteral("Horizontal"), alignmentName(Qt::Alignment(alignment)));
        xml.writeAttribute(ss, QStringLiteral("Vertical"), QStringLiteral("Top"));
        // Heading rows get a line below and, further down, bold type whatever their font says.
        // This is why the heading mark is part of the key.
        if (heading) {
            xml.writeStartElement(QStringLiteral("Borders"));
            xml.writeEmptyElement(QStringLiteral("Border"));
            xml.writeAttribute(ss, QStringLiteral("Position"), QStringLiteral("Bottom"));
            xml.writeAttribute(ss, QStringLiteral("LineStyle"), QStringLiteral("Continuous"));
            xml.writeAttribute(ss, QStringLiteral("Weight"), QStringLiteral("1"));
            xml.writeEndElement(); // Borders
        }
        xml.writeEmptyElement(QStringLiteral("Font"));
        xml.writeAttribute(ss, QStringLiteral("FontName"), font.family);
        xml.writeAttribute(ss, QStringLiteral("Size"), QString::number(font.pointSize));
        if (font.bold || heading)
            xml.writeAttribute(ss, QStringLiteral("Bold"), QStringLiteral("1"));
        if (font.italic)
            xml.writeAttribute(ss, QStringLiteral("Italic"), QStringLiteral("1"));
        if (font.underline)
            xml.writeAttribute(ss, QStringLiteral("Underline"), QStringLiteral("Single"));
        if (!numberFormat.isEmpty()) {
            xml.writeEmptyElement(QStringLiteral("NumberFormat"));
            xml.writeAttribute(ss, QStringLiteral("Format"), numberFormat);
        }
        xml.writeEndElement(); // Style
    }
    xml.writeEndElement(); // Styles

    xml.writeStartElement(QStringLiteral("Worksheet"));
    xml.writeAttribute(ss, QStringLiteral("Name"), ReportSheet::sheetName(document.name));
    xml.writeStartElement(QStringLiteral("Table"));
    for (double width : sheet.columnWidths) {
        xml.writeEmptyElement(QStringLiteral("Column"));
        // A column 10 characters wide becomes 56.0 points.
        xml.writeAttribute(ss, QStringLiteral("Width"), QString::number(width * PointsPerCharacter, 'f', 1));
    }
    for (const SheetRow& row : sheet.rows) {
        xml.writeStartElement(QStringLiteral("Row"));
        // The column a cell takes when it carries no Index, counted from 0. It starts again at 0
        // in each row.
        int nextColumn = 0;
        for (const SheetCell& cell : row.cells) {
            xml.writeStartElement(QStringLiteral("Cell"));
            // Index is written only after a gap and counts from 1. After a cell over columns 0 to
            // 2, which gets MergeAcross 2, nextColumn is 3; a cell at column 4 then needs Index 5.
            if (cell.column != nextColumn)
                xml.writeAttribute(ss, QStringLiteral("Index"), QString::number(cell.column + 1));
            if (cell.lastColumn > cell.column)
                xml.writeAttribute(ss, QStringLiteral("MergeAcross"),
                                   QString::number(cell.lastColumn - cell.column));
            // The key is present, since the first walk saw the same cells. A key missing here
            // would get an empty id, and the Styles element is already closed.
            xml.writeAttribute(ss, QStringLiteral("StyleID"), styles[styleKey(cell, row.headings)]);
            xml.writeStartElement(QStringLiteral("Data"));
            xml.writeAttribute(ss, QStringLiteral("Type"), dataType(cell));
            xml.writeCharacters(dataText(cell));
            xml.writeEndElement(); // Data
            xml.writeEndElement(); // Cell
            nextColumn = cell.lastColumn + 1;
        }
        xml.writeEndElement(); // Row
    }
    xml.writeEndElement(); // Table

    // Printed as the report: its orientation, as wide as one page, the page number in the header;
    // the rows down to the column headings stay at the top.
    xml.writeStartElement(x, QStringLiteral("WorksheetOptions"));
    // These options live in Excel's own namespace, so each element and attribute below names it;
    // without it they would fall into the spreadsheet namespace.
    xml.writeStartElement(x, QStringLiteral("PageSetup"));
    xml.writeEmptyElement(x, QStringLiteral("Layout"));
    xml.writeAttribute(x, QStringLiteral("Orientation"),
                       sheet.landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait"));
    if (!sheet.printHeader.isEmpty()) {
        xml.writeEmptyElement(x, QStringLiteral("Header"));
        xml.writeAttribute(x, QStringLiteral("Data"), sheet.printHeader);
    }
    xml.writeEndElement(); // PageSetup
    xml.writeEmptyElement(x, QStringLiteral("FitToPage"));
    xml.writeStartElement(x, QStringLiteral("Print"));
    xml.writeTextElement(x, QStringLiteral("FitWidth"), QStringLiteral("1"));
    xml.writeTextElement(x, QStringLiteral("FitHeight"), QStringLiteral("0"));
    xml.writeTextElement(x, QStringLiteral("PaperSizeIndex"), QStringLiteral("9"));
    xml.writeEndElement(); // Print
    if (sheet.frozenRows > 0) {
        // One number serves both settings: with 3 frozen rows the split lies below three rows, and
        // the lower pane starts at row 3 counted from 0.
        const QString rows = QString::number(sheet.frozenRows);
        xml.writeEmptyElement(x, QStringLiteral("FreezePanes"));
        xml.writeEmptyElement(x, QStringLiteral("FrozenNoSplit"));
        xml.writeTextElement(x, QStringLiteral("SplitHorizontal"), rows);
        xml.writeTextElement(x, QStringLiteral("TopRowBottomPane"), rows);
        xml.writeTextElement(x, QStringLiteral("ActivePane"), QStringLiteral("2"));
    }
    xml.writeEndElement(); // WorksheetOptions
    // A page break before every row that starts a report page of its own.
    bool anyBreak = false;
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        if (!sheet.rows[r].pageBreak)
            continue;
        // The enclosing elements are opened at the first break found, so a sheet without breaks
        // gets no empty PageBreaks.
        if (!anyBreak) {
            xml.writeStartElement(x, QStringLiteral("PageBreaks"));
            xml.writeStartElement(x, QStringLiteral("RowBreaks"));
            anyBreak = true;
        }
        xml.writeStartElement(x, QStringLiteral("RowBreak"));
        // The index from 0 equals the number of rows above the break: a break before the 41st row
        // is written as 40.
        xml.writeTextElement(x, QStringLiteral("Row"), QString::number(r));
        xml.writeEndElement(); // RowBreak
    }
    if (anyBreak) {
        xml.writeEndElement(); // RowBreaks
        xml.writeEndElement(); // PageBreaks
    }
    xml.writeEndElement(); // Worksheet
    xml.writeEndElement(); // Workbook
    xml.writeEndDocument();
    // The writer remembers a failed write, so one check at the end covers all the output above. By
    // then the device may already hold part of the file.
    if (xml.hasError())
        throw ReportError(QStringLiteral("Az Excel XML fájl nem írható: %1").arg(device.errorString()));
}

} // namespace platform
