#pragma once

#include "core/query/Condition.h"

#include <QString>

#include <optional>

namespace platform {
class Connection;
}

namespace payroll {

// The three ranges of the workbench's range filter: personnel numbers, organisational units (code
// type 'S') and pay points (code type 'K'), each from and to.
class PersonRanges {
public:
    enum class Kind { Person, Unit, PayPoint };
    struct Bound {
        QString number;
        QString name;
    };

    explicit PersonRanges(platform::Connection& instance) : db_(instance) {}

    // The lowest and the highest value the persons have, with its name.
    std::pair<Bound, Bound> extremes(Kind kind) const;
    // The name of the one match of a typed value (a person, or a code of the kind); none when the text
    // is empty or no number, or when there is not exactly one match.
    std::optional<QString> match(Kind kind, const QString& text) const;
    // All three ranges valid and none reversed.
    static bool valid(const QList<std::optional<QString>>& matches, const QList<QString>& texts);
    // szemely, szerv and kifh within their ranges (the six texts in pairs), inclusive, values bound; an
    // empty end does not narrow (query::CodeRange).
    static query::Condition condition(const QList<QString>& texts);

private:
    platform::Connection& db_;
    QString nameOf(Kind kind, qint64 value) const;
};

} // namespace payroll
