#pragma once

#include <QString>

namespace returns::healthstats {

// One benefit case of `zrk_tp_statjel` as the lists read it, with the person it reaches through its TAJ
// number (the record with that number and the latest entry).
struct StatCase {
    int id = 0;
    int runningNumber = 0;      // ssz
    QString taj;                // tajsz
    QString sex;                // neme
    QString birthYear;          // szulev
    int type = 0;               // biztip
    QString category;           // kerkat; "CS" marks a CSED case
    QString occupation;         // feor
    QString firstDay;           // kerkez, yyyymmdd
    QString lastDay;            // kerveg
    int sickLeaveDays = 0;      // betnap
    int days50 = 0;             // otven
    int days60 = 0;             // hatvan
    int hospitalDays = 0;       // kornap
    int accidentDays = 0;       // balnap
    qint64 sickLeaveAmount = 0; // betosz
    QString activePassive;      // aktpasz
    int passiveDays = 0;        // pasznap
    QString nature;             // tapjel
    QString childTaj;           // gyertaj; the expected birth date of a CSED case
    QString childBirth;         // gyszul
    QString relation;           // jogvisz
    double dailyBase = 0;       // napalap
    QString incomeKind;         // jovtip
    qint64 sickPay = 0;         // taposz

    // The person's.
    int personnelNumber = 0;
    QString name;
    QString birthMonthDay; // mmdd

    static inline const QString csedCategory = QStringLiteral("CS");
    bool isCsed() const { return category.trimmed() == csedCategory; }
};

// A statistics quarter: its year and its number, 1 to 4.
struct StatQuarter {
    int year = 0;
    int quarter = 1;

    StatQuarter next() const
    {
        return quarter >= 4 ? StatQuarter{year + 1, 1} : StatQuarter{year, quarter + 1};
    }
    bool operator==(const StatQuarter&) const = default;
};

// The refusal of a statistics file, in the clerk's words; nothing is written.
class FileRefusal {
public:
    explicit FileRefusal(QString message) : message_(std::move(message)) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace returns::healthstats
