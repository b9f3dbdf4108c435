/*
 * Walks the sections recursively and turns them into one flat sequence of bands, each with its
 * height, break flags and the repeated headers in force at that point. The running row of each
 * level lives in context_, and the headers that currently repeat live on repeatStack_; copies of
 * both are taken only when they have changed since the last band. Bands, snapshots and repeat sets
 * are numbered from the start of the run, and a base counter for each keeps those numbers valid
 * while old entries are dropped. The sections have to run before the pages are broken, and pages
 * are broken before anything is released.
 */
#include "platform/report/BodyFlow.h"

#include <algorithm>

namespace platform::layout {

namespace {

// Links compare the plain text of the values, so fields of different types match when they print
// the same.
QString keyText(const QVariant& value)
{
    return ReportFormat::plain(value);
}

} // namespace

BodyFlow::BodyFlow(BoundReport& bound, const ExpressionEvaluator& evaluator, BandLayout& bands)
    : bound_(bound), evaluator_(evaluator), bands_(bands)
{
}

void BodyFlow::run(double bodyHeight)
{
    // Set before any band is emitted, because emitBand passes it on as the most a band may grow
    // to.
    bodyHeight_ = bodyHeight;
    const RowContext empty;
    if (bound_.title >= 0)
        emitBand(bound_.title, empty);
    for (int section : bound_.topSections)
        runSection(section, -1);
    if (bound_.summary >= 0)
        emitBand(bound_.summary, context_);
}

PageBreaks BodyFlow::paginate(double bodyHeight) const
{
    // In a measuring run the heights are in slots_, and the ids in the repeat sets index that list
    // directly.
    if (!keepItems_) {
        std::vector<double> setHeights;
        for (const std::vector<int>& set : repeatSets_) {
            double h = 0;
            for (int id : set)
                h += slots_[static_cast<size_t>(id)].height;
            setHeights.push_back(h);
        }
        return breakPages(slots_, bodyHeight, setHeights);
    }
    std::vector<BandSlot> slots;
    slots.reserve(instances_.size());
    // A band stays with the next one if its template says so or if a row kept together marked it.
    for (const BandInstance& instance : instances_)
        slots.push_back({instance.height,
                         instance.keepWithNext || bound_.bands[instance.band].source->keepWithNext,
                         instance.breakBefore, instance.repeatSet});
    std::vector<double> setHeights;
    for (const std::vector<int>& set : repeatSets_) {
        double h = 0;
        for (int id : set)
            h += instances_[static_cast<size_t>(id)].height; // no band is released before this
        setHeights.push_back(h);
    }
    return breakPages(slots, bodyHeight, setHeights);
}

// Takes the number a band got when it was emitted. Bands before instanceBase_ are found only while
// they are held as repeats; for others the map's at() throws.
BandInstance& BodyFlow::band(size_t index)
{
    if (index >= instanceBase_)
        return instances_[index - instanceBase_];
    return heldRepeats_.at(index);
}

// Drops bands from the front of the queue but moves those still on the repeat stack aside. With
// bands 0 to 9, header 0 repeating and first = 4, bands 1 to 3 go, 0 moves to heldRepeats_ and the
// base becomes 4.
void BodyFlow::releaseBefore(size_t first)
{
    auto repeated = [this](size_t index) {
        return std::find(repeatStack_.begin(), repeatStack_.end(), static_cast<int>(index)) !=
               repeatStack_.end();
    };
    // The rows of the last band placed may be those of the next one.
    const int lastRows = first > instanceBase_ ? band(first - 1).snapshot : -1;
    // Bands held by an earlier call are let go here once their header has left the stack.
    for (auto it = heldRepeats_.begin(); it != heldRepeats_.end();)
        it = repeated(it->first) ? std::next(it) : heldRepeats_.erase(it);
    while (instanceBase_ < first && !instances_.empty()) {
        if (repeated(instanceBase_))
            heldRepeats_.emplace(instanceBase_, std::move(instances_.front()));
        instances_.pop_front();
        ++instanceBase_;
    }
    // The newest snapshot stays in any case, because snapshot() hands out its number again while
    // the context is unchanged.
    while (snapshotBase_ < lastRows && snapshots_.size() > 1) {
        snapshots_.pop_front();
        ++snapshotBase_;
    }
    // A page that starts from here gets the current set or a newer one.
    while (repeatSets_.size() > 1) {
        repeatSets_.pop_front();
        ++repeatSetBase_;
    }
}

// Bands printed for the same rows share one copy of the context. The number returned counts
// dropped snapshots too: with a base of 3 and two kept, the newest is 4.
int BodyFlow::snapshot()
{
    if (snapshotDirty_) {
        snapshots_.push_back(context_);
        snapshotDirty_ = false;
    }
    return snapshots_.empty() ? -1 : snapshotBase_ + static_cast<int>(snapshots_.size()) - 1;
}

// Returns -1 while nothing repeats. A new set is stored only after the stack has changed, so a run
// of rows under the same headers shares one.
int BodyFlow::currentRepeatSet()
{
    if (repeatStack_.empty())
        return -1;
    if (repeatSetDirty_) {
        repeatSets_.push_back(repeatStack_);
        repeatSetDirty_ = false;
    }
    return repeatSetBase_ + static_cast<int>(repeatSets_.size()) - 1;
}

int BodyFlow::emitBand(int bandIndex, const RowContext& context)
{
    // Called before the band is added, so bandCount() is the number this band is about to get.
    if (beforeBand_)
        beforeBand_(bandCount());
    if (!keepItems_) {
        BandSlot slot;
        // The first band emitted after a break was requested takes it, whichever band that is: a
        // header, a row or a footer.
        slot.breakBefore = pendingBreak_;
        pendingBreak_ = false;
        slot.repeatSet = currentRepeatSet();
        slot.keepWithNext = bound_.bands[bandIndex].source->keepWithNext;
        // evaluate appends, so the list is emptied first; only the height is used from it.
        scratch_.clear();
        slot.height = bands_.evaluate(bound_.bands[bandIndex], context, scratch_, bodyHeight_);
        slots_.push_back(slot);
        return static_cast<int>(slots_.size()) - 1;
    }
    BandInstance instance;
    instance.band = bandIndex;
    instance.breakBefore = pendingBreak_;
    pendingBreak_ = false;
    // Taken before the caller can push this band, so a repeating header is not in its own repeat
    // set.
    instance.repeatSet = currentRepeatSet();
    instance.snapshot = snapshot();
    instance.height = bands_.evaluate(bound_.bands[bandIndex], context, instance.items, bodyHeight_);
    instances_.push_back(std::move(instance));
    return static_cast<int>(bandCount()) - 1;
}

void BodyFlow::pushRepeat(int instance)
{
    if (keepItems_)
        band(static_cast<size_t>(instance)).kept = true;
    repeatStack_.push_back(instance);
    repeatSetDirty_ = true;
}

void BodyFlow::popRepeatsTo(size_t size)
{
    // Returning early keeps the stored set in use when nothing was pushed since the mark.
    if (repeatStack_.size() <= size)
        return;
    repeatStack_.resize(size);
    repeatSetDirty_ = true;
}

// Returns either the caller's list, filled here, or a list inside the section's index, so the
// result must not outlive them. A section without links gets every row; a master row without
// matches gets an empty list.
const std::vector<int>* BodyFlow::rowsOf(CompiledSection& section, int masterRow, std::vector<int>& all)
{
    const ReportDataSet* ds = bound_.dataSets[section.dataSet];
    if (section.links.empty()) {
        all.resize(static_cast<size_t>(ds->rowCount()));
        for (int r = 0; r < ds->rowCount(); ++r)
            all[static_cast<size_t>(r)] = r;
        return &all;
    }
    // The index is built once, on the first master row, so that later ones cost a lookup instead
    // of a pass over the data set.
    if (!section.linkIndexBuilt) {
        for (int r = 0; r < ds->rowCount(); ++r) {
            QString key;
            // The separator after each value keeps keys apart: "A1" with "2" would otherwise equal
            // "A" with "12".
            for (const auto& link : section.links)
                key += keyText(ds->value(r, link.first)) + QChar(0x1f);
            section.linkIndex[key].push_back(r);
        }
        section.linkIndexBuilt = true;
    }
    const ReportDataSet* master = bound_.dataSets[bound_.sections[section.parent].dataSet];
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

// Resizing to level + 1 also drops the deeper levels, so no row of a finished detail stays
// visible.
void BodyFlow::setRow(int level, int dataSet, int row, int line)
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

void BodyFlow::feed(const CompiledSection& section, int row)
{
    const ReportDataSet* ds = bound_.dataSets[section.dataSet];
    for (int id : section.feeds) {
        Aggregate& a = bound_.aggregates[id];
        const QVariant value = ds->value(row, a.field);
        // A sum takes the value itself. Other aggregates add a zero for each value that is not
        // blank, and the evaluator reads only their count.
        if (a.isSum)
            a.sum.add(value);
        else if (!ReportFormat::plain(value).trimmed().isEmpty())
            a.sum.add(0);
    }
}

void BodyFlow::reset(const std::vector<int>& ids)
{
    for (int id : ids)
        bound_.aggregates[id].sum.reset();
}

// Prints header, rows with their groups and details, then footer. A detail section calls this
// again for each master row, one level deeper in the context.
void BodyFlow::runSection(int id, int masterRow)
{
    std::vector<int> all;
    const std::vector<int> rows = *rowsOf(bound_.sections[id], masterRow, all);
    CompiledSection& section = bound_.sections[id];
    const std::vector<CompiledBand>& bands = bound_.bands;
    const int level = section.level;
    if (rows.empty() && !section.source->printIfEmpty)
        return;
    if (section.source->newPage)
        pendingBreak_ = true;
    reset(section.resets);
    // Row -1 makes the fields of this data set empty and the line number 0 while the header is
    // printed.
    setRow(level, section.dataSet, -1, 0);
    // Repeated bands of this section, and rows of a repeating section, stay on the stack until
    // the section ends; those of a row until the row ends.
    const size_t sectionMark = repeatStack_.size();
    if (section.header >= 0) {
        const int instance = emitBand(section.header, context_);
        if (bands[section.header].source->repeat)
            pushRepeat(instance);
    }
    const size_t groupCount = section.groups.size();
    std::vector<QString> previousKeys(groupCount);
    std::vector<QString> keys(groupCount);
    std::vector<bool> groupRepeats(groupCount, false);
    std::vector<size_t> groupMarks(groupCount, 0);
    int previousRow = -1;
    // Closes from the innermost group outwards. The footer is emitted before the group's header
    // leaves the stack, so a page that the footer starts still repeats that header.
    auto closeGroups = [&](size_t from) {
        for (size_t g = groupCount; g-- > from;) {
            if (section.groups[g].footer >= 0)
                emitBand(section.groups[g].footer, context_);
            if (groupRepeats[g]) {
                popRepeatsTo(groupMarks[g]);
                groupRepeats[g] = false;
            }
        }
    };
    for (size_t k = 0; k < rows.size(); ++k) {
        const int row = rows[k];
        const int line = static_cast<int>(k) + 1;
        setRow(level, section.dataSet, row, line);
        for (size_t g = 0; g < groupCount; ++g)
            keys[g] = evaluator_.text(section.groups[g].key, context_);
        // The outermost group whose key changed; the groups inside it restart too, even with equal
        // keys. Going from (A, 1) to (B, 1) gives 0, so both close and open again.
        size_t changed = groupCount;
        for (size_t g = 0; g < groupCount; ++g) {
            if (k == 0 || keys[g] != previousKeys[g]) {
                changed = g;
                break;
            }
        }
        if (k > 0 && changed < groupCount) {
            // Footers belong to the group that ended, so they are printed with its last row and
            // line number before the new row is set again.
            setRow(level, section.dataSet, previousRow, line - 1);
            closeGroups(changed);
            setRow(level, section.dataSet, row, line);
            for (size_t g = changed; g < groupCount; ++g)
                pendingBreak_ = pendingBreak_ || section.groups[g].newPage;
        }
        for (size_t g = changed; g < groupCount; ++g) {
            // Comes after the footers, which still needed the old totals, and before the header of
            // the new group.
            reset(section.groupResets[g]);
            const CompiledGroup& group = section.groups[g];
            if (group.header >= 0) {
                groupMarks[g] = repeatStack_.size();
                const int instance = emitBand(group.header, context_);
                if (group.repeatHeader) {
                    pushRepeat(instance);
                    groupRepeats[g] = true;
                }
            }
        }
        // Fed after the group headers and before the row band, so a total in the row band includes
        // its own row: amounts of 10 and 20 show 30 on the second row.
        feed(section, row);
        const size_t rowMark = repeatStack_.size();
        const size_t rowStart = bandCount();
        if (section.row >= 0) {
            // Not for the first row, which stays with the bands above it.
            if (k > 0 && bands[section.row].source->newPage)
                pendingBreak_ = true;
            const int instance = emitBand(section.row, context_);
            if (bands[section.row].source->repeat || section.source->repeat)
                pushRepeat(instance);
        }
        for (int detail : section.details)
            runSection(detail, row);
        if (section.row >= 0 && bands[section.row].source->keepTogether) {
            // Every band of the row except its last is tied to the next one: for a row at 7 with
            // details at 8 and 9, bands 7 and 8 are marked, so the row is not tied to the one
            // after it. Bands already released are skipped.
            for (size_t b = std::max(rowStart, instanceBase_); b + 1 < bandCount(); ++b) {
                if (keepItems_)
                    band(b).keepWithNext = true;
                else
                    slots_[b].keepWithNext = true;
            }
        }
        // The row's own repeated band and those of its details end with the row; the rows of a
        // repeating section stay until the section's master row ends.
        if (!section.source->repeat)
            popRepeatsTo(rowMark);
        // A detail may have shortened the context; restore this level's row.
        setRow(level, section.dataSet, row, line);
        // Swapping avoids copying the texts; keys is filled anew for the next row.
        previousKeys.swap(keys);
        previousRow = row;
    }
    closeGroups(0);
    if (section.footer >= 0)
        emitBand(section.footer, context_);
    // A top section has no master row that would clear its repeats later, so it clears them
    // itself.
    if (section.parent < 0 || !section.source->repeat)
        popRepeatsTo(sectionMark);
    // Leave the context as the caller had it.
    context_.dataSets.resize(static_cast<size_t>(level));
    context_.rows.resize(static_cast<size_t>(level));
    context_.lines.resize(static_cast<size_t>(level));
    snapshotDirty_ = true;
}

} // namespace platform::layout
