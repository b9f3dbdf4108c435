#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace platform {
class Connection;
class Query;
} // namespace platform

// The pay-element list ("Jogcímtörzs lista"): the entries of its six range lists, the elements of a
// chosen range, and the range kept in the work list for the printer. Every bound is bound.
class PayElementList {
public:
    enum Order { ByCode = 0, ByName = 1, ByPlace = 2 };
    struct Entry {
        int code = 0;
        QString name;
        int place = 0; // kezeles
        QString text;  // what the drop-down list shows
    };
    struct Range {
        int codeFrom = 0;
        int codeTo = 0;
        QString nameFrom;
        QString nameTo;
        int placeFrom = 0;
        int placeTo = 0;
        int order = ByCode;
    };

    explicit PayElementList(platform::Connection& db) : db_(db) {}

    // The entries of the code lists ("code name", by code), the name lists ("name code", by name) and
    // the calculation-order lists ("code name", by kezeles) over the elements with a code other than 0.
    QList<Entry> byCode() const;
    QList<Entry> byName() const;
    QList<Entry> byPlace() const;

    // The elements (code above 0) inside every bound of the range, in its order: jogcim, nev.
    platform::Query elements(const Range& range) const;

    // Hands the range to ZRK_ures under the list id (the texts the printer reads back).
    void keep(int listId, const Range& range);
    // The range kept under the list id (none when the work list has no row with it).
    std::optional<Range> kept(int listId) const;

    // " ORDER BY" the order's columns, each with the table prefix.
    static QString orderClause(int order, const QString& prefix = {});

private:
    platform::Connection& db_;

    QList<Entry> entries(const QString& orderBy, bool nameFirst) const;
};
