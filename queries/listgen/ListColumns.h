#pragma once

#include <QList>
#include <QString>

namespace platform {
class Connection;
}

namespace listgen {

// One column row of a list with its field, list and source names, as the column dialog shows it.
struct ColumnRecord {
    int id = 0;
    int listId = 0;
    QString listName, sourceName, fieldName, fieldType;
    bool shown = false, preview = false, totalled = false, wrap = false, right = false;
    QString caption, width;
    QString position; // lathat_sor as loaded, trimmed
};

// What the column dialog saves.
struct ColumnInput {
    bool shown = false, preview = false, totalled = false, right = false, wrap = false;
    QString caption, width;

    enum class Missing { None, Caption, Width };
    // A shown column needs a caption and a width (blanks count as given); a hidden one needs neither.
    Missing missing() const;
};

// The field's own caption, width and alignment, which "Alapállapot" puts back.
struct ColumnDefaults {
    QString caption, width;
    bool right = false;
};

// A shown column in the display order dialog.
struct ShownColumn {
    int id = 0;
    QString fieldName, caption;
    int position = 0;
};

// The columns of a list: the column dialog's save and the display order. The shown columns keep
// the positions 1..n without gaps (stored as text, read as numbers); a hidden column loses its
// position, preview, total and subtotal flags but keeps its sort level; at most one column of a
// list starts a new line.
class ListColumns {
public:
    explicit ListColumns(platform::Connection& db);

    // The column row; an empty record (id 0) when there is none.
    ColumnRecord column(int columnId) const;
    ColumnDefaults defaults(int columnId) const;

    // Writes the column (a newly shown one lands last), clears the hidden columns' flags, keeps the
    // new-line flag on one column and renumbers the shown columns; one transaction.
    void save(const ColumnRecord& loaded, const ColumnInput& input);

    // The shown columns by position.
    QList<ShownColumn> shown(int listId) const;
    int shownCount(int listId) const;
    // Swaps the column at the position with its neighbour (step -1 up, +1 down); false when there
    // is none. One transaction.
    bool move(int listId, int position, int step);

private:
    platform::Connection& db_;

    void renumber(int listId);
};

} // namespace listgen
