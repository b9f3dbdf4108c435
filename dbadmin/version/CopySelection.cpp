/*
 * Keeps the choice of tables for a copy: listed() derives the visible names from the table list
 * and the prefix, and the bulk operations work on that result. A new list or prefix empties the
 * selection, so choices made under the old one do not linger. Row filters are stored apart and
 * outlast both changes.
 */
#include "dbadmin/version/CopySelection.h"

namespace dbadmin {

void CopySelection::setTables(const QStringList& tables)
{
    tables_ = tables;
    selected_.clear();
}

void CopySelection::setNameFilter(const QString& prefix)
{
    nameFilter_ = prefix;
    selected_.clear();
}

QStringList CopySelection::listed() const
{
    QStringList shown;
    for (const QString& table : tables_) {
        if (table.startsWith(nameFilter_, Qt::CaseInsensitive))
            shown.append(table);
    }
    return shown;
}

void CopySelection::toggle(const QString& table)
{
    if (!selected_.remove(table))
        selected_.insert(table);
}

void CopySelection::selectAll()
{
    for (const QString& table : listed())
        selected_.insert(table);
}

void CopySelection::selectNone()
{
    selected_.clear();
}

void CopySelection::invert()
{
    QSet<QString> inverted;
    for (const QString& table : listed()) {
        if (!selected_.contains(table))
            inverted.insert(table);
    }
    selected_ = inverted;
}

QStringList CopySelection::selected() const
{
    QStringList tables(selected_.begin(), selected_.end());
    tables.sort(Qt::CaseInsensitive);
    return tables;
}

void CopySelection::setFilter(const QString& table, const QString& filter)
{
    // A blank filter is not stored, so hasFilter() means a condition with text.
    if (filter.trimmed().isEmpty())
        filters_.remove(table);
    else
        filters_.insert(table, filter);
}

void CopySelection::clearFilter(const QString& table)
{
    filters_.remove(table);
}

} // namespace dbadmin
