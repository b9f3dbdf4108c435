#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace platform {
class Connection;
}

namespace pensionfund {

// The filter of the pension fund member lists: ranges of personnel number, name, organisational unit
// and pay point, the payroll month, the cut-off date of leaving and the two orders.
struct MemberFilter {
    enum class Kind { Private, Voluntary }; // mode 'M' and 'O'
    Kind kind = Kind::Private;
    int personFrom = 0;
    int personTo = 0;
    QString nameFrom;
    QString nameTo;
    int unitFrom = 0;
    int unitTo = 0;
    int payPointFrom = 0;
    int payPointTo = 0;
    int year = 0;
    int month = 0;
    QDate cutOff;
    bool personByName = false; // else by personnel number
    bool fundByName = false;   // else by fund code
};

// The default bounds of the ranges: the lowest and highest personnel number and name of the persons,
// organisational unit (code type 'S') and pay point (code type 'K').
struct MemberFilterDefaults {
    int personFrom = 0;
    int personTo = 0;
    QString nameFrom;
    QString nameTo;
    int unitFrom = 0;
    int unitTo = 0;
    int payPointFrom = 0;
    int payPointTo = 0;
};

struct MemberRow {
    int szemely = 0;
    QString nev;
    double base = 0; // nyjalapt
    double fee = 0;  // nyjlevt
    QString fund;
    QDate belep;
    QDate kilep;
    QString fundName;
};

// The members listed on screen: persons with a month row for the month and a membership of the
// kind's funds that has not ended before the month's first day (an open membership is listed), within
// the ranges; ordered by fund, then person. Every value is bound.
class MemberList {
public:
    static MemberFilterDefaults defaults(platform::Connection& instance);
    static QList<MemberRow> select(platform::Connection& instance, const MemberFilter& filter);
};

} // namespace pensionfund
