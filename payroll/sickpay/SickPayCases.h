#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace platform {
class Connection;
}

namespace payroll::sickpay {

// One benefit kind offered in the kind list: a time code and its name as stored.
struct BenefitKind {
    int code = 0;
    QString name;
    // The list entry: the code, one blank and the trimmed name.
    QString entry() const { return QString::number(code) + QLatin1Char(' ') + name.trimmed(); }
};

// One row of the case list.
struct CaseRow {
    int id = 0;
    QString kindName;
    QDate first, last;
    int days = 0;
    QString flags; // "KFV ": k, f, v joined, a missing flag as 'N'
    QString amount;
    bool closed = false; // fokifsz is not 0
};

// A child of the person (zrk_csp) for the kinds that need one.
struct ChildRow {
    int id = 0;
    QString name;
    QDate birth;
    QString taxId, taj, birthPlace;
};

// The latest stored part of a person's incapacities.
struct LatestPart {
    QDate first;
    int days = 0;
    int code = 0;
    QDate dayAfter() const { return first.addDays(days); }
};

// What the sick-pay window reads of a person's cases, leave row, children and the kind list.
class SickPayCases {
public:
    explicit SickPayCases(platform::Connection& instance);

    // Codes of type 'I' offered as benefit kinds: 22, 24, 25, 35-37, 45-49, 85-88, in code order.
    QList<BenefitKind> kinds() const;
    static bool isOfferedKind(int code);

    // The person's case rows, newest first.
    QList<CaseRow> cases(int person) const;
    // The person's incapacities: the parts that start the earliest among those of their payment number.
    int earlierCaseCount(int person) const;
    // The part that ends last (the first stored when several end on the same day).
    std::optional<LatestPart> latest(int person) const;
    // "BSz napok száma Össz: ..." of the person's sick leave of the year (SickLeaveDays): the leave
    // row's days, the working days taken and those left; empty without a leave row.
    QString sickLeaveLine(int person, int year) const;
    // The person's children, youngest first.
    QList<ChildRow> children(int person) const;

private:
    platform::Connection& db_;
};

// The warning of a child's age at the incapacity's first day: the first line, and whether the second
// line ("Válassza a "Mégsem"-et") shows.
struct ChildAge {
    QString line;
    bool tooOld = false;
    static ChildAge at(const QDate& birth, const QDate& incapacityFirstDay);
};

} // namespace payroll::sickpay
