#pragma once

#include "platform/report/ReportTemplate.h"

#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace platform {

enum class ReportItemKind : quint8 { Text, Line, Rect };

// One positioned item of a computed page. Positions are millimetres from the page's top-left corner.
// A long list holds hundreds of thousands of items, so an item keeps its text once (shared with the
// data and with equal texts of other items), its font as an index and its lines only when they
// differ from the text.
struct ReportItem {
    QRectF rect;  // a line runs from rect.topLeft() to rect.bottomRight()
    QString text; // the whole text, line feeds only where the text had them
    // The text as laid out when it is not the text itself on one line: wrapped, or cut to its box.
    QStringList wrappedLines;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    int font = 0; // index into ReportDocument::fonts
    float lineWidth = 0.2f;
    ReportItemKind kind = ReportItemKind::Text;
    quint8 frameSides = 0;        // FrameSide flags
    bool showsPageNumber = false; // the text holds the page number or the total
    bool plainNumber = false;     // the text is one numeric value in its plain form ("1234567.5")

    QLineF line() const { return {rect.topLeft(), rect.bottomRight()}; }
    // The lines as printed, one entry per printed line.
    QStringList lines() const { return wrappedLines.isEmpty() ? QStringList{text} : wrappedLines; }
    int lineCount() const { return wrappedLines.isEmpty() ? 1 : static_cast<int>(wrappedLines.size()); }
};

// A band as placed on a page; its items are items[firstItem .. firstItem + itemCount).
struct ReportBand {
    QRectF rect;
    BandKind kind = BandKind::DataRow;
    int firstItem = 0;
    int itemCount = 0;
    int source = -1;       // the template band it was made from (an index of the run, equal for equal bands)
    bool repeated = false; // a band printed again at the top of a continuation page
};

struct ReportPage {
    std::vector<ReportItem> items;
    bool forcedBreak = false; // started by a row or group that begins a page of its own (a person's payslip)
    std::vector<ReportBand> bands;
    // The texts of the items that show the page number or the total, with "&P" for the page number
    // and "&N" for the total (the header codes of spreadsheets; a literal "&" doubled).
    std::vector<std::pair<int, QString>> pageNumberForms;

    // The texts of the page in the order they were laid out (band by band, item by item).
    QStringList texts() const;
};

// The computed report: what preview, printing and every export show.
struct ReportDocument {
    QString name;
    PageSetup page;
    std::vector<ReportFont> fonts;
    std::vector<ReportPage> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
};

} // namespace platform
