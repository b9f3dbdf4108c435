#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Connection;
}

// The sub-page "Jövedelemig." of the leaving-employee window: per month of the year's general payroll
// calendar the person's regular and non-regular income of the year before and of the year (every item
// counts, open or closed, of either run), and the person's lost times of the regular run.
class IncomeMonths {
public:
    struct Month {
        int month = 0;
        QString name;
        qint64 regularPrevious = 0, regular = 0, nonRegularPrevious = 0, nonRegular = 0;
    };
    struct LostTime {
        QString period; // yyyy.mm.dd-yyyy.mm.dd
        QString name;
    };

    IncomeMonths(platform::Connection& instance, std::function<int()> nextId);

    // Gives the person a month row (zrk_havi) of the year before for each month that has none; the
    // rows created.
    int ensurePreviousYearMonths(int person, int year);
    QList<Month> months(int person, int year);
    QList<LostTime> lostTimes(int person);

    static const QList<int>& lostTimeCodes();

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
};
