#pragma once

#include "closing/pensionfund/PensionReturn.h"
#include "tests/support/SessionFixture.h"

namespace testsupport {

// A session whose instance holds two pension funds, four persons with memberships and month rows of
// 2024.03, and the employer's settings of the return; the closing procedures are registered.
class PensionFixture : public SessionFixture {
protected:
    void SetUp() override;

    void addPerson(int id, int number, const QString& name, int unit = 1, int payPoint = 1);
    void addMembership(int id, int person, const QString& fund, int kind, const QDate& from, const QDate& to,
                       double percent = 0, double amount = 0);
    void addMonth(int person, int year, int month, double base, double fee);

    const pensionfund::Period march{2024, 3};
    const QString fund = QStringLiteral("12");
};

} // namespace testsupport
