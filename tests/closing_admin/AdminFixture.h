#pragma once

#include "tests/closing_run/ClosingFixture.h"

namespace testsupport {

// The closing fixture (period 2024.03, three persons, the 2024 calendar) with the rows that a payout
// leaves: journal rows, time rows and sick-pay day rows.
class AdminFixture : public ClosingFixture {
protected:
    void addJournal(int year, int month, int closing, const QString& remark = {});
    void addTimeRow(int id, int person, int year, int month, int closing);
    void addSickDay(int id, int person, int year, int month, int closing);
    // The kind, reason and keys of every event, in order, as "tipus|szoveg|megj|azonc".
    QStringList events();
    int count(const QString& table, const QString& condition = QStringLiteral("1 = 1"));
};

} // namespace testsupport
