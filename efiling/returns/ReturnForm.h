#pragma once

#include <QChar>
#include <QList>
#include <QString>

namespace platform {
class Connection;
} // namespace platform

namespace efiling {

// The year variant of the monthly 08 return's sheets: 2208, 2308 or 2408. The writers do the same
// steps in every year; what differs is asked of this class.
class ReturnForm {
public:
    // The variant of a writer mode ('2', '3', '4'); false when the mode has no 08 sheet writer.
    static bool forMode(QChar mode, ReturnForm* form);
    static ReturnForm year2022() { return ReturnForm(22); }
    static ReturnForm year2023() { return ReturnForm(23); }
    static ReturnForm year2024() { return ReturnForm(24); }

    int code() const { return code_; }
    QString employerFormId() const { return QString::number(code_) + QStringLiteral("08A"); }
    QString employeeFormId() const { return QString::number(code_) + QStringLiteral("08M"); }

    // Employer sheet: the contribution amounts are quarterly (months 3, 6, 9, 12, summing the quarter).
    bool quarterlyAmounts() const { return code_ >= 24; }
    // Employer sheet: the column of zrk_havi that gives the first amount.
    QString firstAmountColumn() const
    {
        return code_ >= 24 ? QStringLiteral("a1108_02") : QStringLiteral("berenkivuli");
    }
    QString lastAmountFieldId() const
    {
        return code_ >= 24 ? QStringLiteral("0B0001D0015CA") : QStringLiteral("0B0001D0014CA");
    }

    // Per-employee sheet, pages 40 to 70: the row that lists the dependants in the second variant.
    int dependantsRowB() const { return code_ == 22 ? 321 : 322; }
    bool row345FromRow300() const { return code_ != 22; }
    bool zeroCodeInVariantA() const { return code_ == 22; }

    // Per-employee sheet, pages 80 to 130.
    const QList<int>& rowsKeptWithZeroColumn3() const;
    bool headerLeftOutForJogvi2() const { return code_ != 22; }
    bool page100Mark() const { return code_ != 22; }
    QString page80QualityMarkSuffix() const
    {
        return code_ >= 24 ? QStringLiteral("C008A") : QStringLiteral("C007A");
    }

private:
    explicit ReturnForm(int code) : code_(code) {}
    int code_;
};

// Period and kind of one return, as the writer window holds them: the year and month texts, the first
// and last day as MMDD and as yyyymmdd, and the kind ('H' a correction, else a normal return).
struct ReturnPeriod {
    QString year;       // "2024"
    QString month;      // "3", no leading zero
    QString firstDay;   // "0301"
    QString lastDay;    // "0331"
    QString periodFrom; // "20240301"
    QString periodTo;   // "20240331"
    QChar kind = QLatin1Char('N');

    // Every field of a calendar month.
    static ReturnPeriod of(int year, int month, QChar kind = QLatin1Char('N'));
    int yearNumber() const { return year.toInt(); }
    int monthNumber() const { return month.toInt(); }
    bool isCorrection() const { return kind == QLatin1Char('H'); }
};

// The settings that the sheets read, each trimmed (empty when missing).
struct ReturnSettings {
    QString companyName;     // PWHN
    QString companyTaxNo;    // PWADO
    QString individualTaxId; // PWADOJEL
    QString ownerFamilyName; // PWHN_EV1
    QString ownerGivenName;  // PWHN_EV2
    QString postcode;        // PWCIMI
    QString town;            // PWCIMV
    QString street;          // PWCIMUTCA
    QString streetKind;      // PWCIMKJ
    QString houseNumber;     // PWCIMHSZ
    QString contactPerson;   // PWK_SZEM
    QString contactPhone;    // PWK_TEL
    QString covidFlags;      // PWCOVID20_2
    QString kiva;            // PWKIVA
    QString formNamespace;   // PW08_XML_NS: the namespace URI of the tax authority's form family

    static ReturnSettings read(platform::Connection& db);
    // The employer's tax id when it is an individual's (longer than 3 characters), else empty.
    QString individualEmployerId() const { return individualTaxId.size() > 3 ? individualTaxId : QString(); }
};

} // namespace efiling
