#pragma once

#include "personnel/saves/PageValues.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Connection;
}

// What the taxation page "Adózás" writes.
struct TaxPage {
    int taxAdvanceIndex = 1;   // 0: "Göngyölt"
    int taxCreditIndex = 1;    // 0: the credit is claimed
    int taxCredit3Index = -1;  // "Nem", "Részben", "Teljesen"; -1 nothing chosen
    QString lastRegularIncome; // `utsor`
    QString outsideIncome;     // `akado`
    QString outsideRate;       // `akado2012`
    QString familyAllowance;   // `k_gyerek`
    QString disability;        // `testi`
    QString disabilityBase;    // `testi_alap`
    QString freshMarriageBase; // `frisshazas_alap`
    QString freshMarriageYear;
    QString freshMarriageMonth;
    QString creditLimit; // `ak100ig`
    pagevalues::MonthFlagInput flags;
    QString taxId;          // `adosz`
    QString pensionNumber;  // `nytszam`
    QString producerNumber; // `osterm_ig`
    // Pregnancy certificate: number of foetuses, start year, month, day, end year, month, day.
    QStringList pregnancy = QStringList(7);
};

// The save of the taxation page: the current month's row and the person row in one transaction, then
// the pregnancy certificate ('VA') and the fresh-marriage allowance ('FR') rows, each of which reports
// its own failure by code and leaves the rest saved. Both payroll runs read the month's tax data (the
// allowances among them): a save that changes it clears the person's calculated marks in its transaction.
class TaxSave {
public:
    TaxSave(platform::Connection& db, std::function<int()> nextId, QString user);

    // Returns the coded failure messages (each followed by the statement text), empty when none.
    QStringList save(int personId, int year, int month, const TaxPage& page);

    // `k_frisshazas`: 15 % of the fresh-marriage base, rounded half to even.
    static qint64 freshMarriageTax(const QString& base);

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
    QString user_;

    void writeMonth(int personId, int year, int month, const TaxPage& page);
    // The month row's tax data as stored, to tell whether the save changed it (empty: no row).
    QStringList monthTaxData(int personId, int year, int month) const;
    void writePerson(int personId, const TaxPage& page);
    QString writePregnancy(int personId, const TaxPage& page);
    QString writeFreshMarriage(int personId, const TaxPage& page);
    // The id of the person's first row of the type; 0 when none.
    int typedRow(int personId, const QString& type) const;
};
