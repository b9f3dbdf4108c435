#pragma once

#include <functional>

namespace platform {
class Connection;
}

// What a subsystem's part of the demo company is given: the common and the instance database, each in
// the demo creation's one transaction, and the demo company's current period.
struct DemoTarget {
    platform::Connection& common;
    platform::Connection& instance;
    int year;
    int month;
};

// A subsystem's part of the demo company's rows.
using DemoRows = std::function<void(const DemoTarget& target)>;

// A part that writes the instance database only, given the period's year (and month) where it takes them.
inline DemoRows instanceRows(void (*rows)(platform::Connection& db))
{
    return [rows](const DemoTarget& target) { rows(target.instance); };
}
inline DemoRows instanceRows(void (*rows)(platform::Connection& db, int year))
{
    return [rows](const DemoTarget& target) { rows(target.instance, target.year); };
}
inline DemoRows instanceRows(void (*rows)(platform::Connection& db, int year, int month))
{
    return [rows](const DemoTarget& target) { rows(target.instance, target.year, target.month); };
}
