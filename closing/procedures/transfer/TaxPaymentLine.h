#pragma once

#include <QDate>
#include <QString>

namespace database {

// The ready line (fttip) of a tax-payment row, 179 characters, as the collection writes it and the
// tax-payment window splices its transferred amount into positions 171-179:
//   1-2     record kind: "01" header, "02" tax type, "03" totals
//   3-10    debit date (yyyyMMdd)
//   11-18   credit date (yyyyMMdd)
//   19-26   first 8 characters of the company's tax number
//   27-50   company (debited) account number
//   51-53   tax-type code (blanks in the header and totals)
//   54-77   the tax type's account number, digits only (blanks in the header and totals)
//   78-109  tax type's name (header: "Adónemek utalása", totals: "Összesen")
//   110-115 year and month of the payroll (yyyyMM)
//   116-170 company name
//   171-179 amount, 9 digits with leading zeros (header: zeros; totals: the sum of the items)
struct TaxPaymentLine {
    enum Kind { Header, Item, Totals };
    Kind kind = Item;
    QDate debitDate;
    QDate creditDate;
    QString taxNumber;
    QString companyAccount;
    QString companyName;
    QString code;
    QString account;
    QString name;
    int year = 0;
    int month = 0;
    qint64 amount = 0;

    QString text() const; // throws transfer::TransferFileError for an amount above 9 digits
};

} // namespace database
