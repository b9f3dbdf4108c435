#pragma once

#include "tests/support/SessionFixture.h"

#include <QString>

namespace testsupport {

// A signed-in session with the returns' stand-ins and a small annual certificate of 2023: three
// persons with pay items in 2023 (one of them left on 2023-12-31, one with a long accented name), the
// catalogue lines of 2023 (the income lines 1 and 2, the tax base 4, the tax difference 653 and the
// yes/no line 655, all of the certificate; a line 900 of the M29 form only) and of 2022, and the
// company settings of the printouts.
class CertificateFixture : public SessionFixture {
protected:
    void SetUp() override;

    // A closed (fokifsz 1) or open pay item of the person.
    void item(int id, int person, int element, int year, int month, const QString& amount,
              bool closed = true);
    // The person's row of a line, as "ho o1 o2 o3 o4" (empty when there is none).
    QString row(int person, int lineId);
    void setRule(int lineId, const QString& rule);
    void setting(const QString& key, const QString& value);
};

} // namespace testsupport
