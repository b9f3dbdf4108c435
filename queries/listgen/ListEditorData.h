#pragma once

#include <QList>
#include <QString>

namespace platform {
class Connection;
}

namespace listgen {

struct ListDefinition;

// The order of the definition editor's column grid.
enum class ColumnOrder {
    Definition, // "Nincs": the field's place in its source
    Name,       // "Név"
    Shown,      // "Megjelenés": shown columns first, by position, then in definition order
};

// One line of the editor's column grid.
struct EditorColumn {
    int id = 0;
    QString fieldName, description;
    QString position, preview, alignment, totalled, subtotal, sortLevel, wrap; // as the grid shows them
};

// One line of the editor's filter grid.
struct EditorFilter {
    int id = 0;
    QString fieldName, op, from, to; // op: the stored operator code
};

// The layout preview: the shown columns by position (at most 30), and under them whether each is a
// sort key ("Order " and its level) and whether it is totalled ("Sum()"), as two texts of 10
// characters a column after a leading ".".
struct LayoutPreview {
    static constexpr int MaxColumns = 30;
    static constexpr int CellWidth = 10;
    struct Column {
        QString title;
        int pixels = 0; // the width of 15 pixels a character
        bool right = false;
    };
    QList<Column> columns;
    QString sortText, sumText;

    static LayoutPreview of(const ListDefinition& definition);
    // Cell k (1..30) of a preview text.
    static QString cell(const QString& text, int k);
};

// What the definition editor shows of a list.
class ListEditorData {
public:
    explicit ListEditorData(platform::Connection& db);

    QString listName(int listId) const;
    QString sourceName(int listId) const;
    QList<EditorColumn> columns(int listId, ColumnOrder order) const;
    QList<EditorFilter> filters(int listId) const;

private:
    platform::Connection& db_;
};

} // namespace listgen
