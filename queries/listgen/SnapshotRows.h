#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Connection;
}

namespace listgen {

// One row of a run's filter snapshot.
struct SnapshotRow {
    int sor = 0; // filter number 1..n; -1 in the placeholder of a list without filters
    int listId = 0;
    int fieldId = 0;
    int filterId = 0; // the zrk_lista_szur row it was copied from
    QString op, from, to, fixed, mandatory, caption, type;
};

// The filter snapshot of a run: a copy of a list's filters under an id of its own, which the run
// window may change without touching the list. The rows stand in the work table zrk_lista_tmp, and
// this class is the one that knows which work-table column holds which filter column (the columns of
// the view zrk_lista_szur_v): it writes the table and reads through the same map, so no statement
// writes through the view.
class SnapshotRows {
public:
    SnapshotRows(platform::Connection& db, std::function<int()> nextId);

    // Copies the list's filters (in zrk_lista_szur id order, numbered from 1) under a new id, or the
    // placeholder row when the list has none; returns the snapshot id. One transaction.
    int create(int listId);

    // The snapshot's rows in filter-number order (the placeholder included).
    QList<SnapshotRow> rows(int snapshotId) const;
    // The list the snapshot belongs to; 0 for an unknown id.
    int listOf(int snapshotId) const;

    // The operator and values of filter n; blank values are stored as NULL.
    void update(int snapshotId, int sor, const QString& op, const QString& from, const QString& to);

    // The definition editor's two scratch rows (sor 1 and 2, the texts in ch400) under a new id, after
    // the rows of the previous id (0: none) are removed; returns the new id.
    int writeScratch(int previousId, const QString& first, const QString& second);

    // Removes every work row of a run (a snapshot or a rendered list).
    void removeRun(int runId);

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
};

} // namespace listgen
