#pragma once

#include "payroll/time/DayCells.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace platform {
class Connection;
class Query;
} // namespace platform

namespace payroll {

// What the time pages read of the person (zrk_kszt).
struct TimePerson {
    int id = 0;
    int number = 0;
    double normalHours = 0;  // mrendn
    double shorterHours = 0; // mrendr
    int calendar = 0;        // munkarend: the id of the person's work calendar
    int legalRelation = 0;   // jogvi
    int state = 0;           // allom
    QDate entry;             // belep
    QDate leave;             // kilep
    QString calculated;      // szamfa
    int payment = 0;         // aktkif
};

// The person's month header (zrk_ido).
struct TimeHeader {
    int id = 0;
    QString munkarend;
    QDate firstDay; // datt
    QDate lastDay;  // dati
    int closing = 0;
};

// One time row (zrk_tido) with its code's name.
struct TimeRow {
    int id = 0;
    int code = 0;
    QString name;
    int from = 0;
    int to = 0;
    int days = 0;        // nap1
    int workingDays = 0; // nap2
    double hours = 0;    // ora
    double daysTotal = 0;
    double hoursTotal = 0;
    QString origin; // ab
    int closing = 0;
    int year = 0;
    int month = 0;
};

// Reads and writes the time data of a person's month: the header, the time rows and the call of the
// consolidation procedure. Every value is bound. The month-end run reads the time data, so each write
// clears the person's calculated mark of that run in the write's transaction.
class TimeStore {
public:
    TimeStore(platform::Connection& instance, QString user, std::function<int()> nextId);

    std::optional<TimePerson> person(int personId) const;
    std::optional<TimeHeader> header(int personId, int year, int month) const;
    // The person's rows of the month with the code names, ordered by origin and first day.
    QList<TimeRow> rows(int personId, int year, int month) const;
    static QList<TimeRowDays> days(const QList<TimeRow>& rows);
    // The time codes of type 'I' with their names, by code.
    QList<std::pair<int, QString>> codes() const;

    // Inserts a row; returns its id.
    int insertRow(const TimePerson& who, int year, int month, const TimeRow& row) const;
    // The same without touching the mark: for a writer that clears it itself when its rows changed.
    int insertRowKeepingMark(const TimePerson& who, int year, int month, const TimeRow& row) const;
    // Updates the hours (or, for code 82, the working days) of a row.
    void setQuantity(int rowId, int code, double value) const;
    void deleteRow(int rowId) const;
    // The person's calculated mark of the month-end run goes from 'I' to 'N' (true when it did). Every
    // writer of the time data calls it inside its transaction.
    bool clearCalculated(int personId) const;
    // Writes the schedule letters and their counts into the header.
    void writeSchedule(int headerId, const QString& munkarend) const;
    // ZRK_W_TIDO(person, year, month).
    void consolidate(int personId, int year, int month) const;

    // A statement over the person's month: its :p, :ev and :ho bound to the person, the year and the
    // month. The caller binds the rest and opens or runs it.
    platform::Query monthQuery(const QString& sql, int personId, int year, int month) const;

    platform::Connection& connection() const { return db_; }
    const QString& user() const { return user_; }
    int nextId() const { return nextId_(); }

private:
    void clearCalculatedOfRow(int rowId) const;

    platform::Connection& db_;
    QString user_;
    std::function<int()> nextId_;
};

} // namespace payroll
