#pragma once

// Private data of a layout run, shared by its steps: binding (ReportBinder), expression evaluation
// (ExpressionEvaluator), the band evaluation (BandLayout) and the two passes (BodyFlow, PagePlacer).

#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportTemplate.h"

#include <QHash>
#include <QString>

#include <utility>
#include <vector>

namespace platform::layout {

// Stand-ins for the page number and the total in evaluated texts, replaced once pages are known.
constexpr char16_t PageMarker = 0xE000;
constexpr char16_t TotalMarker = 0xE001;

// What a bound name or call reads (ExprNode::bindKind).
enum BindKind {
    Unbound = 0,
    BindField,
    BindPage,
    BindTotalPages,
    BindLine,
    BindAggregate,
};

struct CompiledItem {
    const TemplateItem* source = nullptr;
    TextTemplate text; // bound copy of the template's text
    int font = 0;      // index into BoundReport::fonts
    bool pageDependent = false;
    bool hasSizeExpression = false;  // the row gives the point size
    bool hasStyleExpression = false; // the row gives the style bits
    ExprNode sizeExpression;
    ExprNode styleExpression;
};

struct CompiledBand {
    const TemplateBand* source = nullptr;
    std::vector<CompiledItem> items;
    bool pageDependent = false;
};

struct CompiledGroup {
    ExprNode key;
    bool newPage = false;
    int header = -1; // index into BoundReport::bands
    int footer = -1;
    bool repeatHeader = false;
};

struct CompiledSection {
    const TemplateSection* source = nullptr;
    int level = 0;
    int parent = -1;
    int dataSet = -1;
    std::vector<std::pair<int, int>> links; // detail field, master field
    bool linkIndexBuilt = false;
    QHash<QString, std::vector<int>> linkIndex;
    int header = -1;
    int row = -1;
    int footer = -1;
    std::vector<CompiledGroup> groups;
    std::vector<int> details;
    std::vector<int> feeds;  // aggregates fed by the rows of this section
    std::vector<int> resets; // aggregates restarted when this section runs
    std::vector<std::vector<int>> groupResets;
};

struct Aggregate {
    bool isSum = true;
    int feedSection = -1;
    int field = -1;
    int dataSet = -1;
    DecimalSum sum;
};

// The rows being printed: per nesting level the section's dataset, row and line number.
struct RowContext {
    std::vector<int> dataSets;
    std::vector<int> rows;
    std::vector<int> lines;
};

// A template bound to its data: every dataset, field and variable resolved, the bands compiled.
struct BoundReport {
    const ReportTemplate* report = nullptr;
    std::vector<const ReportDataSet*> dataSets;
    std::vector<CompiledSection> sections;
    std::vector<int> topSections;
    std::vector<CompiledBand> bands;
    std::vector<Aggregate> aggregates;
    std::vector<ReportFont> fonts;
    int title = -1;
    int pageHeader = -1;
    int columnHeader = -1;
    int pageFooter = -1;
    int summary = -1;

    double templateHeight(int band) const { return band >= 0 ? bands[band].source->height : 0.0; }
};

// One band of the body flow, evaluated and measured in pass 1.
struct BandInstance {
    int band = -1;
    double height = 0;
    bool breakBefore = false;
    int repeatSet = -1;
    int snapshot = -1;
    bool kept = false;             // repeated on later pages: placement copies its items
    bool keepWithNext = false;     // bound to the band after it (its own or its row's keepTogether)
    std::vector<ReportItem> items; // positions relative to the band's top-left corner
};

} // namespace platform::layout
