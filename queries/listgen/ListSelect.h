#pragma once

#include "queries/listgen/ListDefinition.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

namespace platform {
class Connection;
class Query;
} // namespace platform

namespace listgen {

// The statement of a run, built from a filter snapshot. Names of the source view and of its columns
// come only from the catalogue (zrk_lista, zrk_lista_mezo), each checked against the database's own
// catalogue and quoted; every filter value is a bound parameter.
struct ListSelect {
    QString select;  // "select ... from ... where ..." with :f1, :f2 ... for the values
    QString orderBy; // empty, or " order by ..."
    QString error;   // empty on success; the messages, each on a line of its own
    QList<std::pair<QString, QVariant>> bindings;
    QString readable; // the statement with the values written as literals, for reading only

    bool ok() const { return error.isEmpty(); }
    // Binds the values to a query of the select's text (with or without the order).
    void bindTo(platform::Query& query) const;
};

// The column list of a select.
enum class SelectMode {
    Rows,    // every column of the list in definition order (the renderer)
    Preview, // one text per preview column, mz1 .. mz30 (the run window's grid)
    Count,   // "Count(*) db"
    Text,    // the shown columns by position (the definition editor's text)
};

class ListSelectBuilder {
public:
    static inline const QString noColumns = QStringLiteral("A megjelenítendő mezők száma 0 !");
    static inline const QString noView = QStringLiteral("A view neve nincs megadva !");

    // The builder reads the payroll period (PWNAPEV, PWNAPHO) for the period macros through setting.
    ListSelectBuilder(platform::Connection& db, std::function<QString(const QString&)> setting);

    ListSelect build(int snapshotId, SelectMode mode) const;

    // Opens the select and closes it again: empty when it runs, else the database's message.
    QString test(const ListSelect& select) const;

private:
    platform::Connection& db_;
    std::function<QString(const QString&)> setting_;
};

} // namespace listgen
