#pragma once

#include "platform/clock/Clock.h"
#include "tests/support/SessionFixture.h"

#include <memory>

namespace testsupport {

// A session at the payroll period 2024.03 with a calendar of 2024 (general row 0 and a second
// calendar 1), the codes of two units and two pay points, three persons (Kovács 101 and Nagy 102
// calculated in the month-end run, Szabó 103 not) and the closing procedures registered.
class ClosingFixture : public SessionFixture {
protected:
    void SetUp() override;

    void addPerson(int id, int number, const QString& name, const QString& szamfa,
                   const QString& szamfb = QStringLiteral("N"), int unit = 1, int payPoint = 1);
    void addItem(int id, int person, int element, int year, int month, const QString& run, int closing = 0,
                 int amount = 1000);
    void setPeriod(int year, int month);
    QString setting(const char* key) { return dm().GetSetting(QString::fromLatin1(key)); }
    int closingOf(int itemId);

    std::unique_ptr<platform::ScopedClock> clock;
};

} // namespace testsupport
