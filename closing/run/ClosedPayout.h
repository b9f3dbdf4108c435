#pragma once

#include <QString>

namespace platform {
class Connection;
}

namespace closing {

// What a payment closing run has closed under its main payment number, also when it stopped part-way:
// such a payout is a payout all the same (its items carry the number) and gets its journal row, or its
// items could never be found, released, paid out or transferred.
class ClosedPayout {
public:
    ClosedPayout(platform::Connection& instance, int year, int mainPaymentNumber)
        : instance_(instance), year_(year), number_(mainPaymentNumber)
    {
    }

    // The persons whose items of the year carry the number.
    int persons() const;

    // The journal remark of a run that stopped after `closed` of `selected` persons: the clerk's remark,
    // shortened where needed, followed by what was closed, in at most 80 characters. A run that went
    // through keeps the remark as it is.
    static QString remark(const QString& remark, int closed, int selected);

private:
    platform::Connection& instance_;
    int year_;
    int number_;
};

} // namespace closing
