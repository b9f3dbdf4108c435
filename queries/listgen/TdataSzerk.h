#pragma once

#include "queries/listgen/ListCheck.h"
#include "queries/listgen/ListRenderer.h"
#include "queries/listgen/ListSelect.h"
#include "queries/listgen/SnapshotRows.h"

#include <QString>

#include <functional>

namespace platform {
class Connection;
}

// The list engine: one object created at start-up after the shared data module and handed to the
// windows of the user-defined lists through their WindowContext (`listEngine`). It holds nothing of a
// run; every operation names its snapshot, list or render id.
//
// The seams for the windows that run and edit lists:
// - snapshot(list) copies the list's filters for one run; snapshotRows() reads and changes them and
//   keeps the definition editor's scratch rows;
// - select(snapshot, mode) builds the statement of a mode (Count and Text are the definition
//   editor's; Preview the run window's grid), testSelect() runs it once;
// - render(snapshot, mode) writes the run's lines and returns the render id;
// - check(list) is the definition check;
// - removeRun(id) removes the work rows of a snapshot or a render.
class TdataSzerk {
public:
    TdataSzerk(platform::Connection& db, std::function<int()> nextId,
               std::function<QString(const QString&)> setting);

    platform::Connection& connection() const { return db_; }
    // The instance's id sequence, for the definition editors' new rows.
    const std::function<int()>& idSource() const { return nextId_; }

    int snapshot(int listId);
    listgen::SnapshotRows& snapshotRows() { return snapshots_; }

    listgen::ListSelect select(int snapshotId, listgen::SelectMode mode) const;
    // Empty when the statement runs, else the database's message or the builder's error text.
    QString testSelect(const listgen::ListSelect& select) const;
    // Mode Text as the definition editor shows it: the statement with its order, values as literals.
    QString selectText(int snapshotId, QString* error) const;

    int render(int snapshotId, listgen::RenderMode mode);
    listgen::ListCheckResult check(int listId) const;
    void removeRun(int runId);

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
    std::function<QString(const QString&)> setting_;
    listgen::SnapshotRows snapshots_;
};
