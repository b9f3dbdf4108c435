#pragma once

#include "payroll/calculation/Money.h"
#include "payroll/calculation/PayElement.h"
#include "platform/data/DbError.h"

#include <QHash>
#include <QList>
#include <QString>

namespace platform {
class Connection;
}

namespace payroll {

// The statutory figures of one payroll year, as the instance's settings hold them
// ("PWBR" + year + "_" + figure), and the rounding of computed amounts (setting PWKEREKITES).
struct YearRules {
    int year = 0;
    int contributionRate = 0; // employee social-security contribution (TBJ), hundredths of a per cent
    // Its two parts: the pension contribution and the health and labour-market contributions.
    int pensionRate = 0;
    int healthAndLabourRate = 0;
    int taxRate = 0;         // personal income tax (SZJA)
    int employerTaxRate = 0; // employer social contribution tax (SZOCHO)
    Money minimumWage = 0;
    Money guaranteedWage = 0;
    // Family allowance: base reduction per eligible dependant with 1, 2 and 3 or more dependants.
    Money familyPerDependant[3] = {0, 0, 0};
    Money firstMarriage = 0;
    Money under25Limit = 0;
    Money personalAllowance = 0;
    Money sickPayDailyCap = 0;
    Rounding rounding = Rounding::HalfUp;

    // The family allowance's base reduction per eligible dependant when the person has `dependants`.
    Money familyAllowancePerDependant(int dependants) const;
};

// Which pay element plays which part in the calculation (codes of zrk_jt; 0 = none): the role
// settings of the reference data and the two keys of the payroll schema.
struct PayrollRoles {
    int tax = 0;          // PWADORLE: the personal income tax advance
    int contribution = 0; // PWTBJ300: the employee social-security contribution
    int employerTax = 0;  // PWSZOCHOLE: the employer social contribution tax
    int garnishment = 0;  // PWLETILTAS: court-ordered deductions
    int transfer = 0;     // PWBANKIUT: the bank transfer of the net
};

// A year without its figures, or a figure that is not a number.
// It reaches the caller as a database error, as a server procedure's refusal would.
class MissingYearRules : public platform::DbError {
public:
    using platform::DbError::DbError;
};

// Reads the year's figures, the roles and the pay elements that play them in one query.
class PayrollSettings {
public:
    explicit PayrollSettings(platform::Connection& instance) : instance_(instance) {}

    // Throws MissingYearRules naming the first missing or malformed key; DbError for the database.
    void read(int year, YearRules& rules, PayrollRoles& roles, QList<PayElement>& roleElements) const;

    // The figures from settings values by key (keys in upper case); throws MissingYearRules.
    static YearRules rulesFrom(int year, const QHash<QString, QString>& values);
    static PayrollRoles rolesFrom(const QHash<QString, QString>& values);
    // The settings key of a year's figure: "PWBR<year>_<figure>".
    static QString yearKey(int year, const char* figure);

private:
    platform::Connection& instance_;
};

} // namespace payroll
