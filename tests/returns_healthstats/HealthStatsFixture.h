#pragma once

#include "tests/support/SessionFixture.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A signed-in session with the returns' stand-ins, the employer codes in the 11 and 17 characters the
// statistics files take, the three file settings pointing into a temporary folder, and three persons
// (one entered twice under one TAJ number).
class HealthStatsFixture : public SessionFixture {
protected:
    void SetUp() override;

    void setting(const QString& key, const QString& value);
    QString target(const QString& name) const { return folder.filePath(name); }
    static QByteArray fileBytes(const QString& path);
    static QByteArray goldenBytes(const QString& name);
    // A stretch of the sick-pay rows.
    void stretch(int id, int person, int year, int month, int day, int days, int code, int percent,
                 int amount);

    QTemporaryDir folder;
};

} // namespace testsupport
