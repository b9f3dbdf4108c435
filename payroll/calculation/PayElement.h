#pragma once

#include <QString>

namespace payroll {

// What the calculation reads of a pay element (zrk_jt).
struct PayElement {
    int code = 0;
    int order = 0;   // kezeles
    int kind = 0;    // tipus
    int taxMode = 0; // admod
    QString flags;   // dio

    bool paidOut() const;
    bool inContributionBase() const;
    // Bears the pension part of the employee's contribution only: outside the whole base, in the
    // pension contribution's.
    bool inPensionOnlyBase() const;
    bool inEmployerTaxBase() const;
    bool taxable() const { return kind == 1 && (taxMode == 1 || taxMode == 2); }
};

} // namespace payroll
