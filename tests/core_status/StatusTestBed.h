#pragma once

#include "tests/support/SessionFixture.h"

#include <QString>

namespace testsupport {

// A signed-in session with helpers that add settings, persons and pay items.
class StatusTestBed : public SessionFixture {
protected:
    void setting(const QString& key, const QString& value);
    // kilep: "yyyy-MM-dd" or empty for none.
    void person(int id, int jogvi, const QString& kilep, const char* szamfa, const char* szamfb);
    void payItem(int id, int year, const char* ab, int fokifsz);
    // The size text the procedure gives for a database name, as the status window shows it.
    QString sizeOf(const QString& database);
};

} // namespace testsupport
