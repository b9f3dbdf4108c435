/*
 * Turns the computed pages of a report into the rows and typed cells of one sheet. The columns are
 * settled first, from the data row with the most texts or, for reports of blank-aligned lines,
 * from the character positions their fields share. Pages are then read in order, texts of a band
 * at about the same height forming a row, and each text is placed in a column and tested for being
 * a number or a date. Number grouping, column widths and frozen rows come last because they depend
 * on the finished rows.
 */
#include "platform/report/ReportSheet.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>

namespace platform {

namespace {

// Positions closer than half a millimetre fall into one row.
int gridKey(double mm)
{
    // Counts half millimetres, rounded to the nearest: 10.0 and 10.2 mm both give 20, while 10.3
    // mm gives 21.
    return static_cast<int>(std::lround(mm * 2.0));
}

bool bandIncluded(const ReportBand& band, int page, int pageCount)
{
    // Tested first, so a repeated band is left out whatever its kind or page. Page and column
    // headers then come from the first page only and page footers from the last, since a sheet
    // runs on without pages.
    if (band.repeated)
        return false;
    if (band.kind == BandKind::PageHeader || band.kind == BandKind::ColumnHeader)
        return page == 0;
    if (band.kind == BandKind::PageFooter)
        return page == pageCount - 1;
    return true;
}

// Rows of these kinds are marked as headings, which makes them candidates for the frozen rows and
// keeps their texts out of the column widths.
bool isHeading(BandKind kind)
{
    return kind == BandKind::ColumnHeader || kind == BandKind::DataHeader || kind == BandKind::GroupHeader;
}

// The table band: the data row band with the most texts (the first of equals).
int tableBand(const ReportDocument& document, std::vector<double>& columnStarts, std::vector<double>& widths)
{
    // Gives back the band's source, or -1 without a usable band, and fills the two vectors with
    // starts measured from the left margin and widths, both in millimetres. The vectors have to
    // come in empty.
    int best = -1;
    int bestCount = 0;
    const ReportPage* bestPage = nullptr;
    const ReportBand* bestBand = nullptr;
    for (const ReportPage& page : document.pages) {
        for (const ReportBand& band : page.bands) {
            // Further rows of the band leading so far are passed over, so their texts are not
            // counted again.
            if (band.kind != BandKind::DataRow || band.source == best)
                continue;
            int texts = 0;
            for (int i = band.firstItem; i < band.firstItem + band.itemCount; ++i)
                texts += page.items[static_cast<size_t>(i)].kind == ReportItemKind::Text;
            // Strictly greater keeps the first of equals. As the count starts at 0, a data row
            // without texts cannot win.
            if (texts > bestCount) {
                best = band.source;
                bestCount = texts;
                bestPage = &page;
                bestBand = &band;
            }
        }
    }
    const double left = document.page.marginsMm.left();
    // Without a data row holding texts the sheet gets one column as wide as the body, so callers
    // can rely on at least one column.
    if (!bestBand) {
        columnStarts = {0.0};
        widths = {document.page.bodyWidth()};
        return -1;
    }
    std::vector<std::pair<double, double>> spans;
    for (int i = bestBand->firstItem; i < bestBand->firstItem + bestBand->itemCount; ++i) {
        const ReportItem& item = bestPage->items[static_cast<size_t>(i)];
        if (item.kind == ReportItemKind::Text)
            spans.emplace_back(item.rect.left() - left, item.rect.width());
    }
    std::sort(spans.begin(), spans.end());
    for (const auto& [start, width] : spans) {
        // Starts closer than 0.5 mm to the last kept one count as the same column: 10.0, 10.3 and
        // 40.0 give columns at 10.0 and 40.0. Of texts with equal starts the narrowest sorts first
        // and gives the width.
        if (!columnStarts.empty() && start - columnStarts.back() < 0.5)
            continue;
        columnStarts.push_back(start);
        widths.push_back(width);
    }
    return best;
}

int columnAt(const std::vector<double>& starts, double x)
{
    // Takes the last start not beyond x, relying on ascending starts: with 0, 30 and 80, x = 45
    // gives column 1. A position left of the first start falls into column 0.
    int column = 0;
    for (size_t c = 0; c < starts.size(); ++c) {
        if (starts[c] <= x)
            column = static_cast<int>(c);
    }
    return column;
}

const QRegularExpression& groupedNumber()
{
    // Needs at least one group of three digits after a blank, an ordinary, no-break or narrow
    // no-break one: "1 234,50" matches, "123" and "12 34" do not.
    static const QRegularExpression re(
        QStringLiteral("^-?\\d{1,3}(?:[ \\x{00A0}\\x{202F}]\\d{3})+(?:,(\\d+))?$"));
    return re;
}

const QRegularExpression& plainNumber()
{
    // Digits with an optional decimal comma, such as "-12,5"; a decimal point does not match.
    static const QRegularExpression re(QStringLiteral("^-?(\\d+)(?:,(\\d+))?$"));
    return re;
}

const QRegularExpression& dateOrDateTime()
{
    // The dot after the day, the time and its seconds may each be missing; a missing group is
    // captured as an empty string.
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4})\\.(\\d{2})\\.(\\d{2})\\.?(?: (\\d{2}):(\\d{2})(?::(\\d{2}))?)?$"));
    return re;
}

// A field of a blank-aligned line: a run of text between runs of two blanks and more.
struct LineField {
    // Half-open range: end is the position just after the last character of the field.
    int start = 0; // characters from the start of the line
    int end = 0;
    QString text;
};

// "ab  12 345" gives two fields, "ab" at 0 to 2 and "12 345" at 4 to 10. A blank line gives none.
std::vector<LineField> lineFields(const QString& line)
{
    std::vector<LineField> fields;
    const int n = static_cast<int>(line.size());
    int i = 0;
    while (i < n) {
        while (i < n && line.at(i).isSpace())
            ++i;
        if (i >= n)
            break;
        const int start = i;
        int end = i;
        while (i < n) {
            if (!line.at(i).isSpace()) {
                // The end moves only on a visible character, so blanks behind a field do not
                // belong to it.
                end = ++i;
                continue;
            }
            // Looks one character ahead: a blank followed by text goes on with the field. A second
            // blank or the end of the line closes it, and the outer loop then skips the blanks.
            if (i + 1 < n && !line.at(i + 1).isSpace()) {
                ++i; // a single blank stays inside the field ("1 234 567", "Kovács Éva")
                continue;
            }
            break;
        }
        fields.push_back({start, end, line.mid(start, end - start)});
    }
    return fields;
}

// The columns of the ready lines of a report: lines of a fixed-pitch face aligned with blanks (the
// list printer's layouts '1' and '8'). A character position belongs to a column where at least a
// fifth of the lines of two fields and more have text; lines that run across (an end mark, a total)
// do not join two columns.
class ReadyLineColumns {
public:
    // A text of one line in a fixed-pitch face: its fields go to the columns at their characters.
    static bool isFixedLine(const ReportDocument& document, const ReportItem& item)
    {
        // An index that is negative or too large fails the size test below, so such an item is not
        // a fixed line.
        const size_t f = static_cast<size_t>(item.font);
        return item.kind == ReportItemKind::Text && f < document.fonts.size() &&
               document.fonts[f].fixedPitch && item.lineCount() == 1 && !item.text.contains(u'\n');
    }
    // A fixed-pitch line of two fields and more: it shapes the columns.
    static bool isReadyLine(const ReportDocument& document, const ReportItem& item)
    {
        return isFixedLine(document, item) && lineFields(item.text).size() >= 2;
    }

    explicit ReadyLineColumns(const ReportDocument& document)
    {
        // One counter for each character position: the number of ready lines with text there.
        std::vector<int> covered;
        int lines = 0;
        int dataBands = 0;
        int fixedBands = 0;
        for (const ReportPage& page : document.pages) {
            for (const ReportBand& band : page.bands) {
                if (band.kind != BandKind::DataRow)
                    continue;
                ++dataBands;
                for (int i = band.firstItem; i < band.firstItem + band.itemCount; ++i) {
                    if (isFixedLine(document, page.items[static_cast<size_t>(i)])) {
                        // A band counts once, however many fixed lines it holds.
                        ++fixedBands;
                        break;
                    }
                }
            }
            // Goes over the page's items and not only its data bands, so heading lines shape the
            // columns as well.
            for (const ReportItem& item : page.items) {
                if (!isReadyLine(document, item))
                    continue;
                if (++lines == 1)
                    pointSize_ = document.fonts[static_cast<size_t>(item.font)].pointSize;
                for (const LineField& field : lineFields(item.text)) {
                    // The counters grow to the longest line seen; positions added later start at
                    // 0, as no earlier line reached them.
                    if (static_cast<int>(covered.size()) < field.end)
                        covered.resize(static_cast<size_t>(field.end), 0);
                    // A single blank inside a field counts as covered, so "12 345" does not split
                    // its column.
                    for (int c = field.start; c < field.end; ++c)
                        ++covered[static_cast<size_t>(c)];
                }
            }
        }
        // Ready lines make the table only where they are most of the report's lines.
        if (lines < 2 || fixedBands * 2 < dataBands)
            return;
        // With too few lines the starts stay empty and the table band's columns are used. Fixed
        // lines must appear in at least half of the data bands: 5 of 10 are enough.
        int c = 0;
        const int n = static_cast<int>(covered.size());
        while (c < n) {
            // The fifth is tested in whole numbers, without division. With 12 lines, a position
            // covered by 3 belongs to a column (15 >= 12), one covered by 2 does not (10 < 12).
            while (c < n && covered[static_cast<size_t>(c)] * 5 < lines)
                ++c;
            if (c >= n)
                break;
            const int start = c;
            while (c < n && covered[static_cast<size_t>(c)] * 5 >= lines)
                ++c;
            starts_.push_back(start);
            ends_.push_back(c);
        }
    }

    bool empty() const { return starts_.empty(); }
    // The width of a character of the first ready line's face (0.6 em).
    double characterWidthMm() const { return 0.6 * pointSize_ * 25.4 / 72.0; }
    int count() const { return static_cast<int>(starts_.size()); }
    int width(int column) const
    {
        return ends_[static_cast<size_t>(column)] - starts_[static_cast<size_t>(column)];
    }

    // The column a position lies in, or the next one when it lies between two.
    int columnOf(int position) const
    {
        // With columns at 0 to 5 and 8 to 12, position 3 gives column 0, 6 gives 1, and 20, beyond
        // the last, also gives 1. Needs at least one column; without any the result would be -1.
        for (int c = 0; c < count(); ++c) {
            if (position < ends_[static_cast<size_t>(c)])
                return c;
        }
        return count() - 1;
    }

private:
    std::vector<int> starts_;
    std::vector<int> ends_;
    // The starting value gives a usable character width even when no ready line sets it.
    double pointSize_ = 10;
};

} // namespace

QString SheetCell::numberFormat() const
{
    switch (type) {
    case SheetValue::Text:
        return {};
    case SheetValue::Date:
        return QStringLiteral("yyyy.mm.dd");
    case SheetValue::DateTime:
        return QStringLiteral("yyyy.mm.dd hh:mm:ss");
    case SheetValue::Number:
        break;
    }
    // Comma and point are the symbols of the format code; the program showing the sheet puts its
    // own separators in their place. The unit is quoted so that its letters are not read as format
    // codes: a grouped amount with two decimals in Ft gives #,##0.00 "Ft".
    QString format = grouped ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        format += u'.' + QString(decimals, u'0');
    if (!unit.isEmpty())
        format += QStringLiteral(" \"%1\"").arg(unit);
    return format;
}

SheetCell ReportSheet::typed(const QString& text, bool plainNumberText)
{
    // The cell starts as a text with the string as printed, and a branch changes the type only
    // after its value has parsed. Whatever fails on the way is therefore still a complete text
    // cell.
    SheetCell cell;
    cell.text = text;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return cell;
    // Such a text is read with a decimal point, not by the printed forms below, and is not tried
    // as a date.
    if (plainNumberText) {
        bool ok = false;
        const double value = t.toDouble(&ok);
        if (ok && std::isfinite(value)) {
            cell.type = SheetValue::Number;
            cell.number = value;
            const qsizetype point = t.indexOf(u'.');
            // "12.50" has 5 characters with the point at 2, so 5 - 2 - 1 = 2 decimals. With an
            // exponent the digits after the point say nothing about the decimals, hence 0.
            cell.decimals =
                point < 0 || t.contains(u'e', Qt::CaseInsensitive) ? 0 : int(t.size() - point - 1);
        }
        return cell;
    }
    // An amount printed with its currency ("117 488 Ft") is a number that keeps the unit in its format.
    static const QString forint = QStringLiteral(" Ft");
    const bool inForints = t.endsWith(forint) && t.size() > forint.size();
    // Only the part before the unit is tested as a number; cell.text keeps the unit in either
    // case. "117 488 Ft" is tested as "117 488".
    const QString shown = inForints ? t.chopped(forint.size()).trimmed() : t;
    QRegularExpressionMatch m = groupedNumber().match(shown);
    const bool grouped = m.hasMatch();
    if (!grouped)
        m = plainNumber().match(shown);
    if (m.hasMatch()) {
        QString digits = shown;
        digits.remove(u' ').remove(QChar(0x00A0)).remove(QChar(0x202F));
        // The sign is taken off before the digits are counted. "-0,5" leaves "0", a single digit,
        // so it is not taken for a code with a leading zero, while "007" is.
        const QString integer = digits.section(u',', 0, 0).remove(u'-');
        // Codes with leading zeros and numbers beyond a double's exact digits stay texts.
        const bool leadingZero = integer.size() > 1 && integer.startsWith(u'0');
        if (!leadingZero && integer.size() <= 15) {
            bool ok = false;
            // Works on a copy, as the comma in digits is still needed to count the decimals.
            const double value = QString(digits).replace(u',', u'.').toDouble(&ok);
            if (ok) {
                cell.type = SheetValue::Number;
                cell.number = value;
                cell.grouped = grouped;
                if (inForints)
                    cell.unit = forint.trimmed();
                const qsizetype comma = digits.indexOf(u',');
                cell.decimals = comma < 0 ? 0 : int(digits.size() - comma - 1);
            }
        }
        // A text of number form ends here even if it stayed a text, so a code is not tried as a
        // date.
        return cell;
    }
    m = dateOrDateTime().match(t);
    if (m.hasMatch()) {
        const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        const bool hasTime = !m.captured(4).isEmpty();
        // Missing seconds are captured as an empty string, which toInt turns into 0.
        const QTime time = hasTime
                               ? QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt())
                               : QTime(0, 0);
        // The pattern checks only the digits; a month of 13 or an hour of 25 is refused here and
        // stays a text.
        if (date.isValid() && time.isValid()) {
            cell.type = hasTime ? SheetValue::DateTime : SheetValue::Date;
            cell.dateTime = QDateTime(date, time);
        }
    }
    return cell;
}

// The columns must be known before the rows are read, since placing a text means choosing a
// column. The passes after the page loop need the complete sheet, as one grouped amount on the
// last page affects its whole column.
ReportSheet ReportSheet::fromDocument(const ReportDocument& document)
{
    ReportSheet sheet;
    sheet.landscape = document.page.sizeMm.width() > document.page.sizeMm.height();
    std::vector<double> starts;
    std::vector<double> templateWidths;
    const int table = tableBand(document, starts, templateWidths);
    // Blank-aligned lines in a fixed-pitch face give the columns of their fields instead.
    const ReadyLineColumns ready(document);
    // A 10-point face gives about 2.12 mm for a character.
    const double readyCharMm = ready.characterWidthMm();
    if (!ready.empty()) {
        starts.clear();
        templateWidths.clear();
        for (int c = 0; c < ready.count(); ++c) {
            // Here only the number of starts counts, as fields are placed by ready.columnOf.
            // Widths are kept in millimetres at 1.9 to a character and divided back below: 12
            // characters become 22.8 mm and then 12 again.
            starts.push_back(0);
            templateWidths.push_back(ready.width(c) * 1.9);
        }
    }
    const int columns = static_cast<int>(starts.size());
    const double left = document.page.marginsMm.left();
    QStringList headerParts;
    int firstTableRow = -1;
    int headingRow = -1;

    for (int p = 0; p < document.pageCount(); ++p) {
        const ReportPage& page = document.pages[static_cast<size_t>(p)];
        // The index of the first row this page will add, used for the page break below.
        const size_t pageStart = sheet.rows.size();
        // Items that show the page number, with their label ("Oldalszám:") just left of them, go to
        // the print header.
        std::vector<bool> skipped(page.items.size(), false);
        // The number is left out of the rows on every page, but its text for the print header is
        // taken from the first page only.
        for (const auto& [index, form] : page.pageNumberForms) {
            skipped[static_cast<size_t>(index)] = true;
            if (p != 0)
                continue;
            const ReportItem& numberItem = page.items[static_cast<size_t>(index)];
            QString label;
            for (size_t i = 0; i < page.items.size(); ++i) {
                const ReportItem& other = page.items[i];
                // A label ends with a colon, has the same top to within 0.5 mm, and its right edge
                // is less than 3 mm from the number's left edge.
                if (other.kind == ReportItemKind::Text && !other.showsPageNumber &&
                    std::abs(other.rect.top() - numberItem.rect.top()) < 0.5 &&
                    std::abs(other.rect.right() - numberItem.rect.left()) < 3.0 &&
                    other.text.trimmed().endsWith(u':')) {
                    skipped[i] = true;
                    // An ampersand starts a code in a print header, so one in the label is doubled
                    // to be printed as itself. The form is appended unchanged.
                    label = QString(other.text).replace(u'&', QStringLiteral("&&")).trimmed() + u' ';
                }
            }
            headerParts.append(label + form);
        }
        for (const ReportBand& band : page.bands) {
            if (!bandIncluded(band, p, document.pageCount()))
                continue;
            // The map is ordered by key, so the rows come out from top to bottom whatever the
            // order of the items.
            std::map<int, std::vector<int>> lines; // grid key of the top within the band -> items
            for (int i = band.firstItem; i < band.firstItem + band.itemCount; ++i) {
                const ReportItem& item = page.items[static_cast<size_t>(i)];
                if (item.kind == ReportItemKind::Text && !skipped[static_cast<size_t>(i)] &&
                    !item.text.trimmed().isEmpty())
                    lines[gridKey(item.rect.top() - band.rect.top())].push_back(i);
            }
            for (auto& [key, indexes] : lines) {
                // Left-to-right order is needed below, where a text is compared only with the last
                // cell of the row.
                std::sort(indexes.begin(), indexes.end(), [&](int a, int b) {
                    return page.items[static_cast<size_t>(a)].rect.left() <
                           page.items[static_cast<size_t>(b)].rect.left();
                });
                SheetRow row;
                row.headings = isHeading(band.kind);
                bool readyNumbers = false;
                for (int i : indexes) {
                    const ReportItem& item = page.items[static_cast<size_t>(i)];
                    if (!ready.empty()) {
                        // A ready line: one cell per field; other texts from the column at their place.
                        const bool readyLine = ReadyLineColumns::isFixedLine(document, item);
                        // A text that is not a ready line becomes a single field whose start is
                        // its offset in characters: 42.3 mm at 2.12 mm each gives position 20. Its
                        // end is not used, because its cell runs to the last column.
                        const std::vector<LineField> fields =
                            readyLine
                                ? lineFields(item.text)
                                : std::vector<LineField>{
                                      {static_cast<int>(std::lround((item.rect.left() - left) / readyCharMm)),
                                       0, item.text}};
                        bool allTexts = true;
                        for (const LineField& field : fields) {
                            const int first = ready.columnOf(field.start);
                            // A field falling in the previous cell's column, or before it, joins
                            // that cell. The result becomes a text, since two values side by side
                            // are no longer one number.
                            if (!row.cells.empty() && row.cells.back().column >= first) {
                                SheetCell& previous = row.cells.back();
                                previous.text += u' ' + field.text;
                                previous.type = SheetValue::Text;
                                continue;
                            }
                            // The previous cell gives way to the one starting here: if it spanned
                            // columns 0 to 3 and this one starts at 2, it now ends at 1. It keeps
                            // at least its own column because the test above has ruled out an
                            // earlier start.
                            if (!row.cells.empty() && row.cells.back().lastColumn >= first)
                                row.cells.back().lastColumn = first - 1;
                            SheetCell cell = typed(field.text, false);
                            cell.column = first;
                            // The field's last character is at end - 1. A long field that runs
                            // over several columns spans them all.
                            cell.lastColumn =
                                readyLine ? std::max(first, ready.columnOf(field.end - 1)) : columns - 1;
                            cell.font = item.font;
                            cell.alignment = cell.type == SheetValue::Number ? Qt::AlignRight : Qt::AlignLeft;
                            allTexts = allTexts && cell.type == SheetValue::Text;
                            // Remembers that a ready line held a number, which marks the start of
                            // the table further down.
                            readyNumbers = readyNumbers || (readyLine && cell.type == SheetValue::Number);
                            row.cells.push_back(std::move(cell));
                        }
                        const size_t f = static_cast<size_t>(item.font);
                        if (readyLine && allTexts && f < document.fonts.size() && document.fonts[f].bold)
                            row.headings = true; // the bold column headings of the lines
                        continue;
                    }
                    const double itemLeft = item.rect.left() - left;
                    const double itemRight = item.rect.right() - left;
                    // A text belongs to the column it starts in, give or take a few millimetres.
                    const double slack = std::min(3.0, item.rect.width() / 2);
                    const int first = columnAt(starts, itemLeft + slack);
                    const int last = std::max(first, columnAt(starts, itemRight - slack));
                    if (!row.cells.empty() && row.cells.back().column >= first) {
                        // Two texts in one column: one cell of both.
                        SheetCell& previous = row.cells.back();
                        previous.text += u' ' + item.text;
                        previous.type = SheetValue::Text;
                        // Cells joined here also take over the span, so the common cell reaches as
                        // far as the longer of the two.
                        previous.lastColumn = std::max(previous.lastColumn, last);
                        continue;
                    }
                    if (!row.cells.empty() && row.cells.back().lastColumn >= first)
                        row.cells.back().lastColumn = first - 1;
                    SheetCell cell = typed(item.text, item.plainNumber);
                    cell.column = first;
                    cell.lastColumn = std::min(last, columns - 1);
                    cell.font = item.font;
                    cell.alignment = item.alignment & Qt::AlignHorizontal_Mask;
                    row.cells.push_back(std::move(cell));
                }
                // With ready lines the table starts at the first row with a number in it,
                // otherwise at the first row of the table band. It is set before the heading test,
                // so the table's first row cannot itself become the heading row.
                if (firstTableRow < 0 && (ready.empty() ? band.source == table : readyNumbers))
                    firstTableRow = static_cast<int>(sheet.rows.size());
                // Later headings replace earlier ones until the table starts, leaving the one
                // nearest above it. Rows of one cell, such as a title, do not count.
                if (row.headings && firstTableRow < 0 && row.cells.size() > 1)
                    headingRow = static_cast<int>(sheet.rows.size());
                sheet.rows.push_back(std::move(row));
            }
        }
        // The break goes on the first row the page added. A page that added no rows is passed
        // over, and so is one at the very top of the sheet.
        if (page.forcedBreak && pageStart < sheet.rows.size() && pageStart > 0)
            sheet.rows[pageStart].pageBreak = true;
    }
    // Typed cells merged across columns stay in their first column.
    for (SheetRow& row : sheet.rows) {
        for (SheetCell& cell : row.cells) {
            if (cell.type != SheetValue::Text)
                cell.lastColumn = cell.column;
        }
    }
    // A count, not an index: a heading in row 3 freezes rows 0 to 3, which is 4 rows.
    sheet.frozenRows = headingRow >= 0 ? headingRow + 1 : 0;
    // &R puts the text in the right-hand part of the print header.
    if (!headerParts.isEmpty())
        sheet.printHeader = QStringLiteral("&R") + headerParts.join(QStringLiteral("  "));

    // A column of numbers shows thousands separators when any of its amounts is printed grouped or
    // has decimals; its other numbers take them too unless they were printed as whole numbers of
    // four digits and more without them: identifiers (personnel numbers, tax ids, TAJ numbers) and
    // codes keep their plain digits.
    std::vector<bool> groupedColumn(static_cast<size_t>(columns), false);
    // The longest text of each column in characters, taken from cells of a single column outside
    // the heading rows; headings and merged cells would make a column wider than its values need.
    std::vector<int> longest(static_cast<size_t>(columns), 0);
    for (const SheetRow& row : sheet.rows) {
        for (const SheetCell& cell : row.cells) {
            const size_t c = static_cast<size_t>(cell.column);
            if (cell.type == SheetValue::Number && (cell.grouped || cell.decimals > 0))
                groupedColumn[c] = true;
            if (cell.lastColumn == cell.column && !row.headings) {
                int length = 0;
                // A cell of several lines needs only the width of its longest line.
                for (const QString& line : cell.text.split(u'\n'))
                    length = std::max(length, static_cast<int>(line.trimmed().size()));
                longest[c] = std::max(longest[c], length);
            }
        }
    }
    // Needs a run of its own because a grouped amount further down can still change the column. In
    // a column holding "12 500", 950 and 10482, the first stays grouped, 950 is marked grouped
    // with no visible effect, and 10482 keeps its plain digits.
    for (SheetRow& row : sheet.rows) {
        for (SheetCell& cell : row.cells) {
            if (cell.type == SheetValue::Number)
                cell.grouped = groupedColumn[static_cast<size_t>(cell.column)] &&
                               (cell.grouped || cell.decimals > 0 || std::abs(cell.number) < 1000);
        }
    }
    for (int c = 0; c < columns; ++c) {
        const size_t i = static_cast<size_t>(c);
        // Widths from the content (a grouped number is a third longer), else from the template.
        const double content = groupedColumn[i] ? longest[i] * 4.0 / 3.0 : longest[i];
        // Two characters are added as padding: a longest text of 9 in a grouped column gives 9 * 4
        // / 3 + 2 = 14. A column without measured texts takes its template width, 38 mm giving 20.
        // The limits keep empty columns visible and long texts from filling the screen.
        const double width = longest[i] > 0 ? content + 2 : templateWidths[i] / 1.9;
        sheet.columnWidths.push_back(std::clamp(width, 4.0, 60.0));
    }
    return sheet;
}

QString ReportSheet::sheetName(const QString& reportName)
{
    QString name;
    for (const QChar c : reportName) {
        // Spreadsheet programs refuse these characters in a sheet name. They are dropped, not
        // replaced: "A/B: C" becomes "AB C".
        if (QStringView(u"[]:*?/\\").contains(c) || c.unicode() < 32)
            continue;
        name.append(c);
    }
    // 31 characters is the longest sheet name Excel accepts. A name with nothing left in it falls
    // back to a fixed one, as a sheet needs a name.
    name = name.trimmed().left(31);
    return name.isEmpty() ? QStringLiteral("Lista") : name;
}

} // namespace platform
