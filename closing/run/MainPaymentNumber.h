#pragma once

namespace platform {
class Connection;
}

namespace closing {

// The main payment number of a payment closing: the year's largest closing number (fokifsz) of the pay
// items plus one. A run reserves its number when it starts: the reservation row of the year
// (zrk_kifzar_szam) is raised in one statement under a row lock, so two workstations that start
// closings of the same year at the same time get different numbers; a number reserved by a run that
// closed nothing is not handed out again.
class MainPaymentNumber {
public:
    explicit MainPaymentNumber(platform::Connection& instance) : instance_(instance) {}

    // The year's largest closing number of the pay items plus one (1 for a year without closings).
    int next(int year) const;
    // Takes the number for a run that starts now: next(year), or one above the last number reserved
    // for the year when that is higher. One transaction.
    int reserve(int year) const;

private:
    platform::Connection& instance_;
};

} // namespace closing
