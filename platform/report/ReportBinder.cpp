/*
 * Resolves a report template against its data into index-based structures that can be evaluated
 * without looking up names. Sections are compiled first, parents before their details, then the
 * report bands and finally the bands of the sections, because an aggregate may refer to a section
 * that stands later in the template. Each expression is copied before it is bound, so the template
 * itself stays unchanged. Datasets, fonts, bands, sections and aggregates refer to each other by
 * position in the vectors of the result, with -1 for none. The first name that cannot be resolved
 * throws ReportError with its template line.
 */
#include "platform/report/ReportBinder.h"

#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportError.h"

namespace platform::layout {

namespace {

// Where a band is bound: the sections around it and the scope its aggregates restart with.
struct BindScope {
    // The position in this path is the nesting level that bindLevel stores and that RowContext is
    // indexed by.
    std::vector<int> path; // sections from the outermost to the innermost
    int resetSection = -1;
    int resetGroup = -1;
};

// Good for one bind() call, which moves the result out of the object.
class Binder {
public:
    Binder(const ReportTemplate& report, const ReportData& data, const QDateTime& now)
        : report_(report), data_(data), now_(now)
    {
        // The result keeps pointers to the template, its sections, bands and items, and to the
        // datasets, so template and data must outlive it.
        bound_.report = &report;
    }

    BoundReport bind()
    {
        for (const TemplateSection& section : report_.sections)
            bound_.topSections.push_back(compileSection(section, -1));
        // With no section in the path, a plain field name fails in these bands, and their
        // aggregates are put on no restart list.
        const BindScope reportScope;
        bound_.title = compileBand(report_.title, reportScope);
        bound_.pageHeader = compileBand(report_.pageHeader, reportScope);
        bound_.columnHeader = compileBand(report_.columnHeader, reportScope);
        bound_.pageFooter = compileBand(report_.pageFooter, reportScope);
        bound_.summary = compileBand(report_.summary, reportScope);
        // Section bands are bound after every section exists, so that aggregates can name details.
        for (size_t s = 0; s < bound_.sections.size(); ++s)
            bindSectionBands(static_cast<int>(s));
        // The move is spelled out because a member, unlike a local variable, would be copied on
        // return.
        return std::move(bound_);
    }

private:
    [[noreturn]] void fail(const QString& what, int line) const
    {
        throw ReportError(
            QStringLiteral("Report \"%1\", template line %2: %3").arg(report_.name).arg(line).arg(what));
    }

    // Gives each dataset one id, whatever the letter case of its name: after "Orders" has been
    // resolved, "orders" finds the same id. The ids are compared later to tell whether a section
    // runs over a dataset.
    int dataSetId(const QString& name, int line)
    {
        const QString key = name.toLower();
        const auto it = dataSetIds_.constFind(key);
        if (it != dataSetIds_.constEnd())
            return *it;
        const ReportDataSet* ds = data_.dataSet(name);
        if (!ds)
            fail(QStringLiteral("dataset \"%1\" is missing").arg(name), line);
        bound_.dataSets.push_back(ds);
        const int id = static_cast<int>(bound_.dataSets.size()) - 1;
        dataSetIds_.insert(key, id);
        return id;
    }

    int fieldOf(int dataSet, const QString& name, int line) const
    {
        const int field = bound_.dataSets[dataSet]->fieldIndex(name);
        if (field < 0)
            fail(QStringLiteral("dataset has no field \"%1\"").arg(name), line);
        return field;
    }

    // Equal fonts share one entry, so items can hold a small index in place of a font.
    int fontIndex(const ReportFont& font)
    {
        std::vector<ReportFont>& fonts = bound_.fonts;
        for (size_t i = 0; i < fonts.size(); ++i) {
            if (fonts[i] == font)
                return static_cast<int>(i);
        }
        fonts.push_back(font);
        return static_cast<int>(fonts.size()) - 1;
    }

    // Appends the section before its details, so a parent's index is lower than those of its
    // descendants and the vector follows the order of the template.
    int compileSection(const TemplateSection& source, int parent)
    {
        std::vector<CompiledSection>& sections = bound_.sections;
        CompiledSection section;
        section.source = &source;
        section.parent = parent;
        section.level = parent < 0 ? 0 : sections[parent].level + 1;
        section.dataSet = dataSetId(source.dataSet, source.sourceLine);
        if (parent < 0 && !source.links.empty())
            fail(QStringLiteral("a top-level data section cannot be linked"), source.sourceLine);
        // The detail field is looked up in the section's own dataset, the master field in that of
        // the direct parent; a link cannot reach a grandparent.
        for (const auto& [detail, master] : source.links) {
            section.links.emplace_back(fieldOf(section.dataSet, detail, source.sourceLine),
                                       fieldOf(sections[parent].dataSet, master, source.sourceLine));
        }
        // Sized here because bindAggregate later indexes it by group number without a check.
        section.groupResets.resize(source.groups.size());
        sections.push_back(std::move(section));
        const int id = static_cast<int>(sections.size()) - 1;
        for (const TemplateSection& detail : source.details) {
            // The recursion may reallocate the sections vector, so the child's index is fetched
            // first and the parent is then addressed by index, not through a reference kept across
            // the call.
            const int child = compileSection(detail, id);
            sections[id].details.push_back(child);
        }
        return id;
    }

    // Climbs the parents and inserts each in front. For section 4 under section 1 under section 0
    // the path becomes 0, 1, 4.
    BindScope scopeOf(int section) const
    {
        BindScope scope;
        for (int s = section; s >= 0; s = bound_.sections[s].parent)
            scope.path.insert(scope.path.begin(), s);
        scope.resetSection = section;
        return scope;
    }

    void bindSectionBands(int id)
    {
        const TemplateSection& source = *bound_.sections[id].source;
        BindScope scope = scopeOf(id);
        const int header = compileBand(source.header, scope);
        const int row = compileBand(source.row, scope);
        const int footer = compileBand(source.footer, scope);
        std::vector<CompiledGroup> groups;
        for (size_t g = 0; g < source.groups.size(); ++g) {
            const TemplateGroup& group = source.groups[g];
            BindScope groupScope = scope;
            groupScope.resetGroup = static_cast<int>(g);
            CompiledGroup compiled;
            compiled.key = group.keyExpression;
            // The key is bound in the section's scope, not the group's: an aggregate in it
            // restarts with the section, not with the group whose change the key decides.
            bindNode(compiled.key, scope, source.sourceLine);
            compiled.newPage = group.newPage;
            compiled.header = compileBand(group.header, groupScope);
            compiled.footer = compileBand(group.footer, groupScope);
            compiled.repeatHeader = group.header && group.header->repeat;
            groups.push_back(std::move(compiled));
        }
        CompiledSection& section = bound_.sections[id];
        section.header = header;
        section.row = row;
        section.footer = footer;
        section.groups = std::move(groups);
    }

    // Returns the band's index, or -1 for a band the template does not have. The expressions are
    // bound in the given scope, which fixes the fields they can see and where their aggregates
    // restart.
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
                    // The compound assignment does not short-circuit, so the remaining segments
                    // are bound even after one has shown a page number.
                    if (segment.hasExpression)
                        compiled.pageDependent |= bindNode(segment.expression, scope, item.sourceLine);
                }
                if (!item.sizeFrom.isEmpty()) {
                    compiled.hasSizeExpression = true;
                    compiled.sizeExpression = item.sizeExpression;
                    bindNode(compiled.sizeExpression, scope, item.sourceLine);
                }
                if (!item.styleFrom.isEmpty()) {
                    compiled.hasStyleExpression = true;
                    compiled.styleExpression = item.styleExpression;
                    bindNode(compiled.styleExpression, scope, item.sourceLine);
                }
            }
            band.pageDependent |= compiled.pageDependent;
            // Items that are not text are added too, with nothing bound, so positions here match
            // those in the template band.
            band.items.push_back(std::move(compiled));
        }
        bound_.bands.push_back(std::move(band));
        return static_cast<int>(bound_.bands.size()) - 1;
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
            // The value is fixed at binding, so evaluation meets a plain literal and needs no
            // access to the variables.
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

    // Resolves a name in a fixed order: the built-in names first, then the fields of the
    // surrounding sections. A field called "date" is therefore reached only with its dataset in
    // front. Returns true for the page number and the total.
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
                // Line# counts in the innermost section: with a path of two sections the level is
                // 1.
                node.bindLevel = static_cast<int>(scope.path.size()) - 1;
                return false;
            }
            if (name == u"date" || name == u"time" || name == u"now") {
                const QString format = name == u"date"   ? QStringLiteral("yyyy.MM.dd")
                                       : name == u"time" ? QStringLiteral("HH:mm:ss")
                                                         : QStringLiteral("yyyy.MM.dd HH:mm:ss");
                node.kind = ExprNode::Kind::Literal;
                // Formatted from the one moment given for the run, so all dates and times of a
                // report agree.
                node.literal = now_.toString(format);
                return false;
            }
            // Searches from the innermost section outwards, so a detail's field hides a field of
            // the same name in its master.
            for (int level = static_cast<int>(scope.path.size()) - 1; level >= 0; --level) {
                const int ds = bound_.sections[scope.path[level]].dataSet;
                const int field = bound_.dataSets[ds]->fieldIndex(node.name);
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
        // Stays -1 when the dataset belongs to none of the surrounding sections. Otherwise the
        // innermost section that runs over it is taken, which matters when a dataset occurs twice
        // in the path.
        node.bindLevel = -1;
        for (int level = static_cast<int>(scope.path.size()) - 1; level >= 0; --level) {
            if (bound_.sections[scope.path[level]].dataSet == ds) {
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
            {u"number", 1, 2}, {u"amount", 1, 2}, {u"date", 1, 2},   {u"time", 1, 2},  {u"left", 2, 2},
            {u"right", 2, 2},  {u"trim", 1, 1},   {u"rtrim", 1, 1},  {u"upper", 1, 1}, {u"nz", 2, 2},
            {u"sum", 1, 1},    {u"count", 1, 1},  {u"column", 3, 3},
        };
        const Arity* found = nullptr;
        for (const Arity& f : functions) {
            // The name is compared as it stands, so it must already be in lower case to match.
            if (node.name == QStringView(f.name))
                found = &f;
        }
        if (!found)
            fail(QStringLiteral("unknown function \"%1\"").arg(node.name), line);
        const int argc = static_cast<int>(node.args.size());
        if (argc < found->min || argc > found->max)
            fail(QStringLiteral("wrong number of arguments for %1()").arg(node.name), line);
        // Branches off before the general binding of arguments, because an aggregate needs its
        // argument bound as a field and a section that feeds it.
        if (node.name == u"sum" || node.name == u"count")
            return bindAggregate(node, scope, line);
        bool page = false;
        for (ExprNode& arg : node.args)
            page |= bindNode(arg, scope, line);
        return page;
    }

    // Registers an aggregate in two places: with the section whose rows feed it and with the scope
    // that restarts it. For sum(items.price) in the footer of section 0, with items printed by its
    // detail section 1, the path holds only 0, so the search finds feed 1; the id goes into the
    // feeds of section 1 and the resets of section 0.
    bool bindAggregate(ExprNode& node, const BindScope& scope, int line)
    {
        std::vector<CompiledSection>& sections = bound_.sections;
        ExprNode& arg = node.args.front();
        if (arg.kind != ExprNode::Kind::Name)
            fail(QStringLiteral("%1() takes a field").arg(node.name), line);
        bindName(arg, scope, line);
        // Refuses Page#, Line#, Date and the like, which bindName accepts as names but does not
        // bind as fields.
        if (arg.bindKind != BindField)
            fail(QStringLiteral("%1() takes a field").arg(node.name), line);
        int feed = -1;
        if (arg.bindLevel >= 0) {
            feed = scope.path[arg.bindLevel];
        } else {
            // A dataset outside the scope: the first section that runs over it.
            for (size_t s = 0; s < sections.size() && feed < 0; ++s) {
                if (sections[s].dataSet == arg.bindDataSet)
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
        // Each occurrence gets its own aggregate, even for the same field, since two bands may
        // restart it at different points.
        bound_.aggregates.push_back(aggregate);
        const int id = static_cast<int>(bound_.aggregates.size()) - 1;
        sections[feed].feeds.push_back(id);
        // Outside a section nothing is registered here, so no restart interrupts a total in the
        // report bands.
        if (scope.resetSection >= 0) {
            // In a group band the aggregate goes on that group's restart list instead of the
            // section's own, which keeps a group subtotal apart from the section total.
            if (scope.resetGroup >= 0)
                sections[scope.resetSection].groupResets[scope.resetGroup].push_back(id);
            else
                sections[scope.resetSection].resets.push_back(id);
        }
        node.bindKind = BindAggregate;
        node.bindSlot = id;
        return false;
    }

    const ReportTemplate& report_;
    const ReportData& data_;
    QDateTime now_;
    QHash<QString, int> dataSetIds_;
    BoundReport bound_;
};

} // namespace

BoundReport ReportBinder::bind(const ReportTemplate& report, const ReportData& data, const QDateTime& now)
{
    return Binder(report, data, now).bind();
}

} // namespace platform::layout
