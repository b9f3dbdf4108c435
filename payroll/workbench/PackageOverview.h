#pragma once

#include "payroll/workbench/PackageRelease.h"
#include "payroll/workbench/PayItems.h"

#include <QList>
#include <QString>

namespace platform {
class Connection;
}

namespace payroll {

// The two views of the overview page: pay-item packages or time-data packages.
enum class OverviewMode { PayItems, TimeData };

// One time row of a time-data package.
struct PackageTimeRow {
    int id = 0;
    int code = 0;         // kod
    QString codeName;     // the code's name in zrk_kod (type 'I')
    int from = 0;         // tol
    int to = 0;           // ig
    int calendarDays = 0; // nap1
    int workingDays = 0;  // nap2
    double hours = 0;     // ora (shown only)
};

// What the overview page reads: a person's packages, a package's contents and the hand-off of one time
// row to the authority file writer through the work list.
class PackageOverview {
public:
    explicit PackageOverview(platform::Connection& instance) : db_(instance) {}

    // Pay-item mode: the distinct year, month, closing number, payment number and run of the person's
    // items, newest first; time-data mode: the same of the person's time rows (run 'A').
    QList<Package> packages(int personId, OverviewMode mode);
    // The items of a pay-item package (of any month of its year) in the elements' handling order.
    QList<PayItem> payItems(const Package& package);
    // The time rows of the package's month, by origin and first day.
    QList<PackageTimeRow> timeRows(const Package& package);

    // The work-list row of the record hand-off under the list id: person, start and end dates as
    // YYYYMMDD and the time code.
    void handOff(int listId, const Package& package, const PackageTimeRow& row);
    // "YYYYMMDD" of the year, month and day (month and day in two digits).
    static QString dateText(int year, int month, int day);

private:
    platform::Connection& db_;
};

// The posting dimensions of a pay item.
struct Dimensions {
    QString d3;
    QString d3e;
    QString d4;
    QString d4e;
};

// One row of the posting page.
struct PostingLine {
    int id = 0;
    int year = 0;
    int month = 0;
    int closing = 0; // fokifsz
    int payment = 0; // kifsz
    QString run;
    int element = 0;
    QString elementName;
    qint64 amount = 0;
    Dimensions dimensions;
};

// The posting page's data: a person's items of a year with their posting dimensions.
class PostingDimensions {
public:
    PostingDimensions(platform::Connection& instance, QString user) : db_(instance), user_(std::move(user)) {}

    // The person's items of the year: closing number descending, run, the elements' handling order.
    QList<PostingLine> lines(int personId, int year);
    // Writes the item's four dimensions with the modify stamps; throws platform::DbError.
    void change(int itemId, const Dimensions& dimensions);

private:
    platform::Connection& db_;
    QString user_;
};

} // namespace payroll
