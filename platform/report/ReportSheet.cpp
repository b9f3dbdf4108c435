#include "platform/report/ReportSheet.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace platform {

namespace {

// Positions closer than half a millimetre fall into one column or row.
int gridKey(double mm)
{
    return static_cast<int>(std::lround(mm * 2.0));
}

bool bandIncluded(const ReportBand& band, int page, int pageCount)
{
    if (band.repeated)
        return false;
    if (band.kind == BandKind::PageHeader || band.kind == BandKind::ColumnHeader)
        return page == 0;
    if (band.kind == BandKind::PageFooter)
        return page == pageCount - 1;
    return true;
}

template <typename Visit> void forEachIncludedText(const ReportDocument& document, Visit visit)
{
    for (int p = 0; p < document.pageCount(); ++p) {
        const ReportPage& page = document.pages[static_cast<size_t>(p)];
        for (const ReportBand& band : page.bands) {
            if (!bandIncluded(band, p, document.pageCount()))
                continue;
            visit(band, page);
        }
    }
}

} // namespace

ReportSheet ReportSheet::fromDocument(const ReportDocument& document)
{
    ReportSheet sheet;
    const double left = document.page.marginsMm.left();
    const double right = document.page.sizeMm.width() - document.page.marginsMm.right();

    std::map<int, int> columnOf; // grid key of the left edge -> column
    forEachIncludedText(document, [&](const ReportBand& band, const ReportPage& page) {
        for (int i = band.firstItem; i < band.firstItem + band.itemCount; ++i) {
            const ReportItem& item = page.items[static_cast<size_t>(i)];
            if (item.kind == ReportItemKind::Text)
                columnOf.emplace(gridKey(std::max(0.0, item.rect.left() - left)), 0);
        }
    });
    std::vector<int> keys;
    for (auto& [key, column] : columnOf) {
        column = static_cast<int>(keys.size());
        keys.push_back(key);
    }
    for (size_t c = 0; c < keys.size(); ++c) {
        const double start = keys[c] / 2.0;
        const double end = c + 1 < keys.size() ? keys[c + 1] / 2.0 : std::max(start + 10.0, right - left);
        sheet.columnWidthsMm.push_back(end - start);
    }

    forEachIncludedText(document, [&](const ReportBand& band, const ReportPage& page) {
        std::map<int, SheetRow> rowsOfBand; // grid key of the top within the band -> row
        for (int i = band.firstItem; i < band.firstItem + band.itemCount; ++i) {
            const ReportItem& item = page.items[static_cast<size_t>(i)];
            if (item.kind != ReportItemKind::Text)
                continue;
            SheetRow& row = rowsOfBand[gridKey(item.rect.top() - band.rect.top())];
            row.heightMm = std::max(row.heightMm, item.rect.height());
            const int column = columnOf[gridKey(std::max(0.0, item.rect.left() - left))];
            auto it = std::find_if(row.cells.begin(), row.cells.end(),
                                   [column](const SheetCell& c) { return c.column == column; });
            if (it != row.cells.end()) {
                it->text += u' ' + item.text;
                it->value = QVariant();
                continue;
            }
            SheetCell cell;
            cell.column = column;
            cell.text = item.text;
            cell.value = QVariant();
            cell.font = item.font;
            cell.alignment = item.alignment & Qt::AlignHorizontal_Mask;
            row.cells.push_back(std::move(cell));
        }
        for (auto& [key, row] : rowsOfBand) {
            std::sort(row.cells.begin(), row.cells.end(),
                      [](const SheetCell& a, const SheetCell& b) { return a.column < b.column; });
            sheet.rows.push_back(std::move(row));
        }
    });
    return sheet;
}

QString ReportSheet::sheetName(const QString& reportName)
{
    QString name;
    for (const QChar c : reportName) {
        if (QStringView(u"[]:*?/\\").contains(c) || c.unicode() < 32)
            continue;
        name.append(c);
    }
    name = name.trimmed().left(31);
    return name.isEmpty() ? QStringLiteral("Lista") : name;
}

} // namespace platform
