#pragma once

#include "core/query/Condition.h"

#include <QString>

namespace query {

// What a range of a filter page narrows: persons by personnel number or by name, organisational units
// (code type 'S') or paying places (code type 'K'), each by the person's column of the kind.
enum class RangeKind { Person, PersonName, Unit, PayingPlace };

// A "from - to" range of one kind as the user gives it. An empty end does not narrow: an empty "from"
// starts at the first, an empty "to" ends at the last. Numbers compare as whole numbers, names by the
// Hungarian alphabet (COLLATE hu) as the lists order them.
struct CodeRange {
    RangeKind kind = RangeKind::Person;
    QString from;
    QString to;

    // A range of whole numbers (personnel numbers or codes), both ends given.
    static CodeRange numbers(RangeKind kind, int from, int to);

    // The person column the kind narrows: szemely, nev, szerv or kifh.
    static QString columnOf(RangeKind kind);
    // The pick list that offers the kind's values: SZEMELY, DOLGOZONEV, SZERV or KIFH.
    static QString pickListOf(RangeKind kind);
    static bool isNumber(RangeKind kind) { return kind != RangeKind::PersonName; }

    // Both ends are empty: the range takes everything.
    bool isOpen() const { return from.trimmed().isEmpty() && to.trimmed().isEmpty(); }
    // No end is above the other (an empty end never is); numbers as numbers, names in Hungarian order.
    bool isOrdered() const;

    // column >= from AND column <= to, each end bound and left out when empty; the kind's person
    // column unless another is given.
    Condition condition() const;
    Condition condition(const Column& column) const;
};

} // namespace query
