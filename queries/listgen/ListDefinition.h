#pragma once

#include <QList>
#include <QString>

namespace platform {
class Connection;
}

namespace listgen {

// The head of a list: its name and page parameters.
struct ListHead {
    int id = 0;
    int sourceId = 0;
    QString name;
    QString orientation; // p_tajol: 'F' landscape, anything else portrait
    QString kind;        // p_osszes: 'O' totals only, anything else itemised
    int indent = 0;      // p_bal, NULL as 0

    bool landscape() const { return orientation == QLatin1String("F"); }
    bool totalsOnly() const { return kind == QLatin1String("O"); }
};

// One column of a list with its field.
struct ListColumn {
    int order = 0;           // sor, the definition order
    int position = 0;        // lathat_sor, 0 when hidden
    int sortLevel = 0;       // rendez, 0 when no sort key
    QString column;          // the field's column in the source (fiz_nev)
    QString type;            // the field's type name
    QString caption;         // fejlec
    int width = 0;           // hossz
    QString alignment;       // igazit, 'J' right
    bool shown = false;      // lathat
    bool preview = false;    // lathat_nyom
    bool totalled = false;   // osszes
    bool descending = false; // rendez_desc 'DESC'
    bool subtotal = false;   // osszegf
    bool wrap = false;       // uj_sor
};

// A list's definition as the engine reads it. Positions and sort levels are integers stored as text;
// they are ordered by their value.
struct ListDefinition {
    ListHead head;
    QList<ListColumn> columns; // every column, in definition order

    // Reads the list; a list id that no list has gives an empty head (id 0).
    static ListDefinition read(platform::Connection& db, int listId);

    QList<ListColumn> shownByPosition() const;
    QList<ListColumn> sortKeys() const; // by level
    QList<ListColumn> totalled() const; // in definition order
};

} // namespace listgen
