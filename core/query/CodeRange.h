#pragma once

#include "core/query/Condition.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace query {

// What a range of a filter page narrows: persons by personnel number or by name, organisational units
// (code type 'S') or paying places (code type 'K'), each by the person's column of the kind.
enum class RangeKind { Person, PersonName, Unit, PayingPlace };

// A "from - to" range of one kind as the user gives it. An empty end does not narrow: an empty "from"
// starts at the first, an empty "to" ends at the last (so does a number end that is not a whole
// number). Numbers compare as whole numbers, names by the Hungarian alphabet (COLLATE hu) as the lists
// order them.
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

    // The whole number of a number end, or nothing (blank, or not a whole number).
    static std::optional<int> wholeNumber(const QString& text);

    // Neither end narrows: the range takes everything.
    bool isOpen() const;
    // No end is above the other (an empty end never is); numbers as numbers, names in Hungarian order.
    bool isOrdered() const;

    // column >= from AND column <= to, each end bound and left out when empty; the kind's person
    // column unless another is given.
    Condition condition() const;
    Condition condition(const Column& column) const;

private:
    // The value an end binds, or nothing when it does not narrow.
    std::optional<QVariant> bound(const QString& end) const;
};

} // namespace query
