#pragma once

#include "core/query/Condition.h"

#include <QString>

#include <optional>

namespace payroll {

// The third command-line argument of a query-only start, which narrows the workbench's person list.
// It is accepted only as comparisons of whitelisted person columns with values, joined by "and":
//   column op value [and column op value ...]
// column: a column of the list below, optionally written "s.column"; op: = <> != < <= > >=;
// value: a whole number for number columns, a text in single quotes (a quote doubled inside) for text
// columns, a date in single quotes (yyyy.MM.dd or yyyy-MM-dd) for date columns. Every value ends up
// bound; anything else is refused with the reason.
class StartArgument {
public:
    struct Result {
        std::optional<query::Condition> condition; // empty: refused, or nothing given
        QString refusal;                           // the message shown for a refused argument
    };

    static Result parse(const QString& argument);

    // The message shown before the reason of a refusal.
    static inline const QString refusalHeading =
        QStringLiteral("A parancssori szűrőfeltétel nem alkalmazható, a lista szűrés nélkül nyílik meg: ");
};

} // namespace payroll
