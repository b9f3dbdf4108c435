#pragma once

#include "tests/support/SessionFixture.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// A signed-in session on an instance holding what the writers of the other authority files read:
// company settings, four persons (the first with address, bank account and time rows), NYENYI data of
// 2008, and the e-filing procedures registered. The prefix setting points into a temporary folder.
class FilesFixture : public SessionFixture {
protected:
    void SetUp() override;

    void setting(const QString& key, const QString& value);
    // A time row of the person: year, month, code, first and last day, hours.
    void timeRow(int person, int year, int month, int code, int from, int to, double hours = 0);
    QString target(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
};

// The golden file's lines (UTF-8, "\n" line ends).
QStringList GoldenLines(const QString& name);

} // namespace testsupport
