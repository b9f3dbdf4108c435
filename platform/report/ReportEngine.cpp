#include "platform/report/ReportEngine.h"

#include "platform/clock/Clock.h"

#include "platform/report/Pagination.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/TextMeasurer.h"

#include <QHash>

#include <memory>

namespace platform {

namespace {

// Stand-ins for the page number and the total in evaluated texts, replaced once pages are known.
constexpr char16_t PageMarker = 0xE000;
constexpr char16_t TotalMarker = 0xE001;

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
    int font = 0;
    bool pageDependent = false;
};

struct CompiledBand {
    const TemplateBand* source = nullptr;
    std::vector<CompiledItem> items;
    bool pageDependent = false;
};

struct CompiledGroup {
    ExprNode key;
    bool newPage = false;
    int header = -1; // index into bands_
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

// The rows being printed: per nesting level the section, its dataset, row and line number.
struct RowContext {
    std::vector<int> dataSets;
    std::vector<int> rows;
    std::vector<int> lines;
};

struct BandInstance {
    int band = -1;
    double height = 0;
    bool breakBefore = false;
    int repeatSet = -1;
    int snapshot = -1;
    std::vector<ReportItem> items; // positions relative to the band's top-left corner
};

// Where a band is bound: the sections around it and the scope its aggregates restart with.
struct BindScope {
    std::vector<int> path; // sections from the outermost to the innermost
    int resetSection = -1;
    int resetGroup = -1;
};

QString keyText(const QVariant& value)
{
    return ReportFormat::plain(value);
}

bool isNumeric(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

class LayoutRun {
public:
    LayoutRun(const ReportTemplate& report, const ReportData& data, const ReportRunOptions& options)
        : report_(report), data_(data)
    {
        now_ = options.now.isValid() ? options.now : platform::Clock::now();
        if (!options.measurer) {
            ownMeasurer_ = std::make_unique<FontTextMeasurer>();
            measurer_ = ownMeasurer_.get();
        } else {
            measurer_ = options.measurer;
        }
    }

    ReportDocument run()
    {
        bindAll();
        document_.name = report_.name;
        document_.page = report_.page;
        for (const ReportFont& font : document_.fonts)
            measures_.push_back(measurer_->measure(font));

        // Pass 1: the body flow.
        RowContext empty;
        if (title_ >= 0)
            emitBand(title_, empty);
        for (int section : topSections_)
            runSection(section, -1);
        if (summary_ >= 0)
            emitBand(summary_, context_);

        // Page breaking.
        const double bodyHeight = report_.page.sizeMm.height() - report_.page.marginsMm.top() -
                                  report_.page.marginsMm.bottom() - fixedHeight(pageHeader_) -
                                  fixedHeight(pageFooter_) - fixedHeight(columnHeader_);
        std::vector<BandSlot> slots;
        slots.reserve(instances_.size());
        for (const BandInstance& instance : instances_)
            slots.push_back({instance.height, bands_[instance.band].source->keepWithNext,
                             instance.breakBefore, instance.repeatSet});
        std::vector<double> setHeights;
        for (const std::vector<int>& set : repeatSets_) {
            double h = 0;
            for (int id : set)
                h += instances_[id].height;
            setHeights.push_back(h);
        }
        const PageBreaks breaks = breakPages(slots, bodyHeight, setHeights);

        // Pass 2: the pages.
        placePages(breaks);
        return std::move(document_);
    }

private:
    // ---- binding -------------------------------------------------------------------------

    [[noreturn]] void fail(const QString& what, int line) const
    {
        throw ReportError(
            QStringLiteral("Report \"%1\", template line %2: %3").arg(report_.name).arg(line).arg(what));
    }

    int dataSetId(const QString& name, int line)
    {
        const QString key = name.toLower();
        const auto it = dataSetIds_.constFind(key);
        if (it != dataSetIds_.constEnd())
            return *it;
        const ReportDataSet* ds = data_.dataSet(name);
        if (!ds)
            fail(QStringLiteral("dataset \"%1\" is missing").arg(name), line);
        dataSets_.push_back(ds);
        const int id = static_cast<int>(dataSets_.size()) - 1;
        dataSetIds_.insert(key, id);
        return id;
    }

    int fieldOf(int dataSet, const QString& name, int line) const
    {
        const int field = dataSets_[dataSet]->fieldIndex(name);
        if (field < 0)
            fail(QStringLiteral("dataset has no field \"%1\"").arg(name), line);
        return field;
    }

    int fontIndex(const ReportFont& font)
    {
        for (size_t i = 0; i < document_.fonts.size(); ++i) {
            if (document_.fonts[i] == font)
                return static_cast<int>(i);
        }
        document_.fonts.push_back(font);
        return static_cast<int>(document_.fonts.size()) - 1;
    }

    void bindAll()
    {
        for (const TemplateSection& section : report_.sections)
            topSections_.push_back(compileSection(section, -1));
        const BindScope reportScope;
        title_ = compileBand(report_.title, reportScope);
        pageHeader_ = compileBand(report_.pageHeader, reportScope);
        columnHeader_ = compileBand(report_.columnHeader, reportScope);
        pageFooter_ = compileBand(report_.pageFooter, reportScope);
        summary_ = compileBand(report_.summary, reportScope);
        // Section bands are bound after every section exists, so that aggregates can name details.
        for (size_t s = 0; s < sections_.size(); ++s)
            bindSectionBands(static_cast<int>(s));
    }

    int compileSection(const TemplateSection& source, int parent)
    {
        CompiledSection section;
        section.source = &source;
        section.parent = parent;
        section.level = parent < 0 ? 0 : sections_[parent].level + 1;
        section.dataSet = dataSetId(source.dataSet, source.sourceLine);
        if (parent < 0 && !source.links.empty())
            fail(QStringLiteral("a top-level data section cannot be linked"), source.sourceLine);
        for (const auto& [detail, master] : source.links) {
            section.links.emplace_back(fieldOf(section.dataSet, detail, source.sourceLine),
                                       fieldOf(sections_[parent].dataSet, master, source.sourceLine));
        }
        section.groupResets.resize(source.groups.size());
        sections_.push_back(std::move(section));
        const int id = static_cast<int>(sections_.size()) - 1;
        for (const TemplateSection& detail : source.details) {
            const int child = compileSection(detail, id);
            sections_[id].details.push_back(child);
        }
        return id;
    }

    BindScope scopeOf(int section) const
    {
        BindScope scope;
        for (int s = section; s >= 0; s = sections_[s].parent)
            scope.path.insert(scope.path.begin(), s);
        scope.resetSection = section;
        return scope;
    }

    void bindSectionBands(int id)
    {
        const TemplateSection& source = *sections_[id].source;
        BindScope scope = scopeOf(id);
        sections_[id].header = compileBand(source.header, scope);
        sections_[id].row = compileBand(source.row, scope);
        sections_[id].footer = compileBand(source.footer, scope);
        for (size_t g = 0; g < source.groups.size(); ++g) {
            const TemplateGroup& group = source.groups[g];
            BindScope groupScope = scope;
            groupScope.resetGroup = static_cast<int>(g);
            CompiledGroup compiled;
            compiled.key = group.keyExpression;
            bindNode(compiled.key, scope, source.sourceLine);
            compiled.newPage = group.newPage;
            compiled.header = compileBand(group.header, groupScope);
            compiled.footer = compileBand(group.footer, groupScope);
            compiled.repeatHeader = group.header && group.header->repeat;
            sections_[id].groups.push_back(std::move(compiled));
        }
    }

    int compileBand(const std::optional<TemplateBand>& source, const BindScope& scope)
    {
        if (!source)
            return -1;
        CompiledBand band;
        band.source = &*source;
        for (const TemplateItem& item : source->items) {
            CompiledItem compiled;
            compiled.source = &item;
            if (item.kind == TemplateItem::Kind::Text) {
                compiled.text = item.compiled;
                compiled.font = fontIndex(item.font);
                for (TextTemplate::Segment& segment : compiled.text.segments) {
                    if (segment.hasExpression)
                        compiled.pageDependent |= bindNode(segment.expression, scope, item.sourceLine);
                }
            }
            band.pageDependent |= compiled.pageDependent;
            band.items.push_back(std::move(compiled));
        }
        bands_.push_back(std::move(band));
        return static_cast<int>(bands_.size()) - 1;
    }

    // Binds a node and its arguments; true when it shows the page number or the total.
    bool bindNode(ExprNode& node, const BindScope& scope, int line)
    {
        switch (node.kind) {
        case ExprNode::Kind::Literal:
            return false;
        case ExprNode::Kind::Variable:
            if (!data_.hasVariable(node.name))
                fail(QStringLiteral("report variable \"$%1\" is not set").arg(node.name), line);
            node.literal = data_.variable(node.name);
            node.kind = ExprNode::Kind::Literal;
            return false;
        case ExprNode::Kind::Concat: {
            bool page = false;
            for (ExprNode& arg : node.args)
                page |= bindNode(arg, scope, line);
            return page;
        }
        case ExprNode::Kind::Name:
            return bindName(node, scope, line);
        case ExprNode::Kind::Call:
            return bindCall(node, scope, line);
        }
        return false;
    }

    bool bindName(ExprNode& node, const BindScope& scope, int line)
    {
        if (node.qualifier.isEmpty()) {
            const QString name = node.name.toLower();
            if (name == u"page#") {
                node.bindKind = BindPage;
                return true;
            }
            if (name == u"totalpages#" || name == u"totalpages") {
                node.bindKind = BindTotalPages;
                return true;
            }
            if (name == u"line#") {
                if (scope.path.empty())
                    fail(QStringLiteral("Line# is used outside a data section"), line);
                node.bindKind = BindLine;
                node.bindLevel = static_cast<int>(scope.path.size()) - 1;
                return false;
            }
            if (name == u"date" || name == u"time" || name == u"now") {
                const QString format = name == u"date"   ? QStringLiteral("yyyy.MM.dd")
                                       : name == u"time" ? QStringLiteral("HH:mm:ss")
                                                         : QStringLiteral("yyyy.MM.dd HH:mm:ss");
                node.kind = ExprNode::Kind::Literal;
                node.literal = now_.toString(format);
                return false;
            }
            for (int level = static_cast<int>(scope.path.size()) - 1; level >= 0; --level) {
                const int ds = sections_[scope.path[level]].dataSet;
                const int field = dataSets_[ds]->fieldIndex(node.name);
                if (field >= 0) {
                    node.bindKind = BindField;
                    node.bindLevel = level;
                    node.bindDataSet = ds;
                    node.bindField = field;
                    return false;
                }
            }
            if (scope.path.empty())
                fail(QStringLiteral("field \"%1\" stands outside a data section; name its dataset "
                                    "(dataset.field)")
                         .arg(node.name),
                     line);
            fail(QStringLiteral("no dataset of the section has a field \"%1\"").arg(node.name), line);
        }
        const int ds = dataSetId(node.qualifier, line);
        node.bindKind = BindField;
        node.bindDataSet = ds;
        node.bindField = fieldOf(ds, node.name, line);
        node.bindLevel = -1;
        for (int level = static_cast<int>(scope.path.size()) - 1; level >= 0; --level) {
            if (sections_[scope.path[level]].dataSet == ds) {
                node.bindLevel = level;
                break;
            }
        }
        return false;
    }

    bool bindCall(ExprNode& node, const BindScope& scope, int line)
    {
        struct Arity {
            const char16_t* name;
            int min;
            int max;
        };
        static const Arity functions[] = {
            {u"number", 1, 2}, {u"amount", 1, 2}, {u"date", 1, 2}, {u"time", 1, 2},
            {u"left", 2, 2},   {u"right", 2, 2},  {u"trim", 1, 1}, {u"rtrim", 1, 1},
            {u"upper", 1, 1},  {u"nz", 2, 2},     {u"sum", 1, 1},  {u"count", 1, 1},
        };
        const Arity* found = nullptr;
        for (const Arity& f : functions) {
            if (node.name == QStringView(f.name))
                found = &f;
        }
        if (!found)
            fail(QStringLiteral("unknown function \"%1\"").arg(node.name), line);
        const int argc = static_cast<int>(node.args.size());
        if (argc < found->min || argc > found->max)
            fail(QStringLiteral("wrong number of arguments for %1()").arg(node.name), line);
        if (node.name == u"sum" || node.name == u"count")
            return bindAggregate(node, scope, line);
        bool page = false;
        for (ExprNode& arg : node.args)
            page |= bindNode(arg, scope, line);
        return page;
    }

    bool bindAggregate(ExprNode& node, const BindScope& scope, int line)
    {
        ExprNode& arg = node.args.front();
        if (arg.kind != ExprNode::Kind::Name)
            fail(QStringLiteral("%1() takes a field").arg(node.name), line);
        bindName(arg, scope, line);
        if (arg.bindKind != BindField)
            fail(QStringLiteral("%1() takes a field").arg(node.name), line);
        int feed = -1;
        if (arg.bindLevel >= 0) {
            feed = scope.path[arg.bindLevel];
        } else {
            // A dataset outside the scope: the first section that runs over it.
            for (size_t s = 0; s < sections_.size() && feed < 0; ++s) {
                if (sections_[s].dataSet == arg.bindDataSet)
                    feed = static_cast<int>(s);
            }
            if (feed < 0)
                fail(QStringLiteral("%1(): no data section runs over that dataset").arg(node.name), line);
        }
        Aggregate aggregate;
        aggregate.isSum = node.name == u"sum";
        aggregate.feedSection = feed;
        aggregate.field = arg.bindField;
        aggregate.dataSet = arg.bindDataSet;
        aggregates_.push_back(aggregate);
        const int id = static_cast<int>(aggregates_.size()) - 1;
        sections_[feed].feeds.push_back(id);
        if (scope.resetSection >= 0) {
            if (scope.resetGroup >= 0)
                sections_[scope.resetSection].groupResets[scope.resetGroup].push_back(id);
            else
                sections_[scope.resetSection].resets.push_back(id);
        }
        node.bindKind = BindAggregate;
        node.bindSlot = id;
        return false;
    }

    // ---- evaluation ----------------------------------------------------------------------

    QVariant fieldValue(const ExprNode& node, const RowContext& context) const
    {
        int row = -1;
        if (node.bindLevel >= 0 && static_cast<size_t>(node.bindLevel) < context.rows.size() &&
            context.dataSets[node.bindLevel] == node.bindDataSet) {
            row = context.rows[node.bindLevel];
        } else {
            row = 0; // a dataset outside the running sections shows its first row
            for (size_t level = context.rows.size(); level-- > 0;) {
                if (context.dataSets[level] == node.bindDataSet) {
                    row = context.rows[level];
                    break;
                }
            }
        }
        const ReportDataSet* ds = dataSets_[node.bindDataSet];
        if (row < 0 || row >= ds->rowCount())
            return {};
        return ds->value(row, node.bindField);
    }

    QString text(const ExprNode& node, const RowContext& context) const
    {
        return ReportFormat::plain(evaluate(node, context));
    }

    QVariant evaluate(const ExprNode& node, const RowContext& context) const
    {
        switch (node.kind) {
        case ExprNode::Kind::Literal:
            return node.literal;
        case ExprNode::Kind::Concat: {
            QString result;
            for (const ExprNode& arg : node.args)
                result += text(arg, context);
            return result;
        }
        case ExprNode::Kind::Name:
            switch (node.bindKind) {
            case BindPage:
                return QString(QChar(PageMarker));
            case BindTotalPages:
                return QString(QChar(TotalMarker));
            case BindLine:
                return static_cast<qlonglong>(static_cast<size_t>(node.bindLevel) < context.lines.size()
                                                  ? context.lines[node.bindLevel]
                                                  : 0);
            default:
                return fieldValue(node, context);
            }
        case ExprNode::Kind::Call:
            return call(node, context);
        case ExprNode::Kind::Variable:
            break;
        }
        return {};
    }

    int intArg(const ExprNode& node, int index, const RowContext& context, int fallback) const
    {
        if (static_cast<size_t>(index) >= node.args.size())
            return fallback;
        bool ok = false;
        const int value = evaluate(node.args[index], context).toInt(&ok);
        return ok ? value : fallback;
    }

    QVariant call(const ExprNode& node, const RowContext& context) const
    {
        const QString& f = node.name;
        if (node.bindKind == BindAggregate) {
            const Aggregate& a = aggregates_[node.bindSlot];
            return a.isSum ? a.sum.result() : QVariant(a.sum.count());
        }
        const QVariant first = evaluate(node.args[0], context);
        if (f == u"number")
            return ReportFormat::number(first, intArg(node, 1, context, 0));
        if (f == u"amount")
            return ReportFormat::amount(first, intArg(node, 1, context, 0));
        if (f == u"date")
            return node.args.size() > 1 ? ReportFormat::date(first, text(node.args[1], context))
                                        : ReportFormat::date(first);
        if (f == u"time")
            return node.args.size() > 1 ? ReportFormat::time(first, text(node.args[1], context))
                                        : ReportFormat::time(first);
        const QString s = ReportFormat::plain(first);
        if (f == u"left")
            return s.left(std::max(0, intArg(node, 1, context, 0)));
        if (f == u"right")
            return s.right(std::max(0, intArg(node, 1, context, 0)));
        if (f == u"trim")
            return s.trimmed();
        if (f == u"rtrim") {
            qsizetype end = s.size();
            while (end > 0 && s[end - 1].isSpace())
                --end;
            return s.left(end);
        }
        if (f == u"upper")
            return s.toUpper();
        if (f == u"nz")
            return s.trimmed().isEmpty() ? evaluate(node.args[1], context) : first;
        return {};
    }

    // ---- pass 1: the body flow -----------------------------------------------------------

    double fixedHeight(int band) const { return band >= 0 ? bands_[band].source->height : 0.0; }

    int snapshot()
    {
        if (snapshotDirty_) {
            snapshots_.push_back(context_);
            snapshotDirty_ = false;
        }
        return snapshots_.empty() ? -1 : static_cast<int>(snapshots_.size()) - 1;
    }

    int currentRepeatSet()
    {
        if (repeatStack_.empty())
            return -1;
        if (repeatSetDirty_) {
            repeatSets_.push_back(repeatStack_);
            repeatSetDirty_ = false;
        }
        return static_cast<int>(repeatSets_.size()) - 1;
    }

    // Evaluates the items of a band; returns the band's height (grown by wrapped texts).
    double evaluateBand(const CompiledBand& band, const RowContext& context,
                        std::vector<ReportItem>& items) const
    {
        double height = band.source->height;
        items.reserve(band.items.size());
        for (const CompiledItem& compiled : band.items) {
            const TemplateItem& source = *compiled.source;
            ReportItem item;
            item.rect = QRectF(source.x, source.y, source.width, source.height);
            item.lineWidth = source.lineWidth;
            if (source.kind == TemplateItem::Kind::Line) {
                item.kind = ReportItemKind::Line;
            } else if (source.kind == TemplateItem::Kind::Rect) {
                item.kind = ReportItemKind::Rect;
            } else {
                item.font = compiled.font;
                item.alignment = source.alignment;
                item.frameSides = source.frameSides;
                const std::vector<TextTemplate::Segment>& segments = compiled.text.segments;
                if (segments.size() == 1 && segments.front().hasExpression) {
                    const QVariant value = evaluate(segments.front().expression, context);
                    if (isNumeric(value))
                        item.value = value;
                    item.text = ReportFormat::plain(value);
                } else {
                    for (const TextTemplate::Segment& segment : segments)
                        item.text +=
                            segment.hasExpression ? text(segment.expression, context) : segment.literal;
                }
                if (source.wrap && !compiled.pageDependent) {
                    item.lines = wrapText(item.text, source.width, *measures_[compiled.font]);
                } else {
                    item.lines = item.text.split(u'\n');
                }
                if (item.lines.size() > 1) {
                    const double needed =
                        static_cast<double>(item.lines.size()) * measures_[compiled.font]->lineHeight();
                    if (needed > item.rect.height()) {
                        item.rect.setHeight(needed);
                        height = std::max(height, source.y + needed);
                    }
                }
            }
            items.push_back(std::move(item));
        }
        return height;
    }

    int emitBand(int bandIndex, const RowContext& context)
    {
        BandInstance instance;
        instance.band = bandIndex;
        instance.breakBefore = pendingBreak_;
        pendingBreak_ = false;
        instance.repeatSet = currentRepeatSet();
        instance.snapshot = snapshot();
        instance.height = evaluateBand(bands_[bandIndex], context, instance.items);
        instances_.push_back(std::move(instance));
        return static_cast<int>(instances_.size()) - 1;
    }

    void pushRepeat(int instance)
    {
        repeatStack_.push_back(instance);
        repeatSetDirty_ = true;
    }

    void popRepeat()
    {
        repeatStack_.pop_back();
        repeatSetDirty_ = true;
    }

    const std::vector<int>* rowsOf(CompiledSection& section, int masterRow, std::vector<int>& all)
    {
        const ReportDataSet* ds = dataSets_[section.dataSet];
        if (section.links.empty()) {
            all.resize(static_cast<size_t>(ds->rowCount()));
            for (int r = 0; r < ds->rowCount(); ++r)
                all[static_cast<size_t>(r)] = r;
            return &all;
        }
        if (!section.linkIndexBuilt) {
            for (int r = 0; r < ds->rowCount(); ++r) {
                QString key;
                for (const auto& link : section.links)
                    key += keyText(ds->value(r, link.first)) + QChar(0x1f);
                section.linkIndex[key].push_back(r);
            }
            section.linkIndexBuilt = true;
        }
        const ReportDataSet* master = dataSets_[sections_[section.parent].dataSet];
        QString key;
        for (const auto& link : section.links)
            key += keyText(master->value(masterRow, link.second)) + QChar(0x1f);
        const auto it = section.linkIndex.constFind(key);
        if (it == section.linkIndex.constEnd()) {
            all.clear();
            return &all;
        }
        return &*it;
    }

    void setRow(int level, int dataSet, int row, int line)
    {
        const size_t l = static_cast<size_t>(level);
        context_.dataSets.resize(l + 1);
        context_.rows.resize(l + 1);
        context_.lines.resize(l + 1);
        context_.dataSets[l] = dataSet;
        context_.rows[l] = row;
        context_.lines[l] = line;
        snapshotDirty_ = true;
    }

    void feed(const CompiledSection& section, int row)
    {
        const ReportDataSet* ds = dataSets_[section.dataSet];
        for (int id : section.feeds) {
            Aggregate& a = aggregates_[id];
            const QVariant value = ds->value(row, a.field);
            if (a.isSum)
                a.sum.add(value);
            else if (!ReportFormat::plain(value).trimmed().isEmpty())
                a.sum.add(0);
        }
    }

    void reset(const std::vector<int>& ids)
    {
        for (int id : ids)
            aggregates_[id].sum.reset();
    }

    void runSection(int id, int masterRow)
    {
        std::vector<int> all;
        const std::vector<int> rows = *rowsOf(sections_[id], masterRow, all);
        CompiledSection& section = sections_[id];
        const int level = section.level;
        if (rows.empty() && !section.source->printIfEmpty)
            return;
        if (section.source->newPage)
            pendingBreak_ = true;
        reset(section.resets);
        setRow(level, section.dataSet, -1, 0);
        bool headerRepeats = false;
        if (section.header >= 0) {
            const int instance = emitBand(section.header, context_);
            if (bands_[section.header].source->repeat) {
                pushRepeat(instance);
                headerRepeats = true;
            }
        }
        const size_t groupCount = section.groups.size();
        std::vector<QString> previousKeys(groupCount);
        std::vector<QString> keys(groupCount);
        std::vector<bool> groupRepeats(groupCount, false);
        int previousRow = -1;
        auto closeGroups = [&](size_t from) {
            for (size_t g = groupCount; g-- > from;) {
                if (section.groups[g].footer >= 0)
                    emitBand(section.groups[g].footer, context_);
                if (groupRepeats[g]) {
                    popRepeat();
                    groupRepeats[g] = false;
                }
            }
        };
        for (size_t k = 0; k < rows.size(); ++k) {
            const int row = rows[k];
            const int line = static_cast<int>(k) + 1;
            setRow(level, section.dataSet, row, line);
            for (size_t g = 0; g < groupCount; ++g)
                keys[g] = text(section.groups[g].key, context_);
            size_t changed = groupCount;
            for (size_t g = 0; g < groupCount; ++g) {
                if (k == 0 || keys[g] != previousKeys[g]) {
                    changed = g;
                    break;
                }
            }
            if (k > 0 && changed < groupCount) {
                setRow(level, section.dataSet, previousRow, line - 1);
                closeGroups(changed);
                setRow(level, section.dataSet, row, line);
                for (size_t g = changed; g < groupCount; ++g)
                    pendingBreak_ = pendingBreak_ || section.groups[g].newPage;
            }
            for (size_t g = changed; g < groupCount; ++g) {
                reset(section.groupResets[g]);
                const CompiledGroup& group = section.groups[g];
                if (group.header >= 0) {
                    const int instance = emitBand(group.header, context_);
                    if (group.repeatHeader) {
                        pushRepeat(instance);
                        groupRepeats[g] = true;
                    }
                }
            }
            feed(section, row);
            if (section.row >= 0) {
                if (k > 0 && bands_[section.row].source->newPage)
                    pendingBreak_ = true;
                emitBand(section.row, context_);
            }
            for (int detail : section.details)
                runSection(detail, row);
            // A detail may have shortened the context; restore this level's row.
            setRow(level, section.dataSet, row, line);
            previousKeys.swap(keys);
            previousRow = row;
        }
        closeGroups(0);
        if (section.footer >= 0)
            emitBand(section.footer, context_);
        if (headerRepeats)
            popRepeat();
        // Leave the context as the caller had it.
        context_.dataSets.resize(static_cast<size_t>(level));
        context_.rows.resize(static_cast<size_t>(level));
        context_.lines.resize(static_cast<size_t>(level));
        snapshotDirty_ = true;
    }

    // ---- pass 2: the pages ---------------------------------------------------------------

    static void fillPageNumbers(ReportItem& item, const QString& page, const QString& total)
    {
        auto fill = [&](QString& s) {
            s.replace(QChar(PageMarker), page);
            s.replace(QChar(TotalMarker), total);
        };
        fill(item.text);
        for (QString& line : item.lines)
            fill(line);
    }

    void addBand(ReportPage& page, int bandIndex, std::vector<ReportItem> items, double top, double height,
                 bool repeated, const QString& pageText, const QString& totalText)
    {
        const CompiledBand& band = bands_[bandIndex];
        const double left = report_.page.marginsMm.left();
        ReportBand placed;
        placed.kind = band.source->kind;
        placed.rect = QRectF(left, top, report_.page.bodyWidth(), height);
        placed.firstItem = static_cast<int>(page.items.size());
        placed.itemCount = static_cast<int>(items.size());
        placed.repeated = repeated;
        for (ReportItem& item : items) {
            item.rect.translate(left, top);
            if (band.pageDependent)
                fillPageNumbers(item, pageText, totalText);
            page.items.push_back(std::move(item));
        }
        page.bands.push_back(placed);
    }

    void addFixedBand(ReportPage& page, int bandIndex, double top, int snapshotIndex, const QString& pageText,
                      const QString& totalText)
    {
        if (bandIndex < 0)
            return;
        static const RowContext none;
        const RowContext& context = snapshotIndex >= 0 ? snapshots_[snapshotIndex] : none;
        std::vector<ReportItem> items;
        evaluateBand(bands_[bandIndex], context, items);
        addBand(page, bandIndex, std::move(items), top, bands_[bandIndex].source->height, false, pageText,
                totalText);
    }

    void placePages(const PageBreaks& breaks)
    {
        const PageSetup& setup = report_.page;
        const QString totalText = QString::number(breaks.pageCount);
        document_.pages.resize(static_cast<size_t>(breaks.pageCount));
        const double headerTop = setup.marginsMm.top();
        const double columnTop = headerTop + fixedHeight(pageHeader_);
        const double bodyTop = columnTop + fixedHeight(columnHeader_);
        const double footerTop = setup.sizeMm.height() - setup.marginsMm.bottom() - fixedHeight(pageFooter_);

        size_t next = 0;
        for (int p = 0; p < breaks.pageCount; ++p) {
            ReportPage& page = document_.pages[static_cast<size_t>(p)];
            const QString pageText = QString::number(p + 1);
            const size_t first = next;
            while (next < instances_.size() && breaks.pageOf[next] == p)
                ++next;
            const int firstSnapshot = first < next ? instances_[first].snapshot : -1;
            const int lastSnapshot = first < next ? instances_[next - 1].snapshot : -1;

            addFixedBand(page, pageHeader_, headerTop, firstSnapshot, pageText, totalText);
            addFixedBand(page, columnHeader_, columnTop, firstSnapshot, pageText, totalText);
            double y = bodyTop;
            const int set = breaks.repeatSetOfPage[static_cast<size_t>(p)];
            if (set >= 0) {
                for (int id : repeatSets_[static_cast<size_t>(set)]) {
                    const BandInstance& header = instances_[static_cast<size_t>(id)];
                    addBand(page, header.band, header.items, y, header.height, true, pageText, totalText);
                    y += header.height;
                }
            }
            for (size_t i = first; i < next; ++i) {
                BandInstance& instance = instances_[i];
                // Headers that may be repeated later keep their items; others hand them over.
                std::vector<ReportItem> items;
                if (bands_[instance.band].source->repeat)
                    items = instance.items;
                else
                    items = std::move(instance.items);
                addBand(page, instance.band, std::move(items), bodyTop + breaks.topOf[i], instance.height,
                        false, pageText, totalText);
            }
            addFixedBand(page, pageFooter_, footerTop, lastSnapshot, pageText, totalText);
        }
    }

    const ReportTemplate& report_;
    const ReportData& data_;
    QDateTime now_;
    std::unique_ptr<TextMeasurer> ownMeasurer_;
    const TextMeasurer* measurer_ = nullptr;
    std::vector<std::unique_ptr<FontMeasure>> measures_;

    std::vector<const ReportDataSet*> dataSets_;
    QHash<QString, int> dataSetIds_;
    std::vector<CompiledSection> sections_;
    std::vector<int> topSections_;
    std::vector<CompiledBand> bands_;
    std::vector<Aggregate> aggregates_;
    int title_ = -1;
    int pageHeader_ = -1;
    int columnHeader_ = -1;
    int pageFooter_ = -1;
    int summary_ = -1;

    RowContext context_;
    std::vector<RowContext> snapshots_;
    bool snapshotDirty_ = true;
    std::vector<int> repeatStack_;
    std::vector<std::vector<int>> repeatSets_;
    bool repeatSetDirty_ = true;
    bool pendingBreak_ = false;
    std::vector<BandInstance> instances_;

    ReportDocument document_;
};

} // namespace

ReportDocument ReportEngine::run(const ReportTemplate& report, const ReportData& data,
                                 const ReportRunOptions& options)
{
    return LayoutRun(report, data, options).run();
}

} // namespace platform
