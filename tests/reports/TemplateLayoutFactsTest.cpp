// Every layout of every report template laid out over 300 rows of the longest values: accented texts of
// 255 characters, nine-digit negative amounts, an 81-character company name. Nothing may lie outside
// the printable area, no two texts may overlap, and a page that continues a list under repeated
// headings carries them.
#include "platform/report/LayoutBook.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportExporter.h"
#include "platform/report/ReportSheet.h"
#include "platform/report/ReportTemplate.h"
#include "reports/ReportTemplates.h"
#include "tests/platform_report/ZipReader.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using platform::ExprNode;
using platform::ReportTemplate;
using platform::TemplateBand;
using platform::TemplateSection;

// Enough rows to carry a list over several pages, without which repeated headings could not be
// checked.
constexpr int Rows = 300;
// For each master row, so a detail dataset has 900 rows in all.
constexpr int DetailRows = 3;

const QString LongCompany =
    QStringLiteral("Szőlőhegyi Építőipari, Szolgáltató és Kereskedelmi Korlátolt Felelősségű Társaságok");

// Appends whole phrases until the length is reached and then cuts, so the result has exactly the
// length asked for. For 80 the text grows from 22 to 70 to 118 characters before the cut.
QString longText(int length)
{
    QString text = QStringLiteral("Árvíztűrő Tükörfúrógép");
    const QString words = QStringLiteral(" Őrségi Ütközet szállítási díj és költségtérítés");
    while (text.size() < length)
        text += words;
    return text.left(length);
}

enum class Kind { Text, Number, Date };

// What the template reads: the fields of each dataset and what kind of value each takes, the variables.
struct Reads {
    // Lower case on both levels lets different spellings of a name in the template meet in one
    // entry.
    QMap<QString, QMap<QString, Kind>> fields; // dataset (lower case) -> field (lower case) -> kind
    QSet<QString> variables;
    // Holds field names without their dataset, so a name found here is blank in every dataset that
    // has it.
    QSet<QString> blankFields; // size and style sources: blank means the item's own
};

// Walks a template and notes what its bands, groups and links read, so that test data can be made
// without a list kept by hand. It keeps a reference to the template, which has to outlive it.
class ReadCollector {
public:
    explicit ReadCollector(const ReportTemplate& report) : report_(report) {}

    Reads collect()
    {
        // The report's own bands belong to no section, so a plain field name in them is noted for
        // every dataset, details included.
        QStringList top;
        for (const TemplateSection& s : report_.sections)
            collectSectionNames(s, top);
        for (const auto* band : {&report_.title, &report_.pageHeader, &report_.columnHeader,
                                 &report_.pageFooter, &report_.summary})
            if (*band)
                collectBand(**band, top);
        for (const TemplateSection& s : report_.sections)
            collectSection(s);
        return reads_;
    }

private:
    const ReportTemplate& report_;
    Reads reads_;

    static void collectSectionNames(const TemplateSection& s, QStringList& names)
    {
        names << s.dataSet.toLower();
        for (const TemplateSection& d : s.details)
            collectSectionNames(d, names);
    }

    void collectSection(const TemplateSection& s)
    {
        const QString set = s.dataSet.toLower();
        // The lookup alone creates the entry, so a dataset from which no field is read still gets
        // its rows.
        reads_.fields[set];
        // Link fields are numbers because a number is made from the row's index and thus differs
        // from row to row. A text would be the same on each row and tie every detail to every
        // master.
        for (const auto& [detail, master] : s.links)
            reads_.fields[set].insert(detail.toLower(), Kind::Number);
        const QStringList own{set};
        if (s.header)
            collectBand(*s.header, own);
        for (const platform::TemplateGroup& g : s.groups) {
            // A key read only as text has the same value on all rows, so such a group runs over
            // the whole list.
            collectExpression(g.keyExpression, own, Kind::Text);
            if (g.header)
                collectBand(*g.header, own);
            if (g.footer)
                collectBand(*g.footer, own);
        }
        if (s.row)
            collectBand(*s.row, own);
        if (s.footer)
            collectBand(*s.footer, own);
        for (const TemplateSection& d : s.details) {
            // The master's side of the link is read from this section's dataset, so it is noted
            // here and not in the call for the detail.
            for (const auto& [detail, master] : d.links)
                reads_.fields[set].insert(master.toLower(), Kind::Number);
            collectSection(d);
        }
    }

    void collectBand(const TemplateBand& band, const QStringList& sets)
    {
        for (const platform::TemplateItem& item : band.items) {
            for (const auto& segment : item.compiled.segments)
                if (segment.hasExpression)
                    collectExpression(segment.expression, sets, Kind::Text);
            // Size and style sources are noted as fields so that the dataset has the column, and
            // as blank so that the item keeps its own size and style.
            for (const QString& source : {item.sizeFrom, item.styleFrom})
                if (!source.trimmed().isEmpty())
                    for (const QString& set : sets) {
                        reads_.fields[set].insert(source.trimmed().toLower(), Kind::Text);
                        reads_.blankFields.insert(source.trimmed().toLower());
                    }
        }
    }

    // The kind comes from the place where the expression stands: a function passes down what its
    // first argument has to be, plain output passes Text.
    void collectExpression(const ExprNode& node, const QStringList& sets, Kind kind)
    {
        switch (node.kind) {
        case ExprNode::Kind::Name: {
            const QString name = node.name.toLower();
            // These names are not fields of a dataset, so no column is made for them.
            if (name.endsWith(u'#') || name == QLatin1String("date") || name == QLatin1String("time") ||
                name == QLatin1String("now"))
                return;
            // A qualified name goes to the dataset it names, even when the band belongs to another
            // one.
            const QStringList targets =
                node.qualifier.isEmpty() ? sets : QStringList{node.qualifier.toLower()};
            for (const QString& set : targets) {
                QMap<QString, Kind>& fields = reads_.fields[set];
                // Text never replaces a kind noted before, so a field that is printed plainly in
                // one place and through amount() in another ends up a number in either order.
                if (!fields.contains(name) || kind != Kind::Text)
                    fields.insert(name, kind);
            }
            return;
        }
        case ExprNode::Kind::Variable:
            reads_.variables.insert(node.name);
            return;
        case ExprNode::Kind::Call: {
            const QString function = node.name.toLower();
            const Kind argument =
                function == QLatin1String("amount") || function == QLatin1String("number") ||
                        function == QLatin1String("sum")
                    ? Kind::Number
                : function == QLatin1String("date") || function == QLatin1String("time") ? Kind::Date
                                                                                         : Kind::Text;
            // Arguments after the first are taken as numbers.
            for (size_t i = 0; i < node.args.size(); ++i)
                collectExpression(node.args[i], sets, i == 0 ? argument : Kind::Number);
            return;
        }
        case ExprNode::Kind::Concat:
            for (const ExprNode& arg : node.args)
                collectExpression(arg, sets, Kind::Text);
            return;
        case ExprNode::Kind::Literal:
            return;
        }
    }
};

// The value for one cell. Texts and dates do not depend on the row; numbers do, and that makes
// them usable as link values.
QVariant longValue(const QString& field, Kind kind, int row, const Reads& reads)
{
    // An invalid variant stands for an empty field. This comes before the kind, since these fields
    // are noted as Text and would get a long text.
    if (reads.blankFields.contains(field))
        return {};
    switch (kind) {
    case Kind::Number:
        // The signs alternate and the values keep nine digits: row 0 gives -123456789, row 1 gives
        // 987654322, row 2 gives -123456791. No two rows share a value.
        return row % 2 == 0 ? -123456789.0 - row : 987654321.0 + row;
    case Kind::Date:
        return QDate(2024, 12, 31);
    case Kind::Text:
        break;
    }
    // The field's name decides the length: names starting with ch, and lista, get the long text,
    // all others 80 characters.
    return longText(field.startsWith(QLatin1String("ch")) || field == QLatin1String("lista") ? 255 : 80);
}

// Builds a dataset for each one the template reads, with as many rows as its role calls for, and
// gives every variable the long company name.
platform::ReportData longData(const ReportTemplate& report)
{
    const Reads reads = ReadCollector(report).collect();
    platform::ReportData data;
    for (auto set = reads.fields.cbegin(); set != reads.fields.cend(); ++set) {
        const QStringList names = set.value().keys();
        auto rows = std::make_shared<platform::MemoryDataSet>(names);
        const bool detail = [&] {
            // Searches a section and its details for the dataset and tells whether it lies below
            // the top level. It is a std::function because it calls itself.
            std::function<bool(const TemplateSection&, bool)> find = [&](const TemplateSection& s,
                                                                         bool inner) {
                if (s.dataSet.toLower() == set.key())
                    return inner;
                for (const TemplateSection& d : s.details)
                    if (find(d, true))
                        return true;
                return false;
            };
            for (const TemplateSection& s : report.sections)
                if (find(s, false))
                    return true;
            return false;
        }();
        // A list without headings or details (a heading line, the totals) holds one row; a detail
        // dataset a few rows for every master row, linked by the same number.
        const bool plain = [&] {
            for (const TemplateSection& s : report.sections)
                if (s.dataSet.toLower() == set.key())
                    return !s.header && s.details.empty();
            return false;
        }();
        // One row, 900 or 300. A dataset that is named in an expression but belongs to no section
        // is neither plain nor detail and gets 300.
        const int count = plain ? 1 : detail ? Rows * DetailRows : Rows;
        rows->reserve(count);
        for (int r = 0; r < count; ++r) {
            QList<QVariant> values;
            // A detail row takes its values from its master's index: rows 0, 1 and 2 use index 0,
            // rows 3, 4 and 5 use index 1. So both sides of a link hold the same number. The
            // values follow the order of names, which is also the column order.
            for (const QString& name : names)
                values << longValue(name, set.value().value(name), detail ? r / DetailRows : r, reads);
            rows->addRow(values);
        }
        data.addDataSet(set.key(), rows);
    }
    for (const QString& variable : reads.variables)
        data.setVariable(variable, LongCompany);
    return data;
}

// Items outside the printable area and texts over each other.
QStringList layoutFaults(const platform::ReportDocument& document)
{
    // Leaves room for rounding, so items that merely touch an edge or each other are not reported.
    constexpr double Tolerance = 0.01;
    const platform::PageSetup& setup = document.page;
    const QRectF area(setup.marginsMm.left(), setup.marginsMm.top(), setup.bodyWidth(),
                      setup.sizeMm.height() - setup.marginsMm.top() - setup.marginsMm.bottom());
    QStringList faults;
    // Ten faults are enough for a report; the limit is looked at between pages, so one bad page
    // can still exceed it.
    for (int p = 0; p < document.pageCount() && faults.size() < 10; ++p) {
        const std::vector<platform::ReportItem>& items = document.pages[static_cast<size_t>(p)].items;
        for (size_t i = 0; i < items.size(); ++i) {
            const platform::ReportItem& item = items[i];
            const QString where = QStringLiteral("page %1, \"%2\"").arg(p + 1).arg(item.text.left(30));
            // A rectangle of negative width or height is turned round first, so that left and top
            // are the smaller edges.
            const QRectF r = item.rect.normalized();
            if (r.left() < area.left() - Tolerance || r.right() > area.right() + Tolerance ||
                r.top() < area.top() - Tolerance || r.bottom() > area.bottom() + Tolerance)
                faults << where + QStringLiteral(" lies outside the printable area");
            if (item.kind != platform::ReportItemKind::Text)
                continue;
            // Looking back at earlier items only compares each pair once and never an item with
            // itself.
            for (size_t j = 0; j < i; ++j) {
                if (items[j].kind != platform::ReportItemKind::Text)
                    continue;
                const QRectF common = item.rect.intersected(items[j].rect);
                // The shared area must have both width and height: two cells side by side share an
                // edge but no width.
                if (common.width() > Tolerance && common.height() > Tolerance)
                    faults << where + QStringLiteral(" overlaps \"%1\"").arg(items[j].text.left(30));
            }
        }
    }
    return faults;
}

// Pages after the first that go on with the rows of a list that had headings above it, without
// heading them again.
QStringList pagesWithoutHeadings(const platform::ReportDocument& document)
{
    using platform::BandKind;
    QStringList faults;
    // These three carry over from page to page; what is set inside the loop starts anew on each
    // page.
    int source = -1;      // the rows being printed
    bool headed = false;  // they had headings above them
    bool pending = false; // headings were printed, their rows come next
    for (int p = 0; p < document.pageCount(); ++p) {
        const platform::ReportPage& page = document.pages[static_cast<size_t>(p)];
        // Taken before the page's bands change the state. It is -1 if the list from the page
        // before had no headings, since then none can be missing.
        const int continuing = headed ? source : -1;
        bool headingsOnPage = false;
        bool firstRow = true;
        for (const platform::ReportBand& band : page.bands) {
            if (band.kind == BandKind::DataHeader || band.kind == BandKind::ColumnHeader) {
                headingsOnPage = true;
                // Only a data header announces headings for the rows that come next; column
                // headings count for this page but clear the announcement.
                pending = band.kind == BandKind::DataHeader;
                continue;
            }
            if (band.kind != BandKind::DataRow)
                continue;
            if (band.repeated) {
                headingsOnPage = true; // a person's line over the rest of the person's rows
                continue;
            }
            // Only the page's first ordinary row can go on with the old list. With headings and
            // rows of source 0 on page 1, a page 2 that starts with a row of source 0 is a fault
            // unless headings stand above it.
            if (firstRow && p > 0 && band.source == continuing && !headingsOnPage)
                faults << QStringLiteral("page %1 goes on with a list without its headings").arg(p + 1);
            firstRow = false;
            // Another source, or fresh headings over the same one, begins a new list. Otherwise
            // headed keeps its value, so the second and later rows do not forget their headings.
            if (band.source != source || pending) {
                source = band.source;
                headed = pending;
            }
            pending = false;
        }
    }
    return faults;
}

// The spreadsheet of the document, written and read back: a printed amount is a number in the sheet,
// and the column headings over its first rows stay in view.
QStringList sheetFaults(const platform::ReportDocument& document)
{
    const platform::ReportSheet sheet = platform::ReportSheet::fromDocument(document);
    // Asks for at least two groups after the first, so -123 456 789 counts as an amount while a
    // shorter 12 345 is left alone.
    static const QRegularExpression amount(QStringLiteral("^-?\\d{1,3}(?: \\d{3}){2,}$"));
    QStringList faults;
    int numbers = 0; // so far
    bool headings = false;
    for (const platform::SheetRow& row : sheet.rows) {
        // Column headings (more than one) over the first rows of the sheet stay in view.
        headings = headings || (row.headings && row.cells.size() > 1 && numbers == 0);
        // Counting numbers as they come lets the heading test above see whether any amount has
        // been printed yet.
        for (const platform::SheetCell& cell : row.cells) {
            if (cell.type == platform::SheetValue::Number)
                ++numbers;
            else if (amount.match(cell.text.trimmed()).hasMatch() && faults.size() < 5)
                faults << QStringLiteral("the amount \"%1\" is a text in the sheet").arg(cell.text);
        }
    }
    if (headings && sheet.frozenRows == 0)
        faults << QStringLiteral("the column headings are not frozen");
    // The written file is checked on its own, because the sheet in memory could be right and the
    // frozen rows still be missing from the file. An absent sheet entry reads as empty and is
    // reported the same way.
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    platform::ReportExporter::write(document, platform::ExportFormat::Xlsx, written);
    const QByteArray xml =
        reporttest::readZip(written.data()).value(QStringLiteral("xl/worksheets/sheet1.xml"));
    if (headings && !xml.contains("state=\"frozen\""))
        faults << QStringLiteral("the written sheet does not freeze its headings");
    return faults;
}

// A form printed on a page of its own for each row of its list (a leaver's data sheet): its spreadsheet
// is the form's fields, not a table with column headings, and is not held to a table's facts.
bool isFormPerPage(const ReportTemplate& report)
{
    // Both signs are needed: each row starts a page, and the section has details below it.
    for (const TemplateSection& s : report.sections)
        if (s.row && s.row->newPage && !s.details.empty())
            return true;
    return false;
}

TEST(TemplateLayoutFacts, EveryLayoutHoldsLongValuesAndThreeHundredRows)
{
    const QStringList files = QDir(QStringLiteral(":/reports")).entryList({QStringLiteral("*.xml")});
    // With no templates found the loops below would do nothing and the test would pass.
    ASSERT_FALSE(files.isEmpty());
    int layouts = 0;
    for (const QString& file : files) {
        const platform::LayoutBook book =
            platform::LayoutBook::load(ReportTemplatePath(QFileInfo(file).completeBaseName()));
        // A book without codes is tested through its default layout, for which the empty code
        // stands.
        QStringList codes = book.codes();
        if (codes.isEmpty() && book.defaultLayout())
            codes << QString();
        for (const QString& code : codes) {
            const std::optional<ReportTemplate> layout =
                code.isEmpty() ? book.defaultLayout() : book.layout(code);
            if (!layout)
                continue;
            // Puts the file and the layout into each failure message, since all layouts run inside
            // one test.
            SCOPED_TRACE((file + QStringLiteral(" layout '") + code + QLatin1Char('\'')).toStdString());
            ++layouts;
            try {
                const platform::ReportDocument document =
                    platform::ReportEngine::run(*layout, longData(*layout), {});
                EXPECT_GT(document.pageCount(), 0);
                const QStringList faults = layoutFaults(document) + pagesWithoutHeadings(document) +
                                           (isFormPerPage(*layout) ? QStringList() : sheetFaults(document));
                EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
            } catch (const platform::ReportError& e) {
                // A layout that cannot be run counts as a failure, and the remaining layouts are
                // still tested.
                ADD_FAILURE() << e.what();
            }
        }
    }
    // At least as many layouts as files must have been run, so a layout passed over above cannot
    // go unnoticed when each file has just one.
    EXPECT_GT(layouts, static_cast<int>(files.size()) - 1);
}

} // namespace
