#pragma once

#include "tests/support/SessionFixture.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace testsupport {

// A signed-in session (user 7, login "TESZT", instance "Demo Kft.") whose common database lists a second
// instance with its own database, a barred one, one whose database does not exist, and one not linked
// to the user. Each instance's company name (setting PWHN) tells the connections apart.
class InstanceTestBed : public SessionFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    QString missingDatabase() const { return QStringLiteral("zz_nincs_ilyen_adatbazis"); }
    // One value of the common database (first column of the first row; invalid when none).
    QVariant commonValue(const QString& sql);
    int historyRows();

    std::unique_ptr<SchemaDatabase> second;
};

} // namespace testsupport
