#pragma once

namespace platform {
class Connection;
}

namespace payroll {

// The sick pay of a month as entered items of the month-end run. Each case row of the month whose base
// is determined and stored and that is not closed under a payment gets one item of the pay element
// whose time data takes the row's code (the row keeps the item in `jogc_id`); while the item is open it
// follows the row's amount. Rows of a code that no pay element takes stay without an item.
class SickPayItems {
public:
    explicit SickPayItems(platform::Connection& instance) : instance_(instance) {}

    void bring(int person, int year, int month) const;

private:
    platform::Connection& instance_;
};

} // namespace payroll
