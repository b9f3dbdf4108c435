#pragma once

#include "core/query/Select.h"

#include <QString>

#include <array>
#include <optional>

namespace platform {
class Connection;
}

namespace closing {

// The run kind of a payment closing: 'A' month-end (calculated flag szamfa), 'B' ad hoc (szamfb).
enum class PaymentRun { MonthEnd, AdHoc };

// One range value of the closing window and its name.
struct RangeEnd {
    QString value;
    QString name;
};

// The six ranges of a payment closing: personnel number, organisational unit, pay point.
struct ClosingRanges {
    RangeEnd personFrom, personTo, unitFrom, unitTo, pointFrom, pointTo;

    // The six ends in the windows' order: person from / to, unit from / to, pay point from / to.
    std::array<RangeEnd*, 6> ends()
    {
        return {&personFrom, &personTo, &unitFrom, &unitTo, &pointFrom, &pointTo};
    }
    std::array<const RangeEnd*, 6> ends() const
    {
        return {&personFrom, &personTo, &unitFrom, &unitTo, &pointFrom, &pointTo};
    }
};

// What the payment closing windows read and write, without widgets.
class PaymentClosingData {
public:
    PaymentClosingData(platform::Connection& instance, PaymentRun run) : db_(instance), run_(run) {}

    // The defaults of the six ranges: the smallest and largest personnel number; for the month-end run
    // the smallest and largest code of the code tables 'S' and 'K', for the ad-hoc run the codes of the
    // smallest and largest unit and pay point among the persons. Names trimmed for the month-end run.
    ClosingRanges defaults() const;

    enum class RangeKind { Person, Unit, PayPoint };
    // The name of the one row that the value matches (a person by personnel number, a code of table 'S'
    // or 'K'); nothing when the value is not a whole number or does not match exactly one row.
    std::optional<QString> lookUp(RangeKind kind, const QString& value) const;
    // The same for the end at index of ClosingRanges::ends(): 0 and 1 persons, 2 and 3 units, 4 and 5
    // pay points.
    std::optional<QString> lookUpEnd(int index, const QString& value) const
    {
        return lookUp(index < 2   ? RangeKind::Person
                      : index < 4 ? RangeKind::Unit
                                  : RangeKind::PayPoint,
                      value);
    }

    // The persons whose calculation of the run is done, within the ranges (bounds included), in the
    // order given: szem_id, szemely, nev, enev, aktkif, jogvi.
    query::Select persons(int personFrom, int personTo, int unitFrom, int unitTo, int pointFrom, int pointTo,
                          const QList<query::OrderTerm>& order) const;
    // The default order of the list: by name (month-end) or by personnel number (ad hoc).
    static QList<query::OrderTerm> defaultOrder(PaymentRun run);

    // The number of distinct months among the open pay items of every person whose calculation of the
    // run is done, whatever the items' year, run kind or the ranges.
    int openMonths() const;

    // True when a closing of the run in the period was cut off and waits to be continued (also when
    // nobody is left to close: its end is still to run).
    bool hasUnfinishedPayout(int year, int month) const;

    // The month's name of the calendar (empty when there is no row).
    QString monthName(int year, int month) const;

    // Records the closed payout in the closing journal (ZRK_naplo_beir).
    void writeJournal(const ClosingRanges& ranges, const QString& remark, int mainPaymentNumber) const;

private:
    platform::Connection& db_;
    PaymentRun run_;

    QString flagColumn() const;
    QString text(const QString& value) const;
    RangeEnd codeEnd(const QString& table, const QString& extreme) const;
};

} // namespace closing
