#pragma once

#include "efiling/collection/ReturnMonth.h"

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>

#include <initializer_list>

namespace platform {
class Connection;
class Field;
class Query;
} // namespace platform

// What the collectors of the current years read of a person-month: the settings of the run, the
// person with the month's record, the linked records, the month's totals and the sums of its pay items.
namespace efiling::currentyear {

// The settings the collection reads, in one query.
struct CollectionSettings {
    bool smallBusinessTax = false; // PWKIVA 'I'
    QString covidMonths;           // PWCOVID20: 'X' at the months of the 2020 relief
    qint64 minimumWage = 0;        // PWMINBER
    int healthElement = 0;         // PWEULE, PWEPLE, PWNYB8LE: pay elements of the 2020 months 1-6
    int cashHealthElement = 0;
    int pensionElement = 0;
    QString companyTaxNumber;    // PWADO
    QString employerTaxNumber;   // PW08_ADALAP_ADOSZAM: the employer of the allowance-base rule
    qint64 yearMinimumWage = -1; // PWBR<year>_MINBER, -1 when missing
};

// The digits of a text, in order (a tax number without its hyphens).
QString digitsOf(const QString& text);

// A whole forint amount of a setting ("266800", "266800.00"); -1 when it is not a number.
qint64 amountOf(const QString& text);

CollectionSettings readSettings(platform::Connection& db, int year);

// A date column read as a date; the person window also keeps some dates as "yyyy.mm.dd" text.
QDate dateOf(const platform::Field& field);

bool isOneOf(const QString& value, std::initializer_list<const char*> values);

bool isOneOf(int value, std::initializer_list<int> values);

// The person's data of the month: zrk_kszt with the month's zrk_kszt2 row.
struct PersonData {
    qint64 personnelNumber = 0;
    int staff = 0; // allom
    qint64 feor = 0;
    qint64 weeklyHours = 0;
    int secondQuality = 0; // alkmin0
    int relationship = 0;  // jogvi
    QChar returnFlag = QLatin1Char('I');
    qint64 familyAllowance = 0;
    qint64 disabilityBase = 0;
    qint64 newlywedAllowance = 0;
    QDate entry;
    QDate leave;
    qint64 baseWage = 0;
    QString wageKind;
    QString monthFlags; // dio of zrk_kszt2
    QDate startEnd;     // startig
    int startKind = 0;  // starttipus
};

// A record of the person's linked set: the person itself or a record that reports on its sheet.
struct LinkedRecord {
    int id = 0;
    int secondQuality = 0;
    int relationship = 0;
    QChar returnFlag = QLatin1Char('I');
};

QChar returnFlagOf(const platform::Field& field);

PersonData readPerson(platform::Connection& db, const ReturnMonth& m, int person, bool disabilityFromTesti);
// The same from a row that holds these columns of zrk_kszt and, named "s_" + column, of zrk_kszt2.
PersonData readPerson(const platform::Query& record, bool disabilityFromTesti);

QList<LinkedRecord> readLinkedSet(platform::Connection& db, int person, qint64 personnelNumber);

// The month totals the allowance steps test.
struct MonthFigures {
    qint64 base = 0;              // TBJALAPN + STARTALAP + SZOCHOKEDVALAP
    qint64 employerAllowance = 0; // szochokedv
    qint64 healthBase = 0;        // dtbjalap
    qint64 flatBase = 0;          // ftbjalap
    qint64 flatContribution = 0;  // ftbjlev
};

MonthFigures readFigures(platform::Connection& db, const ReturnMonth& m, int person);
// The same from a row that holds them as h_alap, h_szochokedv, h_dtbjalap, h_ftbjalap and h_ftbjlev
// (all null without a month row, h_szem_id among them).
MonthFigures readFigures(const platform::Query& record);

// A sum of the person's pay items of the month; `where` is program text over j (zrk_jogc) and e (zrk_jt).
qint64 itemSum(platform::Connection& db, const ReturnMonth& m, int person, const QString& column,
               const QString& where, int element = 0);

qint64 elementSum(platform::Connection& db, const ReturnMonth& m, int person, int element,
                  const char* column);

// The month's employer-tax items (element 300) and the other contribution-base items (tipus 3,
// szalap 13), each summed over csk_14, in one query.
struct ContributionItems {
    qint64 employerTax = 0;
    qint64 other = 0;
};

ContributionItems contributionItems(platform::Connection& db, const ReturnMonth& m, int person);

} // namespace efiling::currentyear
