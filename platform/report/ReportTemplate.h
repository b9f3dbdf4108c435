#pragma once

#include "platform/report/ReportExpression.h"

#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <Qt>

#include <optional>
#include <utility>
#include <vector>

class QIODevice;

namespace platform {

// A report template: page set-up and bands of positioned items, read from an XML file.
// Lengths are millimetres; font sizes are points ("10", "10pt") or pixels ("13px" = 9.75 pt).
//
//   <report name="Jogcím analitika">
//     <page size="A4" orientation="portrait" margins="10"/>    <!-- or width="210" height="397";
//                                                                   margins="left top right bottom" -->
//     <font family="Arial" size="10"/>                          <!-- default font of every item -->
//     <pageHeader height="30">  ...items...  </pageHeader>      <!-- top of every page -->
//     <title height="10"> ... </title>                          <!-- once, at the top of page 1 -->
//     <columnHeader height="6"> ... </columnHeader>             <!-- every page, under the page header -->
//     <data dataset="body" newPage="false" printIfEmpty="false">
//       <header height="6" repeat="true"> ... </header>         <!-- before the rows; repeat: again on
//                                                                    every page the rows continue on -->
//       <group key="n0" newPage="true">                         <!-- key: an expression; groups nest in
//         <header height="6" repeat="false"> ... </header>          the order written -->
//         <footer height="6"> ... </footer>
//       </group>
//       <row height="5" newPage="false" repeat="false" keepTogether="false"> ... </row>
//                                                               <!-- once per row of the dataset;
//                                                                    repeat: again on every page that
//                                                                    its detail rows continue on;
//                                                                    keepTogether: the row and its
//                                                                    details share a page where they
//                                                                    fit on one -->
//       <data dataset="lines" link="szem_id" repeat="false"> ... </data>
//                                                               <!-- detail rows of each master row:
//                                                                    link="field" or "detail=master, ...";
//                                                                    repeat: its rows again on every
//                                                                    page that the master row continues
//                                                                    on (headings of a person) -->
//       <footer height="6"> ... </footer>                       <!-- after the rows -->
//     </data>
//     <summary height="10"> ... </summary>                      <!-- once, after all data -->
//     <pageFooter height="10"> ... </pageFooter>                <!-- bottom of every page -->
//   </report>
//
// Every band takes height (the least height) and keepWithNext ("true": never the last band of a page
// when another follows; data and group headers keep with the next band unless told "false").
// Items, placed in the band (x, y from its top-left corner):
//   <text x="0" y="0" width="50" height="5" align="left|center|right" valign="top|middle|bottom"
//         font="Arial" size="10" style="bold italic underline" pitch="fixed" wrap="true" fit="shrink"
//         sizeFrom="fontsize1" styleFrom="fontstyle1"
//         frame="all | left top right bottom" frameWidth="0.2">Oldalszám:[Page#] /[TotalPages#]</text>
//   <line x1="0" y1="5" x2="190" y2="5" width="0.2"/>
//   <rect x="0" y="0" width="190" height="20" lineWidth="0.2"/>
// A text's width defaults to the rest of the band, its height to the rest of the band; the text
// is taken exactly as written (blanks kept), with the expressions of ReportExpression.h.
// pitch="fixed" asks for a fixed-pitch face (blank-aligned columns). sizeFrom and styleFrom name an
// expression of the row that gives the point size (blank or 0: the item's own) and the style as
// the sum of 1 bold, 2 italic, 4 underline (blank: the item's own).
// Nothing is printed outside the page's margins or outside its box: a wrapped text longer than its
// box makes the box taller, moves the items below it (those it overlaps horizontally) down and
// makes the band taller; a line wider than its box is cut with "…" (fit="shrink": first made
// smaller, down to half its size). Page header, page footer and column header take the height
// their texts need on the first page and keep it: on later pages a longer text is cut to its box.
// A band is never taller than the page's body; its texts are then cut to their boxes.
// Items are kept inside the body width (an item reaching past it is narrowed).
enum class BandKind {
    Title,
    PageHeader,
    PageFooter,
    ColumnHeader,
    Summary,
    DataHeader,
    DataRow,
    DataFooter,
    GroupHeader,
    GroupFooter,
};

struct ReportFont {
    QString family = QStringLiteral("Arial");
    double pointSize = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool fixedPitch = false;

    bool operator==(const ReportFont&) const = default;
};

enum FrameSide { FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

struct TemplateItem {
    enum class Kind { Text, Line, Rect };

    Kind kind = Kind::Text;
    double x = 0, y = 0, width = 0, height = 0; // a line runs from (x, y) to (x + width, y + height)
    QString text;
    TextTemplate compiled;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = true;
    bool shrink = false; // a line wider than the box is made smaller before it is cut
    QString sizeFrom;    // expression giving the point size per row, empty: none
    QString styleFrom;   // expression giving the style bits per row, empty: none
    ExprNode sizeExpression;
    ExprNode styleExpression;
    int frameSides = 0;
    double lineWidth = 0.2;
    int sourceLine = 0;
};

struct TemplateBand {
    BandKind kind = BandKind::DataRow;
    double height = 0;
    bool keepWithNext = false;
    bool newPage = false;      // rows: every row after the first of its section starts a page
    bool repeat = false;       // headers: repeated on the pages they continue on; rows: on the pages their
                               // details continue on
    bool keepTogether = false; // rows: the row and its details move to a new page together when they
                               // do not fit the rest of a page but fit a fresh one
    std::vector<TemplateItem> items;
    int sourceLine = 0;
};

struct TemplateGroup {
    QString key;
    ExprNode keyExpression;
    bool newPage = false;
    std::optional<TemplateBand> header;
    std::optional<TemplateBand> footer;
};

struct TemplateSection {
    QString dataSet;
    std::vector<std::pair<QString, QString>> links; // detail field, master field
    bool newPage = false;
    bool printIfEmpty = false;
    bool repeat = false; // rows repeated on the pages that the master row continues on
    std::optional<TemplateBand> header;
    std::vector<TemplateGroup> groups;
    std::optional<TemplateBand> row;
    std::vector<TemplateSection> details;
    std::optional<TemplateBand> footer;
    int sourceLine = 0;
};

struct PageSetup {
    QSizeF sizeMm{210, 297};
    QMarginsF marginsMm{10, 10, 10, 10};

    double bodyWidth() const { return sizeMm.width() - marginsMm.left() - marginsMm.right(); }
};

struct ReportTemplate {
    QString name;
    PageSetup page;
    ReportFont font;
    std::optional<TemplateBand> title;
    std::optional<TemplateBand> pageHeader;
    std::optional<TemplateBand> columnHeader;
    std::optional<TemplateBand> pageFooter;
    std::optional<TemplateBand> summary;
    std::vector<TemplateSection> sections;

    // Read a template; a malformed one throws ReportError naming the line.
    static ReportTemplate fromXml(const QByteArray& xml);
    static ReportTemplate load(QIODevice& device);
    // A file or a resource path such as ":/reports/worklist.xml".
    static ReportTemplate loadFile(const QString& path);
};

} // namespace platform
