#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace dbadmin {

// The tables the copy tool lists (limited to names that begin with the name filter), the ones chosen
// for copying and each table's row filter.
class CopySelection {
public:
    // Every change of the name filter empties the selection.
    void setTables(const QStringList& tables);
    void setNameFilter(const QString& prefix);
    const QString& nameFilter() const { return nameFilter_; }
    // The tables shown: those beginning with the name filter, letter case not counted.
    QStringList listed() const;

    void toggle(const QString& table);
    void selectAll(); // the listed tables
    void selectNone();
    void invert(); // the listed tables that were not chosen
    bool isSelected(const QString& table) const { return selected_.contains(table); }
    // The chosen tables by name.
    QStringList selected() const;

    void setFilter(const QString& table, const QString& filter);
    void clearFilter(const QString& table);
    QString filter(const QString& table) const { return filters_.value(table); }
    bool hasFilter(const QString& table) const { return filters_.contains(table); }

private:
    QStringList tables_;
    QString nameFilter_;
    QSet<QString> selected_;
    QMap<QString, QString> filters_;
};

} // namespace dbadmin
