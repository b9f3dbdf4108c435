#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace platform {
class Connection;
}

// What the certificate sub-pages "Igazolólap" and "Munkáltatói ig." of the leaving-employee window
// keep for a person, read and stored in one transaction each.
// - The employment certificate: the job code (`feor`), the exit reason (`kilepkod`, the position of the
//   reason in the "KI" code list counted from 1), the average earnings (`atlkero` of the month row of
//   the exit month), the rehabilitation supplement, the months of severance pay and the text of row 20
//   (`kodch2` of the person's 'HI' row of zrk_kszt3).
// - The employer's certificate: the job code, the sick-leave days of the year (`edkbetn` of the
//   person's leave row), the railway discount, the debt flag, the debt description (`kodch3` of the
//   person's 'Ki41' rows without a line number) and the person's first pension fund.
class LeaverCertificates {
public:
    struct Employment {
        QString feor;
        int reason = 1;                // 1 when the person has none yet
        std::optional<double> average; // none without a month row of the exit month
        bool rehabilitation = false;
        int severanceMonths = 0;
        QString row20;
    };
    struct Employer {
        QString feor;
        std::optional<int> sickLeaveDays; // none without a leave row of the year
        bool railwayDiscount = false;
        bool debts = false;
        QString debtText;
        QString fundCode, fundName;
    };
    // A lost period of the employment certificate's grid.
    struct LostTime {
        QString name;
        int year = 0, month = 0, from = 0, to = 0;
        QString days, workDays;
    };

    LeaverCertificates(platform::Connection& instance, std::function<int()> nextId, QString user);

    Employment employment(int person, const QDate& exit);
    Employer employer(int person, int year);
    QList<LostTime> lostTimes(int person);

    // Stores the answers; a missing month row of the exit month is created first. The average
    // earnings go into it; the 'HI' row is rewritten under a new id.
    void storeEmployment(int person, const QDate& exit, const Employment& answers);
    // Stores the answers; false when the person has no leave row of the year, whose sick-leave days
    // then stay unstored (everything else is stored).
    bool storeEmployer(int person, int year, const Employer& answers);

    // The lost-time codes of the employment certificate.
    static const QList<int>& lostTimeCodes();

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
    QString user_;
};
