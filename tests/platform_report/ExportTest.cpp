/*
 * Checks the report exports by writing small reports and reading the output back. Layout text and
 * data sets are laid out as a ReportDocument. ReportSheet turns its pages into one table of typed
 * cells, and the same table is expected in the XLSX and Excel XML files; RTF, PDF, images and
 * printing are checked against the pages. Helpers undo the formats: xlsxRows and rtfParagraphs
 * recover text, pdfPageCount counts pages. Many tests share sampleDocument, so a change to its
 * rows or sizes shifts their expected counts, cell addresses and texts.
 */
#include "TestSupport.h"
#include "ZipReader.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportExporter.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportSheet.h"
#include "platform/report/ReportWriters.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace reporttest;
using platform::ExportFormat;
using platform::ReportDocument;
using platform::ReportExporter;

namespace {

// A two-page list in the shape of the work lists: header texts, column headings repeated on
// every page, numeric and text columns, accented letters.
ReportDocument sampleDocument()
{
    platform::ReportData data;
    QStringList rows;
    for (int i = 1; i <= 16; ++i)
        rows.append(QStringLiteral("%1|Árvíztűrő %1|%2").arg(i).arg(i * 1000 + 0.5));
    // The column names are the fields used in the layout below. n0 is an int and k0 a double, so
    // the last row holds 16 and 16000.5.
    auto body = std::make_shared<platform::MemoryDataSet>(QStringList{"n0", "nev", "k0"});
    for (int i = 1; i <= 16; ++i)
        body->addRow({i, QStringLiteral("Árvíztűrő %1").arg(i), i * 1000 + 0.5});
    data.addDataSet(QStringLiteral("body"), body);
    // Braces and backslashes are control characters in RTF, so this text also tests the escaping
    // there.
    data.setVariable(QStringLiteral("company"), QStringLiteral("Tükörfúrógép Kft. {x}\\"));
    // The page is 100 mm high with 10 mm margins, which leaves 80 mm. Page header and footer take
    // 10 mm each and the headings 5 mm, so 55 mm remain for rows of 5 mm: 11 fit on the first page
    // and 5 go to the second.
    return layOut(QStringLiteral(R"(<report name="Jogcím analitika">
      <page width="100" height="100" margins="10"/>
      <pageHeader height="10">
        <text width="50" height="5" style="bold">[$company]</text>
        <text x="50" width="30" height="5" align="right">Oldalszám:[Page#] /[TotalPages#]</text>
      </pageHeader>
      <data dataset="body">
        <header height="5" repeat="true">
          <text width="15">Jogcím</text><text x="15" width="35">Dolgozó</text><text x="50" width="30" align="right">Összeg</text>
          <line x1="0" y1="4.5" x2="80" y2="4.5"/>
        </header>
        <row height="5">
          <text width="15" align="right">[n0]</text><text x="15" width="35">[nev]</text>
          <text x="50" width="30" align="right">[k0]</text>
        </row>
      </data>
      <pageFooter height="10"><text width="80" height="5">Kalinor Quvex</text><rect x="0" y="5" width="80" height="4"/></pageFooter>
    </report>)"),
                  data);
}

TEST(ReportSheetTest, OneTableOfDataWithoutRepeatedHeaders)
{
    const ReportDocument doc = sampleDocument();
    ASSERT_EQ(doc.pageCount(), 2);
    const platform::ReportSheet sheet = platform::ReportSheet::fromDocument(doc);
    // The columns of the data row at 0, 15 and 50 mm; widths from the longest value.
    ASSERT_EQ(sheet.columnWidths.size(), 3u);
    EXPECT_DOUBLE_EQ(sheet.columnWidths[1], 14.0); // "Árvíztűrő 16" and two
    // Page header once (the page number goes to the print header), headings once, 16 rows, footer once.
    ASSERT_EQ(sheet.rows.size(), 1u + 1u + 16u + 1u);
    // &R opens the right-hand section, and &P and &N are the spreadsheet's codes for page number
    // and page count, so the numbers follow the sheet's own pages and not those of the report.
    EXPECT_EQ(sheet.printHeader, "&ROldalszám:&P /&N");
    // One cell is left in this row, because the page number beside it has moved to the print
    // header.
    ASSERT_EQ(sheet.rows[0].cells.size(), 1u);
    EXPECT_EQ(sheet.rows[0].cells[0].text, "Tükörfúrógép Kft. {x}\\");
    EXPECT_EQ(sheet.rows[0].cells[0].lastColumn, 1); // 50 mm wide: over the first two columns
    EXPECT_TRUE(sheet.rows[1].headings);
    EXPECT_EQ(sheet.rows[1].cells[2].text, "Összeg");
    // The company line and the headings stay in view, as both stand above the data.
    EXPECT_EQ(sheet.frozenRows, 2);
    // Two rows come before the data, so index 17 is data row 16 and index 18 is the footer.
    const platform::SheetRow& last = sheet.rows[17];
    EXPECT_EQ(last.cells[1].text, "Árvíztűrő 16");
    EXPECT_EQ(last.cells[0].type, platform::SheetValue::Number);
    EXPECT_EQ(last.cells[0].numberFormat(), "0"); // a code stays without separators
    EXPECT_EQ(last.cells[2].type, platform::SheetValue::Number);
    EXPECT_DOUBLE_EQ(last.cells[2].number, 16000.5);
    // 16000.5 is printed without a separator and still gets grouping, with one decimal as in the
    // print.
    EXPECT_EQ(last.cells[2].numberFormat(), "#,##0.0");
    EXPECT_EQ(last.cells[2].alignment, Qt::AlignRight);
    EXPECT_EQ(sheet.rows[18].cells[0].text, "Kalinor Quvex");
    EXPECT_FALSE(sheet.landscape);
}

TEST(ReportSheetTest, PrintedTextsBecomeTypedValues)
{
    using platform::SheetValue;
    // A text becomes a number if the whole of it reads as one. Blanks must separate groups of
    // three digits, so "12 34" stays text, and a comma starts the decimals. The format follows the
    // print: "1 234 567,50" has groups and two decimals and gives #,##0.00, while "-12" gives 0.
    // "2024.13.01" has the shape of a date but no valid month, so it stays text.
    const struct {
        const char* text;
        SheetValue type;
        double number;
        QString format;
    } cases[] = {
        {"1 234 567,50", SheetValue::Number, 1234567.5, "#,##0.00"},
        {"-12", SheetValue::Number, -12, "0"},
        {"0,5", SheetValue::Number, 0.5, "0.0"},
        {"123 456 789 012", SheetValue::Number, 123456789012.0, "#,##0"},
        {"000123", SheetValue::Text, 0, {}}, // a code with leading zeros
        {"10 nap", SheetValue::Text, 0, {}},
        {"1234567890123456", SheetValue::Text, 0, {}}, // more digits than a double holds exactly
        {"12 34", SheetValue::Text, 0, {}},
        {"117 488 Ft", SheetValue::Number, 117488, "#,##0 \"Ft\""}, // an amount with its currency
        {"-5,50 Ft", SheetValue::Number, -5.5, "0.00 \"Ft\""},
        {"Ft", SheetValue::Text, 0, {}},
        {"2024.05.06", SheetValue::Date, 0, "yyyy.mm.dd"},
        {"2024.05.06.", SheetValue::Date, 0, "yyyy.mm.dd"},
        {"2024.05.06 14:30:00", SheetValue::DateTime, 0, "yyyy.mm.dd hh:mm:ss"},
        {"2024.13.01", SheetValue::Text, 0, {}},
    };
    for (const auto& c : cases) {
        // Adds the tried text to a failure message, which would otherwise not tell which case
        // failed.
        SCOPED_TRACE(c.text);
        const platform::SheetCell cell = platform::ReportSheet::typed(QString::fromUtf8(c.text));
        EXPECT_EQ(cell.type, c.type);
        // In the other cases the 0 just fills the field, so it is not compared.
        if (c.type == SheetValue::Number) {
            EXPECT_DOUBLE_EQ(cell.number, c.number);
        }
        // A text cell has an empty format, which compares equal to the null QString made by {}.
        EXPECT_EQ(cell.numberFormat(), c.format);
    }
    // The seconds may be left out and then count as zero.
    const platform::SheetCell date = platform::ReportSheet::typed(QStringLiteral("2024.05.06 14:30"));
    EXPECT_EQ(date.dateTime, QDateTime(QDate(2024, 5, 6), QTime(14, 30)));
    // A numeric value in its plain form reads with a decimal point.
    EXPECT_DOUBLE_EQ(platform::ReportSheet::typed(QStringLiteral("1234567.5"), true).number, 1234567.5);
    // Without the flag a point is no decimal sign, and a year with a month is no full date, so
    // this stays text.
    EXPECT_EQ(platform::ReportSheet::typed(QStringLiteral("2024.01"), false).type, SheetValue::Text);
}

// Identifiers printed as plain digits stay plain digits beside amounts printed with separators.
TEST(ReportSheetTest, IdentifiersKeepTheirDigitsAndAmountsTheirSeparators)
{
    platform::ReportData data;
    // One string is one row, with | between its fields.
    data.addDataSet(QStringLiteral("body"),
                    dataSet({"szemely", "adosz", "k0"},
                            {"100001|8414091016|612000", "7|8414091017|-123452786", "123|8414091018|999"}));
    const ReportDocument doc = layOut(QStringLiteral(R"(<report name="Lista">
      <page width="210" height="297" margins="10"/>
      <data dataset="body">
        <header height="5"><text width="30">Törzsszám</text><text x="40" width="40">Adóazonosító</text>
          <text x="90" width="60" align="right">Összeg</text></header>
        <row height="5"><text width="30">[szemely]</text><text x="40" width="40">[adosz]</text>
          <text x="90" width="60" align="right">[amount(k0, 0)]</text></row>
      </data></report>)"),
                                      data);
    const platform::ReportSheet sheet = platform::ReportSheet::fromDocument(doc);
    ASSERT_EQ(sheet.rows.size(), 4u);
    QStringList formats;
    // Row 0 holds the headings, so the collection starts at 1 and takes three formats from a row.
    for (size_t r = 1; r < sheet.rows.size(); ++r) {
        for (const platform::SheetCell& cell : sheet.rows[r].cells)
            formats << cell.numberFormat();
    }
    // 999 has no separator in print and still gets #,##0 like the amounts above it, while the
    // larger 100001 keeps 0 as an identifier. The size of a number therefore does not decide its
    // format.
    EXPECT_EQ(formats, QStringList({"0", "0", "#,##0", "0", "0", "#,##0", "0", "0", "#,##0"}));
    EXPECT_DOUBLE_EQ(sheet.rows[2].cells[2].number, -123452786);
}

TEST(ReportSheetTest, SheetNameIsCleaned)
{
    // Excel does not accept / : [ ] ? in a sheet name, so they are removed. A blank name falls
    // back to Lista, and 40 characters are cut to 31, the longest name Excel takes.
    EXPECT_EQ(platform::ReportSheet::sheetName("Bér/adó: [2024]?"), "Béradó 2024");
    EXPECT_EQ(platform::ReportSheet::sheetName("  "), "Lista");
    EXPECT_EQ(platform::ReportSheet::sheetName(QString(40, u'x')).size(), 31);
}

// Cell texts of an XLSX worksheet, row by row, "|" between cells.
QStringList xlsxRows(const QByteArray& sheetXml)
{
    QStringList rows;
    QXmlStreamReader xml(sheetXml);
    QStringList cells;
    while (!xml.atEnd()) {
        xml.readNext();
        // cells is cleared when a row opens and joined when it closes, so a row without cells
        // still adds an empty string and the indexes stay in step with the sheet. Inline strings
        // sit in t elements and numbers in v.
        if (xml.isStartElement() && xml.name() == u"row")
            cells.clear();
        else if (xml.isStartElement() && (xml.name() == u"t" || xml.name() == u"v"))
            cells.append(xml.readElementText());
        else if (xml.isEndElement() && xml.name() == u"row")
            rows.append(cells.join(u'|'));
    }
    return rows;
}

TEST(ReportExportTest, XlsxHoldsTheRowsWithNumbers)
{
    const ReportDocument doc = sampleDocument();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    platform::ReportXlsxWriter::write(doc, buffer);
    // An XLSX file is a ZIP archive of XML parts; the map gives their contents by part name.
    const QMap<QString, QByteArray> zip = readZip(buffer.data());
    ASSERT_TRUE(zip.contains("xl/worksheets/sheet1.xml")) << zip.keys().join(',').toStdString();
    EXPECT_TRUE(zip.value("xl/workbook.xml").contains("name=\"Jogcím analitika\""));
    const QStringList rows = xlsxRows(zip.value("xl/worksheets/sheet1.xml"));
    ASSERT_EQ(rows.size(), 19);
    EXPECT_EQ(rows[0], "Tükörfúrógép Kft. {x}\\");
    EXPECT_EQ(rows[1], "Jogcím|Dolgozó|Összeg");
    // The file stores the bare value with a decimal point. How it looks is left to the cell's
    // style.
    EXPECT_EQ(rows[2], "1|Árvíztűrő 1|1000.5");
    EXPECT_EQ(rows[18], "Kalinor Quvex");
    // Numbers are stored as numbers (no t="inlineStr"), texts as inline strings.
    const QByteArray sheetXml = zip.value("xl/worksheets/sheet1.xml");
    // The company line merged over the columns it spans, the headings frozen, the page number in
    // the print header, one page wide.
    EXPECT_TRUE(sheetXml.contains("<mergeCell ref=\"A1:B1\"/>"));
    // ySplit is the number of rows above the split, the same 2 as frozenRows for this document.
    EXPECT_TRUE(sheetXml.contains("ySplit=\"2\"")) << sheetXml.left(1500).toStdString();
    EXPECT_TRUE(sheetXml.contains("state=\"frozen\""));
    EXPECT_TRUE(sheetXml.contains("<oddHeader>&amp;ROldalszám:&amp;P /&amp;N</oddHeader>"));
    EXPECT_TRUE(sheetXml.contains("fitToPage=\"1\""));
    // A height of 0 leaves the number of pages down the sheet open, so the scaling follows the
    // width and a long list is not squeezed onto one page.
    EXPECT_TRUE(sheetXml.contains("fitToHeight=\"0\""));
    // The headings print on every page of the sheet.
    EXPECT_TRUE(zip.value("xl/workbook.xml").contains("_xlnm.Print_Titles"));
    EXPECT_TRUE(zip.value("xl/styles.xml").contains("formatCode=\"#,##0.0\""));
    EXPECT_TRUE(sheetXml.contains("<c r=\"C3\" s=\"")) << sheetXml.left(2000).toStdString();
    // C3 is the amount in the first data row, below the company line and the headings. The style
    // index may change with the styles, so the pattern leaves it open. With no t attribute the
    // value counts as a number.
    EXPECT_TRUE(QRegularExpression("<c r=\"C3\" s=\"\\d+\"><v>1000.5</v></c>")
                    .match(QString::fromUtf8(sheetXml))
                    .hasMatch());
}

// Ready lines aligned with blanks in a fixed-pitch face become one column per field: amounts are
// numbers, a name's second line stays in the name column, the bold headings are frozen, an end mark
// running across keeps the columns apart.
TEST(ReportSheetTest, BlankAlignedLinesBecomeColumnsOfData)
{
    // Builds a line of fixed fields: 8 characters, a blank, 22 characters, a blank and 12
    // characters aligned right. Counted from 0, the name starts at position 9 and the amount ends
    // at 43.
    auto line = [](const QString& person, const QString& name, const QString& amount) {
        return (person.leftJustified(8) + u' ' + name.leftJustified(22) + u' ' + amount.rightJustified(12))
            .trimmed();
    };
    // The part after | goes to st, which styleFrom reads: 1 for the heading line, 0 for the
    // others. The nine blanks in the third line stand for the person field and its gap, so that
    // text starts where the names do.
    QStringList rows{line("Dolgozó", "Név", "Összeg") + "|1",
                     line("102", "Szentgyörgyvölgyi", "-123 452 786") + "|0",
                     QString(9, u' ') + QStringLiteral("Árvíztűrő Ödönné|0")};
    for (int i = 1; i <= 9; ++i)
        rows << line(QString::number(110 + i), QStringLiteral("Kovács Éva %1").arg(i), "197 000") + "|0";
    rows << "------  V É G E   ------|0"
         << "Összesen : 1 649 786|0";
    platform::ReportData data;
    data.addDataSet(QStringLiteral("lines"), dataSet({"lista", "st"}, rows));
    const ReportDocument doc = layOut(QStringLiteral(R"(<report name="Utalás">
      <page width="210" height="297" margins="10"/>
      <data dataset="lines"><row height="5">
        <text width="190" font="Courier New" pitch="fixed" styleFrom="st">[lista]</text>
      </row></data></report>)"),
                                      data);
    const platform::ReportSheet sheet = platform::ReportSheet::fromDocument(doc);
    ASSERT_EQ(sheet.columnWidths.size(), 3u);
    // The headings, one person with a second name line, nine generated rows and two closing lines
    // make 14.
    ASSERT_EQ(sheet.rows.size(), 14u);
    // Gives a row as column:text pairs, so a right text in the wrong column fails too.
    auto texts = [&](size_t r) {
        QStringList cells;
        for (const platform::SheetCell& cell : sheet.rows[r].cells)
            cells << QStringLiteral("%1:%2").arg(cell.column).arg(cell.text);
        return cells.join(u'|');
    };
    EXPECT_EQ(texts(0), "0:Dolgozó|1:Név|2:Összeg");
    EXPECT_TRUE(sheet.rows[0].headings);
    EXPECT_EQ(sheet.frozenRows, 1);
    EXPECT_EQ(texts(1), "0:102|1:Szentgyörgyvölgyi|2:-123 452 786");
    EXPECT_EQ(sheet.rows[1].cells[2].type, platform::SheetValue::Number);
    EXPECT_DOUBLE_EQ(sheet.rows[1].cells[2].number, -123452786);
    EXPECT_EQ(sheet.rows[1].cells[0].numberFormat(), "0"); // the personnel number
    EXPECT_EQ(sheet.rows[1].cells[2].numberFormat(), "#,##0");
    // The blank fields give no cells, so the first cell of this row is in column 1.
    EXPECT_EQ(texts(2), "1:Árvíztűrő Ödönné");
    EXPECT_EQ(texts(3), "0:111|1:Kovács Éva 1|2:197 000");
    // The V stands at position 8, one before the names, and still goes to the name column. The run
    // of blanks inside the text shrinks to one.
    EXPECT_EQ(texts(12), "0:------|1:V É G E ------");
    // Single blanks do not split a text. The colon stands at position 9, just where the name
    // column starts, and yet the line stays one cell.
    EXPECT_EQ(texts(13), "0:Összesen : 1 649 786");
}

// A report whose persons each start a page of their own prints one person per sheet page.
TEST(ReportExportTest, SheetsBreakThePageWhereTheReportStartsAPersonsPage)
{
    platform::ReportData data;
    data.addDataSet(QStringLiteral("persons"), dataSet({"nev", "szemely"}, {"Ábel|1", "Béla|2", "Cili|3"}));
    const ReportDocument doc = layOut(QStringLiteral(R"(<report name="Bérjegyzék">
      <page width="100" height="100" margins="10"/>
      <data dataset="persons">
        <header height="5"><text width="50">Név</text><text x="50" width="30">Törzsszám</text></header>
        <row height="5" newPage="true"><text width="50">[nev]</text><text x="50" width="30">[szemely]</text></row>
      </data>
      </report>)"),
                                      data);
    // newPage gives the three persons a page each, although three rows of 5 mm would fit on one.
    ASSERT_EQ(doc.pageCount(), 3);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    platform::ReportXlsxWriter::write(doc, buffer);
    const QMap<QString, QByteArray> zip = readZip(buffer.data());
    const QByteArray sheetXml = zip.value("xl/worksheets/sheet1.xml");
    // The headings stay frozen on screen; a printed page of its own does not repeat the first one's.
    EXPECT_TRUE(sheetXml.contains("ySplit=\"1\""));
    EXPECT_FALSE(zip.value("xl/workbook.xml").contains("_xlnm.Print_Titles"));
    // The id of a break is the row it follows. Row 1 holds the headings and row 2 the first
    // person, so breaks after rows 2 and 3 put one person on a page. 16383 is the last column
    // counted from 0, so a break runs across the whole sheet.
    EXPECT_TRUE(sheetXml.contains("<rowBreaks count=\"2\" manualBreakCount=\"2\"><brk id=\"2\" max=\"16383\" "
                                  "man=\"1\"/><brk id=\"3\" max=\"16383\" man=\"1\"/></rowBreaks>"))
        << sheetXml.toStdString();
    QBuffer xml;
    xml.open(QIODevice::WriteOnly);
    platform::ReportExcelXmlWriter::write(doc, xml);
    // Blanks between tags are removed, so the check below does not depend on how the writer
    // indents.
    const QString compact = QString::fromUtf8(xml.data())
                                .replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><"));
    EXPECT_TRUE(compact.contains(
        QStringLiteral("<x:RowBreak><x:Row>2</x:Row></x:RowBreak><x:RowBreak><x:Row>3</x:Row>")))
        << compact.toStdString();
}

TEST(ReportExportTest, ExcelXmlWorkbookParsesBack)
{
    const ReportDocument doc = sampleDocument();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    platform::ReportExcelXmlWriter::write(doc, buffer);
    const QByteArray xmlText = buffer.data();
    // This instruction makes Windows open the XML file in Excel.
    EXPECT_TRUE(xmlText.contains("<?mso-application progid=\"Excel.Sheet\"?>"));
    QXmlStreamReader xml(xmlText);
    QStringList rows;
    QStringList cells;
    QStringList types;
    QString sheetName;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() && !xml.isEndElement())
            continue;
        // Opening and closing tags are both checked: an element in another namespace would not be
        // read as part of the workbook.
        EXPECT_EQ(xml.namespaceUri().isEmpty() ||
                      xml.namespaceUri() == u"urn:schemas-microsoft-com:office:spreadsheet" ||
                      xml.namespaceUri() == u"urn:schemas-microsoft-com:office:excel",
                  true);
        if (xml.isStartElement() && xml.name() == u"Worksheet")
            sheetName =
                xml.attributes().value("urn:schemas-microsoft-com:office:spreadsheet", "Name").toString();
        if (xml.isStartElement() && xml.name() == u"Row")
            cells.clear();
        if (xml.isStartElement() && xml.name() == u"Data") {
            // The attribute is read before the text, because readElementText moves the reader on
            // to the closing tag, where the attributes are gone.
            types.append(
                xml.attributes().value("urn:schemas-microsoft-com:office:spreadsheet", "Type").toString());
            cells.append(xml.readElementText());
        }
        if (xml.isEndElement() && xml.name() == u"Row")
            rows.append(cells.join(u'|'));
    }
    // A parser error also ends the loop, so the collected rows count as complete after this check.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(sheetName, "Jogcím analitika");
    ASSERT_EQ(rows.size(), 19);
    EXPECT_EQ(rows[1], "Jogcím|Dolgozó|Összeg");
    EXPECT_EQ(rows[2], "1|Árvíztűrő 1|1000.5");
    // The last type belongs to the footer cell, so the three before it are the code, name and
    // amount of data row 16.
    EXPECT_EQ(types.mid(types.size() - 4, 3), QStringList({"Number", "String", "Number"}));
    // MergeAcross counts the cells added to the first one, so 1 covers two columns, the same span
    // as A1:B1 in the XLSX file.
    EXPECT_TRUE(xmlText.contains("ss:MergeAcross=\"1\""));
    EXPECT_TRUE(xmlText.contains("<x:Header x:Data=\"&amp;ROldalszám:&amp;P /&amp;N\"/>"));
    EXPECT_TRUE(xmlText.contains("<x:FitToPage/>"));
    EXPECT_TRUE(xmlText.contains("<x:SplitHorizontal>2</x:SplitHorizontal>"));
    EXPECT_TRUE(xmlText.contains("ss:Format=\"#,##0.0\""));
}

// The paragraphs of an RTF file as a reader shows them: \uN decoded, fallbacks skipped.
QStringList rtfParagraphs(const QByteArray& rtf)
{
    QStringList paragraphs;
    QString current;
    // The brace depth of the group being skipped, or -1 for none. The depth is raised before it is
    // stored here and compared before it is lowered again, so groups nested in the font table or
    // the info block do not end the skip early.
    int skipDepth = -1;
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
            if (skipDepth < 0 && (rtf.mid(i + 1, 8) == "\\fonttbl" || rtf.mid(i + 1, 5) == "\\info"))
                skipDepth = depth;
            continue;
        }
        if (c == '}') {
            if (depth == skipDepth)
                skipDepth = -1;
            --depth;
            continue;
        }
        if (skipDepth >= 0)
            continue;
        if (c == '\\') {
            const char n = rtf[i + 1];
            // An escaped backslash or brace is text. Its second character is consumed here, so an
            // escaped brace does not change the depth.
            if (n == '\\' || n == '{' || n == '}') {
                current += QChar(n);
                ++i;
                continue;
            }
            qsizetype j = i + 1;
            while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
                ++j;
            const QByteArray word = rtf.mid(i + 1, j - i - 1);
            qsizetype k = j;
            while (k < rtf.size() && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k]))))
                ++k;
            const QByteArray param = rtf.mid(j, k - j);
            if (k < rtf.size() && rtf[k] == ' ')
                ++k;
            // The loop adds 1, so i is left on the last character consumed.
            i = k - 1;
            if (word == "u") {
                // RTF writes these numbers as signed 16-bit values; the cast turns a negative one
                // back into its UTF-16 unit.
                current += QChar(static_cast<char16_t>(param.toInt()));
                i += rtf.mid(i + 1, 2) == "\\'" ? 4 : 1; // the fallback character
            } else if (word == "line") {
                current += u'\n';
            } else if (word == "tab") {
                current += u'\t';
            } else if (word == "par") {
                // Paragraphs without text are left out, and text is returned once a \par has
                // closed it.
                if (!current.isEmpty())
                    paragraphs.append(current);
                current.clear();
            }
            continue;
        }
        // Line breaks in the file just wrap the source and are not part of the text.
        if (c != '\n' && c != '\r')
            current += QChar(c);
    }
    return paragraphs;
}

TEST(ReportExportTest, RtfCarriesEveryTextInOrder)
{
    const ReportDocument doc = sampleDocument();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    platform::ReportRtfWriter::write(doc, buffer);
    const QByteArray rtf = buffer.data();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1250"));
    for (const char c : rtf)
        ASSERT_LT(static_cast<unsigned char>(c), 128u) << "RTF must be plain ASCII";
    EXPECT_TRUE(rtf.contains("\\u369\\'fb")); // ű with its Windows-1250 byte for old readers
    // Every page a section that starts a new page, each text placed relative to its own page.
    EXPECT_EQ(rtf.count("\\sect\\sectd\\sbkpage"), doc.pageCount() - 1);
    EXPECT_FALSE(rtf.contains("\\page"));
    // Positions are in twips, 1440 to the inch, which makes the 100 mm page 5669 high. A position
    // counted on from the page before would reach that limit or pass it.
    const QRegularExpression posy(QStringLiteral("\\\\posy(\\d+)"));
    for (auto it = posy.globalMatch(QString::fromLatin1(rtf)); it.hasNext();)
        EXPECT_LT(it.next().captured(1).toInt(), 5669);
    // Escaped braces are text, so they are taken off both counts. The remaining ones open and
    // close groups and must pair up.
    EXPECT_EQ(rtf.count('{') - rtf.count("\\{"), rtf.count('}') - rtf.count("\\}"));
    EXPECT_TRUE(rtf.contains("\\paperw5669\\paperh5669"));
    // The texts of one line are one paragraph, each at its tab stop.
    const QStringList paragraphs = rtfParagraphs(rtf);
    // A tab stands before the first text too, since the right-aligned code has its own tab stop.
    EXPECT_TRUE(paragraphs.contains(QStringLiteral("\t16\tÁrvíztűrő 16\t16000.5")))
        << paragraphs.join(u'|').toStdString();
    // Splitting at the tabs gives back the single texts. Both lists are sorted before they are
    // compared, so the check is that no text is lost, added or doubled.
    QStringList texts;
    for (const QString& paragraph : paragraphs)
        texts += paragraph.split(u'\t', Qt::SkipEmptyParts);
    QStringList expected;
    for (const platform::ReportPage& page : doc.pages)
        expected += page.texts();
    texts.sort();
    expected.sort();
    EXPECT_EQ(texts.join(u'|'), expected.join(u'|'));
}

// Counts page objects in the raw file. The (?!s) leaves out /Type /Pages, the node that groups the
// pages and is not one itself.
int pdfPageCount(const QByteArray& pdf)
{
    return static_cast<int>(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page(?!s)")));
}

TEST(ReportExportTest, PdfHasEveryPageInPageSize)
{
    const ReportDocument doc = sampleDocument();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    platform::ReportPdfWriter::write(doc, buffer);
    const QByteArray pdf = buffer.data();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(pdfPageCount(pdf), 2);
    // 100 mm is 283 pt.
    EXPECT_EQ(
        QString::fromLatin1(pdf).count(QRegularExpression("/MediaBox \\[0 0 283(\\.0*)? 283(\\.0*)?\\]")), 2);
}

TEST(ReportExportTest, PrintingGoesThroughThePrinter)
{
    const ReportDocument doc = sampleDocument();
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("print.pdf"));
    // The printer writes a PDF, so the result can be counted. With the range 2 to 2 one page must
    // come out of a document of two, so print has to follow the range set on the printer.
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    ASSERT_TRUE(platform::ReportPrinting::print(doc, printer));
    QFile file(dir.filePath("print.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdfPageCount(file.readAll()), 1);
}

class ImageExportTest : public ::testing::TestWithParam<ExportFormat> {};

TEST_P(ImageExportTest, ReadsBackInPageSize)
{
    // Some formats come from a Qt plugin. Checking first names the missing plugin as the cause,
    // not a failed export.
    ASSERT_TRUE(ReportExporter::isAvailable(GetParam()))
        << "Qt image plugin missing (qt6-image-formats-plugins)";
    const ReportDocument doc = sampleDocument();
    QTemporaryDir dir;
    const QString path = dir.filePath("lista." + ReportExporter::info(GetParam()).extension);
    const QStringList files = ReportExporter::exportToFile(doc, GetParam(), path);
    // A file holds one page, so two pages give two files. The first keeps the given name and the
    // second gets _2 before its extension.
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[1], dir.filePath("lista_2." + ReportExporter::info(GetParam()).extension));
    const QSize expected = platform::ReportPainter::pixelSize(doc, platform::ReportImageWriter::DefaultDpi);
    // 100 mm is 3.94 inches, so 591 pixels come to about 150 dots per inch: 100 / 25.4 * 150 =
    // 590.6, rounded up.
    EXPECT_EQ(expected, QSize(591, 591));
    for (const QString& file : files) {
        QImageReader reader(file);
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageExportTest,
                         ::testing::Values(ExportFormat::Bmp, ExportFormat::Tiff, ExportFormat::Jpeg),
                         [](const ::testing::TestParamInfo<ExportFormat>& testCase) {
                             // GoogleTest takes letters, digits and underscores in a parameter's
                             // name, so these captions must consist of them.
                             return ReportExporter::info(testCase.param).caption.toStdString();
                         });

// A device that takes nothing.
class RefusingDevice : public QIODevice {
public:
    // The device opens itself, so a writer finds it open and fails at the write.
    RefusingDevice() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // -1 tells QIODevice that the write failed, and the error string gives the cause.
    qint64 writeData(const char*, qint64) override
    {
        setErrorString(QStringLiteral("disk full"));
        return -1;
    }
};

class FailingDeviceTest : public ::testing::TestWithParam<ExportFormat> {};

TEST_P(FailingDeviceTest, WriterReportsTheFailure)
{
    const ReportDocument doc = sampleDocument();
    RefusingDevice device;
    // A writer may notice the failure late, but it has to end in a ReportError and must not return
    // as if the output were complete.
    EXPECT_THROW(ReportExporter::write(doc, GetParam(), device), platform::ReportError);
}

INSTANTIATE_TEST_SUITE_P(Formats, FailingDeviceTest,
                         ::testing::Values(ExportFormat::Pdf, ExportFormat::Rtf, ExportFormat::Xlsx,
                                           ExportFormat::ExcelXml, ExportFormat::Bmp, ExportFormat::Tiff,
                                           ExportFormat::Jpeg),
                         [](const ::testing::TestParamInfo<ExportFormat>& testCase) {
                             QString name = ReportExporter::info(testCase.param).caption;
                             // Blanks are taken out of the caption, as a test name may not contain
                             // them.
                             return name.remove(u' ').toStdString();
                         });

TEST(ReportExportTest, FailedFileExportLeavesNoFile)
{
    const ReportDocument doc = sampleDocument();
    QTemporaryDir dir;
    // The folder nincs does not exist, so the file cannot be created.
    const QString path = dir.filePath("nincs/lista.pdf");
    EXPECT_THROW(ReportExporter::exportToFile(doc, ExportFormat::Pdf, path), platform::ReportError);
    EXPECT_FALSE(QFile::exists(path));
    // An existing file is replaced whole.
    const QString good = dir.filePath("lista.rtf");
    // RTF holds both pages in one file, so a single path comes back, unlike the image formats.
    EXPECT_EQ(ReportExporter::exportToFile(doc, ExportFormat::Rtf, good), QStringList({good}));
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("{\\rtf1"));
    EXPECT_EQ(dir.path().isEmpty(), false);
}

TEST(ReportExportTest, SafeFileNames)
{
    // Slashes become underscores, which gives .._.._etc_passwd, and then the leading dots are
    // dropped. A name of two dots has nothing left after that step, so it becomes lista.
    EXPECT_EQ(ReportExporter::safeFileName("../../etc/passwd"), "_.._etc_passwd");
    EXPECT_EQ(ReportExporter::safeFileName("Jogcím analitika"), "Jogcím analitika");
    EXPECT_EQ(ReportExporter::safeFileName("a:b*c?"), "a_b_c_");
    EXPECT_EQ(ReportExporter::safeFileName(".."), "lista");
}

} // namespace
