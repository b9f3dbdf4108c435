#pragma once

#include "tests/support/SessionFixture.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A signed-in session with the company settings that the returns' form files read (a company name with
// an ampersand, accented address and contact), the prefix settings pointing into a temporary folder,
// and the persons that the form files of the tests report.
class FormsFixture : public SessionFixture {
protected:
    void SetUp() override;

    void setting(const QString& key, const QString& value);
    QString target(const QString& name) const { return folder.filePath(name); }
    // The bytes of a saved file (empty when it does not exist).
    static QByteArray fileBytes(const QString& path);

    QTemporaryDir folder;
};

// The bytes of a golden file of tests/returns/golden (Windows-1250, CR LF, as the authority reads it).
QByteArray GoldenBytes(const QString& name);

} // namespace testsupport
