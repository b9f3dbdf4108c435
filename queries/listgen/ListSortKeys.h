#pragma once

#include <QList>
#include <QString>

namespace platform {
class Connection;
}

namespace listgen {

// A column of a list in the sort dialog.
struct SortColumn {
    int id = 0;
    QString fieldName, caption;
    bool shown = false;
    int level = 0; // 0: no sort key
    bool subtotal = false, descending = false;
};

// The sort keys of a list: levels 1..n without gaps (stored as text, read as numbers), each with its
// descending and subtotal flags. Any column can be a key, shown or hidden. A run renders nine sort
// levels, so a tenth key is refused.
class ListSortKeys {
public:
    static constexpr int MaxLevels = 9;
    static inline const QString tooManyKeys =
        QStringLiteral("Legfeljebb 9 rendezési szint adható meg, ennél többet a lista nem tud rendezni !");

    explicit ListSortKeys(platform::Connection& db);

    // The columns that are no key: shown ones first, then by position, then in definition order.
    QList<SortColumn> others(int listId) const;
    // The keys by level.
    QList<SortColumn> keys(int listId) const;

    // Makes the column the last key; false (nothing written) when the list has nine keys already.
    bool add(int listId, int columnId);
    // The column stops being a key: the levels above it move down by one and its level, subtotal and
    // descending flags are cleared; one transaction.
    void remove(int listId, int columnId);
    // Swaps the key at the level with its neighbour (step -1 up, +1 down); false when there is none.
    // One transaction.
    bool move(int listId, int level, int step);
    void toggleSubtotal(int columnId);
    void toggleDescending(int columnId);

private:
    platform::Connection& db_;

    QList<SortColumn> read(int listId, bool keys) const;
};

} // namespace listgen
