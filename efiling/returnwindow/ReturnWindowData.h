#pragma once

#include "efiling/collection/ReturnMonth.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <functional>

namespace platform {
class Connection;
}

namespace efiling {

// The month the return window opens on: the month before the payroll period (January stays
// January of the same year).
ReturnMonth DefaultReturnMonth(int payrollYear, int payrollMonth);

struct ReturnWindowPerson {
    int id = 0;
    QString personnelNumber;
    QString name;
    bool leftOut = false; // a08ba 99: left out of the XML file and the sheet editor
};

// The return window's person list and the run rows it hands to the run window.
class ReturnWindowData {
public:
    ReturnWindowData(platform::Connection& instance, std::function<int()> nextId)
        : db_(instance), nextId_(std::move(nextId))
    {
    }

    // The persons with a pay item of the month or a time row of the return's codes, by their order
    // in the return, then by name.
    QList<ReturnWindowPerson> persons(const ReturnMonth& month) const;
    // The work-list row of a run of the step (1 collect, 2 accumulate, 3 check, 4 the XML file): its id.
    int writeRunRow(const ReturnMonth& month, int step) const;
    // "Kijelöl": the person leaves the return (a08ba 99) or takes part again (0).
    void toggleLeftOut(int person) const;

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
};

// One pay element with the return rows it feeds and the marks of its row codes.
struct PayElementRow {
    int element = 0;
    QString name;
    QString typeName;
    std::array<int, 4> codes{}; // g081 ... g084
    // A code that the shown year's field map does not know (0 feeds no row and is never marked).
    bool unknownCode = false;
    // ... and the element has pay items in the shown month.
    bool unknownWithItems = false;
};

// The pay elements' return rows (g081 ... g084 of zrk_jt). The list is read with the year's row codes
// and the month's elements with items once, so drawing it runs no query.
class PayElementReturnRows {
public:
    explicit PayElementReturnRows(platform::Connection& instance) : db_(instance) {}

    // Every pay element: by type, elements with row codes first, then by the first code and handling.
    QList<PayElementRow> rows(const ReturnMonth& shown) const;
    // Stores the four codes with the modifying user and time, all bound.
    void save(int element, const std::array<int, 4>& codes, const QString& user, const QDateTime& now) const;
    // The codes of the four edits: blank is 0; a text that is not a whole number of at most four
    // characters is refused (ReturnError) naming the row, and nothing is stored.
    static std::array<int, 4> parseCodes(const std::array<QString, 4>& texts);

private:
    platform::Connection& db_;
};

} // namespace efiling
