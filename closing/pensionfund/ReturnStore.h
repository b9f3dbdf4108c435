#pragma once

#include "closing/pensionfund/PensionReturn.h"

#include <optional>

namespace platform {
class Connection;
}

namespace pensionfund {

// One month of the general payroll calendar, as the period list shows it.
struct CalendarMonth {
    Period period;
    QString name;
    // "2024  3 március": year, the month right-aligned in two characters and the month's name.
    QString text() const;
};

// The hand-off row of a printed or written return in the work list.
struct HandOff {
    Period period;
    QString fund;
    QDate supplyDate;
};

// Reads and writes the private pension fund return of a fund and period in the instance database.
// Every value is bound.
class ReturnStore {
public:
    explicit ReturnStore(platform::Connection& instance) : db_(instance) {}

    // The months of the general calendar up to the current period, in order.
    QList<CalendarMonth> months(const Period& current) const;
    // The fund register in code order.
    QList<Fund> funds() const;
    std::optional<Fund> fund(const QString& code) const;
    EmployerData employer() const;

    // The number of head rows of the fund and period; exactly one is a return.
    int headCount(const QString& fund, const Period& period) const;
    std::optional<ReturnHead> head(const QString& fund, const Period& period) const;
    // The member lines with the person and the membership of the fund, by personnel number.
    QList<MemberLine> lines(const QString& fund, const Period& period) const;

    // A new head row (creation date today, the contact from the settings, third file "F3 file.").
    void insertHead(const QString& fund, const Period& period, const QDate& today, const QString& contactName,
                    const QString& contactPhone) const;
    // Runs the collection procedure for the fund and period.
    void collect(const QString& fund, const Period& period) const;
    // The summary's figures into the head row.
    void saveSummary(const QString& fund, const Period& period, const ReturnHead& head) const;
    // The member's amounts (line total recomputed) and the head's four totals from all lines, in one
    // transaction.
    void saveMember(const QString& fund, const Period& period, const MemberLine& line) const;
    // Marks the return as sent (printed or written).
    void markSent(const QString& fund, const Period& period) const;

    void storeHandOff(int listId, const HandOff& handOff) const;
    std::optional<HandOff> handOff(int listId) const;
    // What the printouts and the files of a hand-off row are made of: the period, the data supply
    // date, the head (an empty one when the fund and period have none or several), the fund, the
    // employer and the member lines. Nothing when the row is missing.
    std::optional<ReturnFileData> returnData(int listId) const;

    // The fund code of the procedure's integer parameter; -1 when the code is not a number.
    static int fundNumber(const QString& code);

private:
    platform::Connection& db_;
};

} // namespace pensionfund
