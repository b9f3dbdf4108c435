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

constexpr double PointsPerMm = 72.0 / 25.4;

QString alignmentName(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return QStringLiteral("Right");
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("Center");
    return QStringLiteral("Left");
}

} // namespace

void ReportExcelXmlWriter::write(const ReportDocument& document, QIODevice& device)
{
    const ReportSheet sheet = ReportSheet::fromDocument(document);

    // One style per font and alignment in use.
    std::map<std::pair<int, int>, QString> styles;
    for (const SheetRow& row : sheet.rows) {
        for (const SheetCell& cell : row.cells) {
            const auto key = std::make_pair(cell.font, static_cast<int>(cell.alignment));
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
    xml.writeStartElement(QStringLiteral("Workbook"));
    xml.writeDefaultNamespace(ss);
    xml.writeNamespace(QStringLiteral("urn:schemas-microsoft-com:office:office"), QStringLiteral("o"));
    xml.writeNamespace(QStringLiteral("urn:schemas-microsoft-com:office:excel"), QStringLiteral("x"));
    xml.writeNamespace(ss, QStringLiteral("ss"));

    xml.writeStartElement(QStringLiteral("Styles"));
    for (const auto& [key, id] : styles) {
        const ReportFont font = static_cast<size_t>(key.first) < document.fonts.size()
                                    ? document.fonts[static_cast<size_t>(key.first)]
                                    : ReportFont();
        xml.writeStartElement(QStringLiteral("Style"));
        xml.writeAttribute(ss, QStringLiteral("ID"), id);
        xml.writeEmptyElement(QStringLiteral("Alignment"));
        xml.writeAttribute(ss, QStringLiteral("Horizontal"), alignmentName(Qt::Alignment(key.second)));
        xml.writeAttribute(ss, QStringLiteral("Vertical"), QStringLiteral("Top"));
        xml.writeEmptyElement(QStringLiteral("Font"));
        xml.writeAttribute(ss, QStringLiteral("FontName"), font.family);
        xml.writeAttribute(ss, QStringLiteral("Size"), QString::number(font.pointSize));
        if (font.bold)
            xml.writeAttribute(ss, QStringLiteral("Bold"), QStringLiteral("1"));
        if (font.italic)
            xml.writeAttribute(ss, QStringLiteral("Italic"), QStringLiteral("1"));
        if (font.underline)
            xml.writeAttribute(ss, QStringLiteral("Underline"), QStringLiteral("Single"));
        xml.writeEndElement();
    }
    xml.writeEndElement(); // Styles

    xml.writeStartElement(QStringLiteral("Worksheet"));
    xml.writeAttribute(ss, QStringLiteral("Name"), ReportSheet::sheetName(document.name));
    xml.writeStartElement(QStringLiteral("Table"));
    for (double width : sheet.columnWidthsMm) {
        xml.writeEmptyElement(QStringLiteral("Column"));
        xml.writeAttribute(ss, QStringLiteral("Width"), QString::number(width * PointsPerMm, 'f', 1));
    }
    for (const SheetRow& row : sheet.rows) {
        xml.writeStartElement(QStringLiteral("Row"));
        xml.writeAttribute(ss, QStringLiteral("Height"), QString::number(row.heightMm * PointsPerMm, 'f', 1));
        int nextColumn = 0;
        for (const SheetCell& cell : row.cells) {
            xml.writeStartElement(QStringLiteral("Cell"));
            if (cell.column != nextColumn)
                xml.writeAttribute(ss, QStringLiteral("Index"), QString::number(cell.column + 1));
            xml.writeAttribute(ss, QStringLiteral("StyleID"),
                               styles[std::make_pair(cell.font, static_cast<int>(cell.alignment))]);
            xml.writeStartElement(QStringLiteral("Data"));
            const bool number = cell.value.isValid();
            xml.writeAttribute(ss, QStringLiteral("Type"),
                               number ? QStringLiteral("Number") : QStringLiteral("String"));
            xml.writeCharacters(XmlText(cell.text));
            xml.writeEndElement(); // Data
            xml.writeEndElement(); // Cell
            nextColumn = cell.column + 1;
        }
        xml.writeEndElement(); // Row
    }
    xml.writeEndElement(); // Table
    xml.writeStartElement(QStringLiteral("urn:schemas-microsoft-com:office:excel"),
                          QStringLiteral("WorksheetOptions"));
    xml.writeStartElement(QStringLiteral("urn:schemas-microsoft-com:office:excel"),
                          QStringLiteral("PageSetup"));
    xml.writeEmptyElement(QStringLiteral("urn:schemas-microsoft-com:office:excel"), QStringLiteral("Layout"));
    xml.writeAttribute(
        QStringLiteral("urn:schemas-microsoft-com:office:excel"), QStringLiteral("Orientation"),
        document.page.sizeMm.width() > document.page.sizeMm.height() ? QStringLiteral("Landscape")
                                                                     : QStringLiteral("Portrait"));
    xml.writeEndElement(); // PageSetup
    xml.writeEndElement(); // WorksheetOptions
    xml.writeEndElement(); // Worksheet
    xml.writeEndElement(); // Workbook
    xml.writeEndDocument();
    if (xml.hasError())
        throw ReportError(
            QStringLiteral("The Excel XML file cannot be written: %1").arg(device.errorString()));
}

} // namespace platform
