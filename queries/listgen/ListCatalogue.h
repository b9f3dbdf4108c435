#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Connection;
}

namespace listgen {

// One user-defined list as the catalogue shows it.
struct CatalogueRow {
    int id = 0;
    QString name;
    int sourceId = 0;
    QString description;
};

// A data source a new list may be built on (zrk_lista with no status).
struct ListSource {
    int id = 0;
    QString name;
};

// The lists' catalogue: reading the lists and the offered sources, creating, renaming, copying and
// deleting a list with everything it owns. Every write of several rows is one transaction.
class ListCatalogue {
public:
    static inline const QString duplicateName = QStringLiteral("Már van ilyen nevű lista !");

    ListCatalogue(platform::Connection& db, std::function<int()> nextId);

    // Every list, by name in Hungarian order.
    QList<CatalogueRow> lists() const;
    // The list with the id; an empty row (id 0) when there is none.
    CatalogueRow list(int listId) const;
    // The sources offered for new lists, by name.
    QList<ListSource> sources() const;

    // Whether a list other than exceptId bears the name (compared trimmed).
    bool nameTaken(const QString& name, int exceptId) const;

    // A new list over the source, portrait and itemised, with one hidden column row per field of the
    // source (the field's order, caption, width and alignment); returns its id.
    int create(const QString& name, int sourceId, const QString& description);
    void rename(int listId, const QString& name, const QString& description);
    // Copies the list under the new name: its head, columns, filters and header and footer lines, each
    // row with a new id; returns the copy's id. A name that is taken is refused (DbError with
    // duplicateName) and nothing is written.
    int copy(int listId, const QString& newName);
    // Removes the filters of the list's saved variants, the variants, its filters, its columns, its
    // header and footer lines and its head.
    void remove(int listId);

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
};

} // namespace listgen
