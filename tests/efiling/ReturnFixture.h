#pragma once

#include "tests/support/SessionFixture.h"

#include <QString>

namespace testsupport {

// A signed-in session on an instance holding a small 08 return for March of 2022, 2023 and 2024:
// company settings, three persons (the third left out of the return by its a08ba), their sheet rows,
// dependants and month records, the row catalogue and a field map of the rows used.
class ReturnFixture : public SessionFixture {
protected:
    void SetUp() override;

    void setting(const QString& key, const QString& value);
    // A sheet row of March of the year: (column, value) pairs.
    void sheetRow(int person, int year, int row, std::initializer_list<std::pair<int, qint64>> values);
};

QString ReadGolden(const QString& name);

} // namespace testsupport
