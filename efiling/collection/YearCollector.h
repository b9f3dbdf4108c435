#pragma once

#include "efiling/collection/PersonMonthSteps.h"
#include "efiling/collection/RunMemo.h"
#include "efiling/collection/SheetRowStore.h"

#include <QHash>

#include <functional>
#include <memory>

namespace platform {
class Connection;
}

namespace efiling {

// What a collector is given for one person of the run: the instance, the run's month, the row
// stores, the shared person-month steps, the person's state (fresh for each person) and what the
// run keeps from person to person.
struct PersonCollection {
    platform::Connection& db;
    const ReturnMonth& month;
    SheetRowStore& store;
    PersonMonthSteps& steps;
    PersonMonth& person;
    RunMemo& memo;
};

// Fills one person's sheet rows of the month for the years it serves. The collection run calls it
// inside the person's own transaction: an exception ends the person and rolls its rows back.
class YearCollector {
public:
    virtual ~YearCollector() = default;
    virtual void collect(PersonCollection& c) const = 0;
    // True when the run window closes by itself once a collection of the year has ended.
    virtual bool closesRunWindow() const { return false; }
};

// The years without a collector of their own before 2020: the window and period rows, the allowance
// kinds, and the occupation and working-hours rows of 2007 and 2008-2012. The row store keeps values
// only from 2020 on, so these years end with the window row and blank rows.
class OlderYearCollector : public YearCollector {
public:
    void collect(PersonCollection& c) const override;
};

// The collectors of the program by year. A year before 2020 that has none of its own takes the
// older-year path; 2020 and the later years need their own (2021, 2022 and from 2025 on have none,
// and their returns would be nearly empty), so a collection of a year without one is refused.
class ReturnCollectors {
public:
    void add(int year, std::shared_ptr<const YearCollector> collector)
    {
        years_.insert(year, std::move(collector));
    }
    // The collector of the year, or nullptr when the year cannot be collected.
    const YearCollector* forYear(int year) const;
    // Why a collection of the year is refused; empty when it can run.
    QString refusal(int year) const;

private:
    QHash<int, std::shared_ptr<const YearCollector>> years_;
};

// The program's collectors: the current years' (YearCollectors.cpp) over the older-year path.
ReturnCollectors ProgramCollectors();

} // namespace efiling
