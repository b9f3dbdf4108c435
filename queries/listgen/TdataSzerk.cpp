/*
 * Passes each request on to the class that does the work. Snapshot rows go through the one
 * SnapshotRows member, while select builders and renderers are made afresh for each call, so
 * nothing carries over between runs.
 */
#include "queries/listgen/TdataSzerk.h"

// snapshots_ takes the member nextId_, since the parameter has been moved from; nextId_ must
// therefore stay declared before it.
TdataSzerk::TdataSzerk(platform::Connection& db, std::function<int()> nextId,
                       std::function<QString(const QString&)> setting)
    : db_(db), nextId_(std::move(nextId)), setting_(std::move(setting)), snapshots_(db_, nextId_)
{
}

int TdataSzerk::snapshot(int listId)
{
    return snapshots_.create(listId);
}

listgen::ListSelect TdataSzerk::select(int snapshotId, listgen::SelectMode mode) const
{
    return listgen::ListSelectBuilder(db_, setting_).build(snapshotId, mode);
}

QString TdataSzerk::testSelect(const listgen::ListSelect& select) const
{
    return listgen::ListSelectBuilder(db_, setting_).test(select);
}

QString TdataSzerk::selectText(int snapshotId, QString* error) const
{
    const listgen::ListSelect s = select(snapshotId, listgen::SelectMode::Text);
    // The error is written on success too, so the caller's old text does not survive.
    if (error)
        *error = s.error;
    return s.ok() ? s.readable + QStringLiteral("\r\n") + s.orderBy : QString();
}

int TdataSzerk::render(int snapshotId, listgen::RenderMode mode)
{
    return listgen::ListRenderer(db_, nextId_, setting_).render(snapshotId, mode);
}

listgen::ListCheckResult TdataSzerk::check(int listId) const
{
    return listgen::CheckListDefinition(db_, listId);
}

void TdataSzerk::removeRun(int runId)
{
    snapshots_.removeRun(runId);
}
