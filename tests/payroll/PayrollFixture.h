#pragma once

#include "tests/support/SessionFixture.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace testsupport {

// An instance with the pay elements a payroll office uses, their roles in the settings and one person
// (szem_id 1, personnel number 101, payment number 3) with an own account (target 1) and a payee's
// account (target 2), for the calculation of March 2024.
class PayrollFixture : public SessionFixture {
protected:
    static constexpr int person = 1;
    static constexpr int year = 2024;
    static constexpr int month = 3;

    // Elements: earnings 100 (wage), 150 (bonus, not regular), 160 (commuting, tax-free), 210 (sick pay,
    // taxable, the pension contribution only); deduction 600 (union fee); computed 500 (tax), 510
    // (contribution), 520 (employer's tax), 610 (garnishment), 950 (bank transfer).
    void SetUp() override;

    void setBirthDate(const QDate& day);
    void setSetting(const QString& key, const QString& value);
    // The month's claims: first marriage, personal allowance.
    void claim(bool firstMarriage, bool personalAllowance);
    // The month's flag string (zrk_kszt2.dio) and the agreed share of a shared family allowance
    // (k_gyerek, empty for none).
    void setMonthFlags(const QString& flags, const QString& familyShare = {});
    void addItem(int element, const QString& amount, const QString& run = QStringLiteral("A"), int person = 1,
                 int closing = 0, int itemMonth = month);
    void addDependant(const QString& monthCodes);
    // A court order paying to target 2: a fixed amount or a rate, what is owed and the protected net.
    void addCourtOrder(const QString& fixed, const QString& rate, const QString& owed,
                       const QString& protectedNet);
    void addPerson(int id, int number);

    void calculate(const QString& procedure = QStringLiteral("ZRK_b_szamfejta"), int who = person,
                   int y = year, int m = month);
    void callProcedure(const QString& procedure, const QList<int>& values);

    // The open computed item's column of the element in the run ("osszeg", "keret" ...) as whole forints
    // text; an empty text when there is no such item.
    QString itemValue(int element, const QString& column, const QString& run = QStringLiteral("A"));
    int itemCount(const QString& run = QStringLiteral("A"), int who = person);
    QString monthValue(const QString& column, int who = person);
    // A numeric value as text without trailing zeros after the point ("266000", "12.5").
    static QString plain(const QVariant& value);
};

} // namespace testsupport
