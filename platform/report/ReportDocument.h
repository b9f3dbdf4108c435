#pragma once

#include "platform/report/ReportTemplate.h"

#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace platform {

enum class ReportItemKind { Text, Line, Rect };

// One positioned item of a computed page. Positions are millimetres from the page's top-left corner.
struct ReportItem {
    ReportItemKind kind = ReportItemKind::Text;
    QRectF rect;       // a line runs from rect.topLeft() to rect.bottomRight()
    QString text;      // the whole text, line feeds only where the text had them
    QStringList lines; // the text as laid out, one entry per printed line
    QVariant value;    // the number behind a text made of one numeric expression, else null
    int font = 0;      // index into ReportDocument::fonts
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    int frameSides = 0; // FrameSide flags
    double lineWidth = 0.2;

    QLineF line() const { return {rect.topLeft(), rect.bottomRight()}; }
};

// A band as placed on a page; its items are items[firstItem .. firstItem + itemCount).
struct ReportBand {
    BandKind kind = BandKind::DataRow;
    QRectF rect;
    int firstItem = 0;
    int itemCount = 0;
    bool repeated = false; // a header printed again at the top of a continuation page
};

struct ReportPage {
    std::vector<ReportItem> items;
    std::vector<ReportBand> bands;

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
