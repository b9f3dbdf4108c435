#pragma once

#include "tests/support/SessionFixture.h"

namespace testsupport {

// A session whose instance has two persons (the columns of daily hours, calendar, payment number and
// flags added where the person table lacks them), the reference procedures registered, a general
// calendar for November 2024 to January 2025 and a named calendar (1) for November 2024.
class ScheduleFixture : public SessionFixture {
protected:
    void SetUp() override;

    // A month's day letters: weekends 'P', other days 'M', except the days given with their letters.
    static QString monthLetters(int year, int month, const QList<std::pair<int, QChar>>& exceptions = {});
    void addCalendarMonth(int calendar, int year, int month, const QString& letters);
};

} // namespace testsupport
