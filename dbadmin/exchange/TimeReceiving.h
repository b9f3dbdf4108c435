#pragma once

#include "dbadmin/exchange/ReceivedItems.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Connection;
}

namespace exchange {

// The first line of a received time file: characters 1 to 4 the year, 5 and 6 the month, 8 to 12 the
// number of items.
struct TimeFileHeader {
    QString yearText;
    QString monthText;
    QString itemCount;
    int year() const { return yearText.trimmed().toInt(); }
    int month() const { return monthText.trimmed().toInt(); }
    static TimeFileHeader of(const QStringList& lines);
};

struct TimeReceivingResult {
    int valid = 0;
    int faulty = 0;
};

// One received time item as the grid shows it.
struct ReceivedTimeRow {
    QString status; // 'I' valid, '1' unknown personnel number, '2' date outside the file's month
    int year = 0;
    int month = 0;
    int personId = 0;
    int personNumber = 0;
    int serial = 0;
    QDate date;
    int hours = 0;
    int type = 0;
    QString plant;   // uzem
    QString vehicle; // utk
    bool processed = false;
};

// The receiving of a client's time and travel items into `zrk_fogad_kvd` and their processing into the
// persons' time rows. Lines 4 to the last of the file hold one item each, twelve fields cut at ';'.
class TimeReceiving {
public:
    TimeReceiving(platform::Connection& instance, QString user, std::function<int()> nextId);

    // The file's period is the payroll period and nothing of it has been received yet.
    bool mayReceive(const TimeFileHeader& header, int payrollYear, int payrollMonth);
    // Stores every item with its status, in one transaction. A field that must be a whole number and
    // is not, or a date that is not one, is refused with its line number, and nothing is stored.
    TimeReceivingResult receive(const QStringList& lines, const TimeFileHeader& header);
    // The items of the period whose personnel number a person has, by personnel and serial number;
    // every period when year is 0.
    QList<ReceivedTimeRow> rows(int year = 0, int month = 0);
    void removePeriod(int year, int month);

    // Each person's valid items of the seven types become time rows, and the person's time data of the
    // month is rebuilt: one transaction per person, each item once. Returns the persons processed.
    int process(const QList<ReceivedTimeRow>& rows);

    // The origin ('C' or 'B') and time code of an item type; code 0 for a type that makes no time row.
    static std::pair<QString, int> timeCodeOf(int type);

private:
    platform::Connection& db_;
    QString user_;
    std::function<int()> nextId_;
};

} // namespace exchange
