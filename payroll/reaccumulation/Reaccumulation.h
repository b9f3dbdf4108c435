#pragma once

#include "core/query/Select.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace platform {
class Connection;
}

namespace payroll {

// The re-accumulation of the cumulative totals of the open year for a range of persons, without its
// window: the persons who have pay items (narrowed by personnel number, organisational unit and pay
// point), the check of the six range texts, and the run of the three accumulation procedures.
class Reaccumulation {
public:
    // The inclusive bounds of the three ranges.
    struct Bounds {
        int personFrom = 0, personTo = 0;
        int unitFrom = 0, unitTo = 0;
        int pointFrom = 0, pointTo = 0;
    };
    // One person of the list.
    struct Person {
        int id = 0;
        QString label; // personnel number and name
    };
    // Called before each person's calls: the running number (from 1), the count and the person.
    using Progress = std::function<void(int done, int total, const Person& person)>;

    explicit Reaccumulation(platform::Connection& instance) : db_(instance) {}

    // The persons with at least one pay item (szem_id, szemely, nev, enev) by personnel number; with
    // bounds, only those whose personnel number, unit and pay point lie within them.
    static query::Select persons(const std::optional<Bounds>& bounds = std::nullopt);

    // The bounds of the six range texts (personnel number from / to, unit from / to, pay point from /
    // to) when every one is marked found and, taken as whole numbers, no lower bound is above its
    // upper one; nothing otherwise.
    static std::optional<Bounds> bounds(const std::array<QString, 6>& texts,
                                        const std::array<bool, 6>& found);

    // The persons of the selection in its order.
    QList<Person> list(const query::Select& selection) const;

    // Rebuilds the totals of the year for each person in turn: ZRK_ghhalm00 (person, year), then for
    // every month from 1 to the given one ZRK_ghhavitorlese and ZRK_gkhalm (person, year, month). A
    // person's calls are one transaction, so a failing call leaves that person as before and the
    // persons already done with their new totals; the error propagates and ends the run.
    void run(const QList<Person>& persons, int year, int month, const Progress& progress = {}) const;

private:
    platform::Connection& db_;

    void call(const QString& procedure, const QVariantList& values) const;
};

} // namespace payroll
