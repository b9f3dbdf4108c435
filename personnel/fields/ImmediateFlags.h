#pragma once

#include <QString>

namespace platform {
class Connection;
}

// The person record's choices that are written to the person row at once, without the page's accept:
// position 4 of `dio` (family allowance in the ad hoc payroll) and position 9 (fixed-term contract).
// Each reads the stored string and writes it back in one update, without modify stamps.
class ImmediateFlags {
public:
    explicit ImmediateFlags(platform::Connection& instance) : db_(instance) {}

    // Both return the string written.
    QString storeAdHocFamilyChoice(int personId, int choice);
    QString storeFixedTerm(int personId, bool fixedTerm);

private:
    platform::Connection& db_;

    void write(int personId, const QString& dio);
};
