#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace platform {
class Connection;
}

namespace listgen {

// A field of a list that a filter may name.
struct FilterField {
    int id = 0; // zrk_lista_mezo.id
    QString name, type;
};

// One filter row with its field.
struct FilterRecord {
    int id = 0;
    int listId = 0;
    int fieldId = 0;
    QString fieldName, fieldType;
    QString op, from, to; // trimmed; empty for NULL
    bool fixed = false, mandatory = false;
};

// What the filter dialog saves: values trimmed, blank ones stored as NULL.
struct FilterInput {
    int fieldId = 0;
    QString op, from, to;
    bool fixed = false, mandatory = false;
};

// The type rules of the filter dialog, on the trimmed type name in any case.
bool IsFilterDateType(const QString& typeName);   // "DATETIME", "D": the values are edited as dates
bool IsFilterDigitsType(const QString& typeName); // "INT": the values take digits only

// The period macros of a date filter: the menu's caption and the text stored.
const QList<std::pair<QString, QString>>& PeriodMacros();

// The filters of a list (zrk_lista_szur), one row at a time.
class ListFilters {
public:
    ListFilters(platform::Connection& db, std::function<int()> nextId);

    QString listName(int listId) const;
    // The list's fields, by their place in the source.
    QList<FilterField> fields(int listId) const;
    // The filter row; an empty record (id 0) when there is none.
    FilterRecord filter(int filterId) const;
    // The list's filters in the order they apply (id order).
    QList<FilterRecord> filters(int listId) const;

    int insert(int listId, const FilterInput& input);
    // The operator, values and flags; the field stays.
    void update(int filterId, const FilterInput& input);
    void remove(int filterId);

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
};

} // namespace listgen
