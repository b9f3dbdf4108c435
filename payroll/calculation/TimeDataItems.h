#pragma once

namespace platform {
class Connection;
}

namespace payroll {

// The items of the month-end run that the time data gives: each pay element calculated from time data
// ("Időadatos", `szmod` 2) on the absence fee (`szalap` 5), such as sick leave at 70 %, gets the hours
// of the month's open time rows of the codes it takes, times the person's absence fee per hour, times
// its percent, in whole forints. The item is the calculation's own (`cru` SZAMFEJT): it follows the
// time data and goes when no hours are left. An open item of the element that the clerk entered keeps
// its amount, and the calculation adds none beside it.
class TimeDataItems {
public:
    static constexpr int timeDataMethod = 2; // szmod "Időadatos"
    static constexpr int absenceFeeBase = 5; // szalap "Távolléti díj"

    explicit TimeDataItems(platform::Connection& instance) : instance_(instance) {}

    void bring(int person, int year, int month) const;

private:
    platform::Connection& instance_;
};

} // namespace payroll
