// Every layout of both work-list printers laid out over the longest values their columns allow: a
// company name of 80 characters, texts of 255, names of 80, 12-digit amounts. Nothing may lie
// outside the printable area, no two texts may overlap, and every text must fit its box.
#include "WorkListTestBed.h"

#include "core/worklist/PersonDocumentsReport.h"
#include "core/worklist/WorkListReport.h"
#include "platform/data/Query.h"
#include "platform/report/ReportExporter.h"
#include "platform/report/TextMeasurer.h"
#include "tests/platform_report/ZipReader.h"

#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace testsupport;

constexpr int ListId = 700;

const QString LongCompany =
    QStringLiteral("Szőlőhegyi Építőipari, Szolgáltató és Kereskedelmi Korlátolt Felelősségű Társaság");

// A text of the given length made of Hungarian words.
QString longText(const QString& start, int length)
{
    // Whole groups of 53 characters are appended until the length is reached, then the surplus is
    // cut, so the result has exactly the asked length even if the start alone is longer. For
    // "Összeg" and 255 the text grows 6, 59, 112, 165, 218, 271 and is cut to 255.
    QString text = start;
    const QString words = QStringLiteral(" árvíztűrő tükörfúrógép Őrségi Ütközet szállítási díj");
    while (text.size() < length)
        text += words;
    return text.left(length);
}

// Imitates ready-made lines whose columns are aligned with blanks. Each heading is padded to 22
// characters, so the size runs 0, 22, 44, 66 and its remainder by 3 picks 0, 1, 2, 0, which cycles
// through the three headings. The last one is cut: at 120 characters five fit whole and the sixth
// keeps 10, "Összeg (Ft".
QString blankAligned(int length)
{
    QString text;
    const QStringList columns{QStringLiteral("Megnevezés"), QStringLiteral("Időszak"),
                              QStringLiteral("Összeg (Ft)")};
    while (text.size() < length)
        text += columns[static_cast<int>(text.size()) % 3].leftJustified(22, u' ');
    return text.left(length);
}

// Items outside the printable area, texts over each other and texts that do not fit their box.
QStringList layoutFaults(const platform::ReportDocument& document, const platform::TextMeasurer& measurer)
{
    // Millimetres, like the page set-up; without it rounding in the layout sums could turn
    // touching boxes into faults.
    constexpr double Tolerance = 0.01;
    // One measure for each font in the document's order, because an item refers to its font by
    // index. The measurer has to be the one the layout was made with, or the width checks would
    // judge by different fonts.
    std::vector<std::unique_ptr<platform::FontMeasure>> measures;
    for (const platform::ReportFont& font : document.fonts)
        measures.push_back(measurer.measure(font));
    const platform::PageSetup& setup = document.page;
    const QRectF area(setup.marginsMm.left(), setup.marginsMm.top(), setup.bodyWidth(),
                      setup.sizeMm.height() - setup.marginsMm.top() - setup.marginsMm.bottom());
    QStringList faults;
    for (int p = 0; p < document.pageCount(); ++p) {
        const std::vector<platform::ReportItem>& items = document.pages[static_cast<size_t>(p)].items;
        for (size_t i = 0; i < items.size(); ++i) {
            const platform::ReportItem& item = items[i];
            const QString where = QStringLiteral("page %1, \"%2\"").arg(p + 1).arg(item.text.left(30));
            const QRectF r = item.rect.normalized(); // a line may run in any direction
            if (r.left() < area.left() - Tolerance || r.right() > area.right() + Tolerance ||
                r.top() < area.top() - Tolerance || r.bottom() > area.bottom() + Tolerance)
                faults << where + QStringLiteral(" lies outside the printable area");
            // Lines and other items that are not text only have to stay on the page; they may
            // touch or cross texts, as rulings and frames do.
            if (item.kind != platform::ReportItemKind::Text)
                continue;
            const platform::FontMeasure& measure = *measures[static_cast<size_t>(item.font)];
            if (item.lineCount() * measure.lineHeight() > item.rect.height() + Tolerance)
                faults << where + QStringLiteral(" has more lines than its box holds");
            for (const QString& line : item.lines()) {
                if (measure.width(line) > item.rect.width() + Tolerance)
                    faults << where + QStringLiteral(" has a line wider than its box");
            }
            // Comparing only with earlier items visits each pair of texts once: for items 0, 1 and
            // 2 the pairs are 1-0, 2-0 and 2-1.
            for (size_t j = 0; j < i; ++j) {
                if (items[j].kind != platform::ReportItemKind::Text)
                    continue;
                const QRectF common = item.rect.intersected(items[j].rect);
                // Both sides of the common area must exceed the tolerance. Cells from 10 to 82 and
                // from 82 to 122 share an edge, their intersection has width 0, and they do not
                // count as overlapping.
                if (common.width() > Tolerance && common.height() > Tolerance)
                    faults << where + QStringLiteral(" overlaps \"%1\"").arg(items[j].text.left(30));
            }
        }
    }
    return faults;
}

// With ZRK_REPORT_SAMPLES set, the PDF of a layout laid out with real fonts goes to that folder.
void writeSample(const platform::ReportDocument& document, const QString& name, bool realFonts)
{
    // The fixed-pitch run of a layout would use the same file name, so only the real-font run may
    // write. An unset variable counts as empty.
    if (!realFonts || qEnvironmentVariableIsEmpty("ZRK_REPORT_SAMPLES"))
        return;
    const QString folder = qEnvironmentVariable("ZRK_REPORT_SAMPLES");
    QDir().mkpath(folder);
    platform::ReportExporter::exportToFile(document, platform::ExportFormat::Pdf,
                                           QDir(folder).filePath(name + QStringLiteral(".pdf")));
}

// Fixture that fills a list with overlong values. Each test calls one of the two seed methods
// itself and then builds its documents from the stored rows.
class LongValues : public WorkListTestBed {
protected:
    void SetUp() override
    {
        // The base goes first, so nothing it stores under these keys can replace the long values.
        WorkListTestBed::SetUp();
        for (const auto& [key, value] :
             {std::pair{"PWHN", LongCompany}, std::pair{"PWCIMV", QStringLiteral("Balatonfüred-Szőlőhegy")},
              std::pair{"PWCIMU", longText(QStringLiteral("Szőlőhegyi dűlő 123/B."), 80)}})
            dm().StoreSetting(QString::fromUtf8(key), QStringLiteral("C"), value, 255);
    }

    // The column texts are the same in every row, and one size and style serve both columns.
    void layoutRowWithFonts(int apaId, int ssz, int blokk1, const QString& lista, int size, int style)
    {
        platform::Query q(
            dm().adoPeldany,
            QStringLiteral("INSERT INTO zrk_wlista1 (id, apa_id, ssz, blokk1, lista, oszlop1, oszlop2, "
                           "fontstyle1, fontsize1, fontstyle2, fontsize2) VALUES (:id, :apa, :ssz, "
                           ":blokk1, :lista, :o1, :o2, :fs1, :fz1, :fs2, :fz2)"));
        q.bind(QStringLiteral("id"), ListId)
            .bind(QStringLiteral("apa"), apaId)
            .bind(QStringLiteral("ssz"), ssz)
            .bind(QStringLiteral("blokk1"), blokk1)
            .bind(QStringLiteral("lista"), lista)
            .bind(QStringLiteral("o1"), longText(QStringLiteral("Első oszlop"), 255))
            .bind(QStringLiteral("o2"), QStringLiteral("123 456 789 012"))
            .bind(QStringLiteral("fs1"), style)
            .bind(QStringLiteral("fz1"), size)
            .bind(QStringLiteral("fs2"), style)
            .bind(QStringLiteral("fz2"), size);
        q.execSql();
    }

    // A list of three pages and more for every code of the list printer.
    void seedList(int rows)
    {
        wlist(ListId, -111,
              {{"ch0", longText(QStringLiteral("DB 120.08"), 60)},
               {"ch1", longText(QStringLiteral("PRG"), 60)}});
        for (int ssz = -2; ssz <= 0; ++ssz)
            wlist(ListId, ssz, {{"ch0", longText(QStringLiteral("Fejléc %1").arg(ssz), 255)}});
        for (int i = 1; i <= rows; ++i) {
            // Row 1 alone has 255-character texts in ch0 to ch2. The rows after it hold amounts
            // and day counts there, which the spreadsheet test needs to check number cells in the
            // second data row.
            const bool longest = i == 1;
            wlist(
                ListId, i,
                {{"n1", i},
                 {"n0", 123456789012LL},
                 {"szemely", 2147483647},
                 {"nev", longText(QStringLiteral("Dr. Kovácsné Szőlőhegyi-Nagy"), 80)},
                 {"ch0",
                  longest ? longText(QStringLiteral("Összeg"), 255) : QStringLiteral("123 456 789 012")},
                 {"ch1", longest ? longText(QStringLiteral("Napok"), 255) : QStringLiteral("10 nap")},
                 {"ch2", longest ? longText(QStringLiteral("Óra"), 255) : QStringLiteral("1 234 567 890,12")},
                 {"ch3", longText(QStringLiteral("Betegszabadság"), 255)}});
        }
        // Block 0 is the title and block 1 the column headings. The ready-line test builds the
        // same two texts again to look for them, so a change here has to be made there too.
        layoutRowWithFonts(1, 1, 0, longText(QStringLiteral("Kimutatás"), 96), 14, 3);
        layoutRowWithFonts(1, 2, 1, blankAligned(255), 0, 1);
        // Line numbers go on from 3 after the title and headings. Size 12 comes every fifth row
        // and the style changes every row, so the mix repeats after 15 rows: rows 0, 5 and 10 pair
        // size 12 with styles 0, 2 and 1.
        for (int i = 0; i < rows; ++i)
            layoutRowWithFonts(1, 3 + i, 10, blankAligned(i == 0 ? 255 : 120), i % 5 == 0 ? 12 : 0, i % 3);
        layoutRowWithFonts(0, 1, 2, longText(QStringLiteral("Lábléc"), 255), 0, 0);
        layoutRowWithFonts(0, 2, 2, longText(QStringLiteral("Második lábléc"), 255), 0, 2);
    }

    // Three persons with long documents for every code of the person printer.
    void seedPersons(int bodyRows)
    {
        // Both head rows carry the list number in n0. Only document mark 1 gets a header row of
        // its own; the documents of persons 2 and 3 have none.
        wlist(ListId, 0, {{"n0", ListId}, {"ch0", longText(QStringLiteral("Közös fejléc"), 255)}});
        wlist(ListId, 1,
              {{"n0", ListId},
               {"n13", 1},
               {"ch0", longText(QStringLiteral("Igazolás"), 255)},
               {"ch1", longText(QStringLiteral("2024"), 255)}});
        // Numbers 0 and 1 are taken by the head rows. The lambda below counts on across the
        // persons: with 70 body rows they get 10 to 80, 81 to 151 and 152 to 222, without a clash.
        int ssz = 10;
        for (int person = 1; person <= 3; ++person) {
            const QVariantMap base{
                {"szem_id", person},
                {"szemely", 2147483647 - person},
                {"nev", longText(QStringLiteral("Dr. Szőlőhegyiné Kovács-Nagy %1").arg(person), 80)},
                {"n13", person},
                {"nt0", 1}};
            auto row = [&](const QVariantMap& more) {
                QVariantMap values = base;
                values.insert(more);
                wlist(ListId, ssz++, values);
            };
            row({{"n0", 1},
                 {"ch0", longText(QStringLiteral("Megnevezés"), 255)},
                 {"ch1", longText(QStringLiteral("Időszak"), 255)},
                 {"ch2", QStringLiteral("123 456 789 012")},
                 {"ch3", longText(QStringLiteral("Összeg"), 255)}});
            // Every third item is a table row (n0 2), the others are body rows (n0 0), so layouts
            // that print only one kind still get many lines. Of 70 items 24 are table rows, i
            // being 0, 3 and so on up to 69.
            for (int i = 0; i < bodyRows; ++i)
                row({{"n0", i % 3 == 0 ? 2 : 0},
                     {"ch0", longText(QStringLiteral("Tétel %1").arg(i), i == 1 ? 255 : 60)},
                     {"ch1", QStringLiteral("2024.01.01-2024.12.31")},
                     {"ch2", QStringLiteral("123 456 789 012")},
                     {"ch3",
                      i == 1 ? longText(QStringLiteral("Összeg"), 255) : QStringLiteral("987 654 321 098")}});
        }
    }
};

TEST_F(LongValues, EveryListLayoutKeepsItsTextsApartAndInsideThePage)
{
    seedList(90);
    const platform::FontTextMeasurer fonts;
    // The cast to the common base gives both entries one type, which the braces need. One measurer
    // assumes fixed pitch and the other uses real fonts, so both ways of wrapping are checked.
    for (const platform::TextMeasurer* used : {static_cast<const platform::TextMeasurer*>(&measurer),
                                               static_cast<const platform::TextMeasurer*>(&fonts)}) {
        platform::ReportRunOptions run = options();
        run.measurer = used;
        for (const QString& code : WorkListReport::layouts().codes()) {
            SCOPED_TRACE(code.toStdString() + (used == &fonts ? " with fonts" : " fixed pitch"));
            const std::optional<platform::ReportDocument> document =
                WorkListReport::build(dm().adoPeldany, ListId, code.front(), run);
            ASSERT_TRUE(document.has_value());
            EXPECT_GE(document->pageCount(), 2);
            EXPECT_EQ(layoutFaults(*document, *used), QStringList());
            writeSample(*document, QStringLiteral("lista_") + code, used == &fonts);
        }
    }
}

// The ready-line layouts repeat the title and the column headings of their lines on every page the
// lines continue on.
TEST_F(LongValues, ReadyLineLayoutsRepeatTheirTitleAndHeadingsOnEveryPage)
{
    seedList(90);
    const QString title = longText(QStringLiteral("Kimutatás"), 96);
    const QString headings = blankAligned(255);
    for (const char16_t code : {u'1', u'8'}) {
        SCOPED_TRACE(static_cast<char>(code));
        const std::optional<platform::ReportDocument> document =
            WorkListReport::build(dm().adoPeldany, ListId, QChar(code), options());
        ASSERT_TRUE(document.has_value());
        ASSERT_GE(document->pageCount(), 2);
        for (const platform::ReportPage& page : document->pages) {
            // The search compares whole entries, so a title or heading line cut short on a later
            // page would not be found.
            const QStringList texts = page.texts();
            EXPECT_TRUE(texts.contains(title));
            EXPECT_TRUE(texts.contains(headings));
            EXPECT_LT(texts.indexOf(headings), texts.indexOf(QStringLiteral("Kalinor Quvex")));
        }
    }
}

TEST_F(LongValues, EveryPersonLayoutKeepsItsTextsApartAndInsideThePage)
{
    seedPersons(70);
    const platform::FontTextMeasurer fonts;
    QStringList codes = PersonDocumentsReport::layouts().codes();
    codes << QStringLiteral("X"); // the default layout
    for (const platform::TextMeasurer* used : {static_cast<const platform::TextMeasurer*>(&measurer),
                                               static_cast<const platform::TextMeasurer*>(&fonts)}) {
        platform::ReportRunOptions run = options();
        run.measurer = used;
        for (const QString& code : codes) {
            SCOPED_TRACE(code.toStdString() + (used == &fonts ? " with fonts" : " fixed pitch"));
            const platform::ReportDocument document =
                PersonDocumentsReport::build(dm().adoPeldany, ListId, 1, code.front(), run);
            // Layouts that start a page for each person reach three pages with the three persons.
            // U runs them on in one table and has to get there by its table rows, 24 for each
            // person and 72 together.
            EXPECT_GE(document.pageCount(), 3);
            EXPECT_EQ(layoutFaults(document, *used), QStringList());
            writeSample(document, QStringLiteral("dokumentum_") + code, used == &fonts);
        }
    }
}

// The cells of an XLSX worksheet by reference ("D9"): the value and the number format of its style.
struct XlsxCell {
    QString value;
    // True for inline and shared strings; false for numbers, dates and cells without a type.
    bool text = false;
    QString format;
};

std::map<QString, XlsxCell> xlsxCells(const QMap<QString, QByteArray>& zip)
{
    // Styles: cellXfs in order, each with its numFmtId; custom formats by id.
    std::map<int, QString> formats{{0, QStringLiteral("General")}};
    // The position in this list is the style number that a cell's s attribute gives. If the second
    // xf names format 164, a cell with style 1 takes the format code declared under 164.
    std::vector<int> formatOfStyle;
    QXmlStreamReader styles(zip.value(QStringLiteral("xl/styles.xml")));
    // The xf elements also stand in cellStyleXfs; counting those would shift every style number.
    bool inCellXfs = false;
    while (!styles.atEnd()) {
        styles.readNext();
        if (styles.isStartElement() && styles.name() == u"numFmt")
            formats[styles.attributes().value("numFmtId").toInt()] =
                styles.attributes().value("formatCode").toString();
        if (styles.isStartElement() && styles.name() == u"cellXfs")
            inCellXfs = true;
        if (styles.isEndElement() && styles.name() == u"cellXfs")
            inCellXfs = false;
        if (inCellXfs && styles.isStartElement() && styles.name() == u"xf")
            formatOfStyle.push_back(styles.attributes().value("numFmtId").toInt());
    }
    std::map<QString, XlsxCell> cells;
    QXmlStreamReader sheet(zip.value(QStringLiteral("xl/worksheets/sheet1.xml")));
    // The value element is nested in its cell and carries no reference itself, so the last one
    // read is kept for it.
    QString ref;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (sheet.isStartElement() && sheet.name() == u"c") {
            ref = sheet.attributes().value("r").toString();
            XlsxCell& cell = cells[ref];
            cell.text =
                sheet.attributes().value("t") == u"inlineStr" || sheet.attributes().value("t") == u"s";
            const int style = sheet.attributes().value("s").toInt();
            // A format id that is neither 0 nor declared in the file yields an empty format.
            if (style >= 0 && static_cast<size_t>(style) < formatOfStyle.size())
                cell.format = formats[formatOfStyle[static_cast<size_t>(style)]];
        } else if (sheet.isStartElement() && (sheet.name() == u"v" || sheet.name() == u"t")) {
            cells[ref].value = sheet.readElementText();
        }
    }
    return cells;
}

// Writes the 'J' list of long values as PDF, XLSX and RTF into the folder named by ZRK_REPORT_SAMPLES
// (a temporary folder when it is not set), and reads the spreadsheet back.
TEST_F(LongValues, PayElementListSamplesAsPdfXlsxAndRtf)
{
    seedList(90);
    const platform::FontTextMeasurer fonts;
    platform::ReportRunOptions run = options();
    run.measurer = &fonts;
    const std::optional<platform::ReportDocument> document =
        WorkListReport::build(dm().adoPeldany, ListId, u'J', run);
    ASSERT_TRUE(document.has_value());

    QTemporaryDir temporary;
    // The temporary folder is deleted with its object at the end of the test; files in the named
    // folder stay.
    const QString folder = qEnvironmentVariableIsEmpty("ZRK_REPORT_SAMPLES")
                               ? temporary.path()
                               : qEnvironmentVariable("ZRK_REPORT_SAMPLES");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString stem = QDir(folder).filePath(QStringLiteral("jogcim_analitika."));
    platform::ReportExporter::exportToFile(*document, platform::ExportFormat::Pdf,
                                           stem + QStringLiteral("pdf"));
    platform::ReportExporter::exportToFile(*document, platform::ExportFormat::Rtf,
                                           stem + QStringLiteral("rtf"));
    platform::ReportExporter::exportToFile(*document, platform::ExportFormat::Xlsx,
                                           stem + QStringLiteral("xlsx"));
    platform::ReportExporter::exportToFile(*document, platform::ExportFormat::ExcelXml,
                                           stem + QStringLiteral("xml"));

    QFile rtf(stem + QStringLiteral("rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    // Pages are separated by section breaks, so there is one break fewer than pages: a document of
    // 5 pages has 4.
    EXPECT_EQ(rtf.readAll().count("\\sect\\sectd\\sbkpage"), document->pageCount() - 1);

    QFile xlsx(stem + QStringLiteral("xlsx"));
    ASSERT_TRUE(xlsx.open(QIODevice::ReadOnly));
    const std::map<QString, XlsxCell> cells = xlsxCells(reporttest::readZip(xlsx.readAll()));
    // Find the first data row: the one whose name column holds the long name.
    int dataRow = 0;
    // The map is ordered by text, where C10 comes before C9, so the first match need not be the
    // top row and the smallest number is sought. 0 stands for not found, as sheet rows start at 1.
    for (const auto& [ref, cell] : cells) {
        if (ref.startsWith(u'C') && cell.value.startsWith(QStringLiteral("Dr. Kovácsné"))) {
            const int row = ref.mid(1).toInt();
            if (dataRow == 0 || row < dataRow)
                dataRow = row;
        }
    }
    ASSERT_GT(dataRow, 0);
    const QString second = QString::number(dataRow + 1); // a row of amounts
    // A missing cell comes back as an empty one that is not text. It would pass the checks for a
    // number, which is why the value is compared as well.
    auto cell = [&](const QString& ref) { return cells.count(ref) ? cells.at(ref) : XlsxCell(); };
    EXPECT_FALSE(cell(QStringLiteral("A") + second).text);
    EXPECT_EQ(cell(QStringLiteral("A") + second).value, "123456789012");
    EXPECT_EQ(cell(QStringLiteral("B") + second).value, "2147483647");
    EXPECT_TRUE(cell(QStringLiteral("C") + second).text);
    EXPECT_FALSE(cell(QStringLiteral("D") + second).text);
    // ch0 was stored as the text "123 456 789 012"; the export has to drop the blanks, make it a
    // number and leave the grouping to the format.
    EXPECT_EQ(cell(QStringLiteral("D") + second).value, "123456789012");
    EXPECT_EQ(cell(QStringLiteral("D") + second).format, "#,##0");
    EXPECT_TRUE(cell(QStringLiteral("E") + second).text); // "10 nap"
    EXPECT_EQ(cell(QStringLiteral("E") + second).value, "10 nap");
    EXPECT_FALSE(cell(QStringLiteral("F") + second).text);
    // Stored as "1 234 567 890,12" with a decimal comma. Comparing as numbers leaves open how many
    // digits the file spells out.
    EXPECT_EQ(cell(QStringLiteral("F") + second).value.toDouble(), 1234567890.12);
    EXPECT_EQ(cell(QStringLiteral("F") + second).format, "#,##0.00");
    // The date of the page header is a date: 2024.05.06 is day 45418 of Excel's calendar.
    int dates = 0;
    for (const auto& [ref, c] : cells) {
        if (c.value == u"45418" && !c.text) {
            EXPECT_EQ(c.format, "yyyy.mm.dd") << ref.toStdString();
            ++dates;
        }
    }
    // The document has several pages, but the sheet carries the date of the page header just once.
    EXPECT_EQ(dates, 1);
}

} // namespace
