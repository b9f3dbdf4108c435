#pragma once

#include "tests/support/SessionFixture.h"

#include <QTemporaryDir>

namespace transfersample {

// A current period (2024 March) with two payouts sent once and twice, a February payout, three banks
// (codes 1, 2, 5), two persons whose net pay goes to their own accounts at bank 2, one of them with a
// court order paid to bank 1, and a transfer of 2023 that failed; the file settings of the golden
// files with the transfer file in a temporary folder.
class TransferRunFixture : public testsupport::SessionFixture {
protected:
    void SetUp() override;

    void setting(const char* key, const QString& value);
    int wotpugiroRows(int runId) { return rowCount(QStringLiteral("zrk_wotpugiro"), runId); }
    int rowCount(const QString& table, int runId);
    int sentCount(int closing);
    QString target(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder;
};

} // namespace transfersample
