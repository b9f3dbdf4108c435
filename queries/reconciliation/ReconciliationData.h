#pragma once

#include "core/query/Select.h"

#include <QList>
#include <QString>

#include <array>

namespace platform {
class Connection;
} // namespace platform

namespace queries {

// A payment closing of the journal.
struct ReconciliationClosing {
    int year = 0;
    int month = 0;
    int number = 0;
    QString remark;
};

// What the reconciliation list and its settings window read and write, without widgets.
class ReconciliationData {
public:
    // The keys of the three pay-element lists: entitlements, taxes and contributions, transfers.
    static inline const std::array<QString, 3> keys{
        QStringLiteral("PWEGYEZLIS1"), QStringLiteral("PWEGYEZLIS2"), QStringLiteral("PWEGYEZLIS3")};

    explicit ReconciliationData(platform::Connection& instance) : instance_(instance) {}

    // Every closing of the journal, by year, month and closing number.
    QList<ReconciliationClosing> closings() const;

    // The persons of a closing (szem_id, szemely, nev of zrk_kszt k): a personnel number above 0, a
    // month row of the current payroll period, a year row, and an item of the closing in the
    // closing's year (closing numbers start again every year); by name or by personnel number.
    static query::Select persons(const ReconciliationClosing& closing, int currentYear, int currentMonth,
                                 bool byName);

    // The three lists as stored.
    std::array<QString, 3> readLists() const;
    // Writes the three lists, trimmed, in one transaction; a key without its row stores nothing.
    void saveLists(const std::array<QString, 3>& lists) const;

    // Runs ZRK_egyeztetolista for the closing under the list id (the persons by name).
    void fill(int listId, const ReconciliationClosing& closing) const;

private:
    platform::Connection& instance_;
};

} // namespace queries
