#pragma once

#include "core/query/Condition.h"

#include <QString>

#include <optional>

namespace platform {
class Connection;
}

// The personnel range filter: three ranges (personnel number, organisational unit, payment place)
// with the name of each end, and the list condition they make. No widgets.
class RangeFilter {
public:
    enum Range { Person = 0, Unit = 1, PayPlace = 2 };

    struct End {
        QString value; // the number as text
        QString name;  // the person's or code's name
    };
    struct Bounds {
        End low[3];
        End high[3];
    };

    explicit RangeFilter(platform::Connection& instance);

    // The smallest and largest values in use with their names.
    Bounds bounds();
    // The name of exactly one matching person or code; nothing (not valid) when none, several, or the
    // text is empty or not a number.
    std::optional<QString> nameOf(Range range, const QString& value);
    // All six ends valid and each lower end not above its upper end (as whole numbers).
    static bool acceptable(const QString (&low)[3], const QString (&high)[3], const bool (&valid)[6]);
    // szemely, szerv and kifh between their ends, the values bound.
    static query::Condition condition(const QString (&low)[3], const QString (&high)[3]);

private:
    platform::Connection& db_;

    End person(bool highest);
    End code(const QString& column, const QString& type, bool highest);
};
