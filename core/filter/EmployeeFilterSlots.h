#pragma once

#include "core/filter/EmployeeFilterValues.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// The last filter of each calling window, kept for the rest of the run (never in the database).
// Ten callers have a slot, each under its key.
class EmployeeFilterSlots {
public:
    // The caller keys, in slot order.
    static const QStringList& callerKeys();

    // Fills every slot with its initial values (exit date checked with today), but only on the
    // first call after creation or after markResetPending; true when it did so.
    bool resetIfPending(const QDate& today);
    void markResetPending() { resetPending_ = true; }
    bool isResetPending() const { return resetPending_; }

    // The slot of the caller, or nullptr for an unknown key (or before the first reset).
    EmployeeFilterValues* find(const QString& callerKey);
    const EmployeeFilterValues* find(const QString& callerKey) const;

    // Unchecks the ranges, the company, the calculation state and the exit date of the caller's slot.
    void clearChecks(const QString& callerKey);

private:
    QList<std::pair<QString, EmployeeFilterValues>> slots_;
    bool resetPending_ = true;
};
