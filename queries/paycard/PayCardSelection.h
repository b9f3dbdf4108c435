#pragma once

#include "core/query/Select.h"

#include <QList>
#include <QString>

namespace platform {
class Connection;
} // namespace platform

namespace queries {

// The choices of the pay-card selection: the year, the four ranges (whole names) and the order.
struct PayCardChoice {
    int year = 0;
    int numberFrom = 0;
    int numberTo = 0;
    QString nameFrom;
    QString nameTo;
    int unitFrom = 0;
    int unitTo = 0;
    int placeFrom = 0;
    int placeTo = 0;
    bool byName = false;
};

// What the pay-card selection reads and runs, without widgets.
class PayCardSelection {
public:
    explicit PayCardSelection(platform::Connection& instance) : instance_(instance) {}

    // The distinct years of the general calendar, ascending.
    QList<int> years() const;
    // The persons of the choice (szem_id, szemely, nev of zrk_kszt k): within the ranges, with a legal
    // relation of code table 'S1' and a staff category of 'S2', by personnel number or name.
    static query::Select persons(const PayCardChoice& choice);
    // Runs ZRK_bak3 under the list id: the cards' header row there, their rows under an inner list.
    void fill(int listId, const PayCardChoice& choice) const;

private:
    platform::Connection& instance_;
};

} // namespace queries
