/*
 * Lays out a one-row report whose cell text holds control characters, writes it to memory as an
 * Excel XML workbook and parses that back.
 */
#include "TestSupport.h"
#include "platform/report/ReportWriters.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Text from the database may hold control characters (a pasted U+0001): the workbook is still
// written, and it parses back with those characters gone.
TEST(ExcelXmlText, ControlCharactersInCellsAreDroppedAndTheWorkbookParses)
{
    platform::ReportData data;
    auto body = std::make_shared<platform::MemoryDataSet>(QStringList{"nev"});
    // XML 1.0 allows neither U+0001 nor U+001B, not even as a character reference, so writing them
    // out would stop the parser below.
    body->addRow({QStringLiteral("Kovács") + QChar(0x1) + QStringLiteral(" Anna") + QChar(0x1B)});
    data.addDataSet(QStringLiteral("body"), body);
    const platform::ReportDocument doc = reporttest::layOut(QStringLiteral(R"(<report name="Lista">
      <page width="100" height="100" margins="10"/>
      <data dataset="body"><row height="5"><text width="60">[nev]</text></row></data>
    </report>)"),
                                                            data);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_NO_THROW(platform::ReportExcelXmlWriter::write(doc, buffer));

    QXmlStreamReader xml(buffer.data());
    QStringList cells;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"Data")
            cells.append(xml.readElementText());
    }
    // atEnd is also true once the parser has stopped on an error, so the end of the loop alone
    // does not prove that the whole workbook was read.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(cells, QStringList{QStringLiteral("Kovács Anna")});
}

} // namespace
