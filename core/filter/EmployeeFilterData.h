#pragma once

#include "core/query/Condition.h"
#include "core/query/Select.h"

#include <QString>

#include <array>

#include <optional>

namespace platform {
class Connection;
}

// What the employee filter reads from the instance database: the lowest and highest values that
// fill empty range fields, the names shown beside the fields, the firm of the company row, and
// whether a filter leaves any person. Typed values are bound, never put into the SQL text.
class EmployeeFilterData {
public:
    explicit EmployeeFilterData(platform::Connection& instance) : db_(instance) {}

    // Lowest and highest values present, as the range fields show them; empty when there is none.
    QString lowestPersonNumber();
    QString highestPersonNumber();
    // First and last name in Hungarian alphabet order.
    QString firstName();
    QString lastName();
    // Lowest and highest code of a code-table type ('K' paying places, 'S' units).
    QString lowestCode(const QString& type);
    QString highestCode(const QString& type);
    // The ends of the four person ranges of a filter page, from and to in turn: personnel number, name,
    // unit ('S') and paying place ('K').
    std::array<QString, 8> rangeDefaults();

    // The name of the person with this personnel number; empty when none (or not a number).
    QString personName(const QString& personNumber);
    // The personnel number of the first person (alphabet order) whose name starts with the text,
    // ignoring case and accents; empty when none.
    QString personNumberByName(const QString& namePrefix);
    // The name of a code of the type; empty when none (or not a number).
    QString codeName(const QString& type, const QString& code);

    // The id of the client firm with exactly this name (the lowest id when several); none for a
    // blank name or an unknown firm.
    std::optional<int> companyId(const QString& name);

    // True when at least one person (`zrk_kszt` under the alias "s") meets the condition.
    bool anyPerson(const query::Condition& condition);

    // The firms that have students, for the company chooser: name, seat and id, by name.
    static query::Select companiesWithStudents();

private:
    platform::Connection& db_;

    QString firstValue(const query::Select& select);
    QString boundPersonName(bool last);
    QString boundCode(const QString& type, bool highest);
};
