#pragma once

#include "core/query/Select.h"

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <functional>

namespace platform {
class Connection;
} // namespace platform

namespace launcher {

// The eight range fields of the launcher, in the order personnel number from / to, name from / to,
// unit from / to, pay point from / to.
using RangeTexts = std::array<QString, 8>;

// What the person list of the launcher follows.
struct PersonFilter {
    QChar mode;
    RangeTexts ranges;     // an empty text counts as its default
    RangeTexts defaults;   // the defaults of the ranges
    QDate exitDate;        // invalid: no exit-date condition
    bool exitedBy = false; // direction 'I' (modes K, m): kilep on or before the exit date
    int year = 0;          // the year chosen (modes K, m)
    bool byName = false;   // the order on "Rendezés"
};

// What the launcher reads and writes, without widgets. Every value is bound.
class LauncherData {
public:
    // nextId: the instance's id sequence, for the journal row.
    LauncherData(platform::Connection& instance, std::function<int()> nextId)
        : instance_(instance), nextId_(std::move(nextId))
    {
    }

    // The defaults of the eight ranges: the smallest and largest personnel number and name of the
    // persons, and the smallest and largest code of the code tables 'S' and 'K'.
    RangeTexts defaults() const;

    // The distinct years of the general calendar (zrk_pszak, azonosito 0), ascending.
    QList<int> calendarYears() const;
    // The distinct years of the annual certificate rows (zrk_ado_gyf), ascending.
    QList<int> certificateYears() const;

    // The list's persons: szemely, nev, szem_id of zrk_kszt (alias k) within the ranges and the mode's
    // condition, in the mode's order. A person without an exit date has not left.
    static query::Select persons(const PersonFilter& filter);
    // Every person with an annual certificate row, each once (szem_id, szemely, nev).
    static query::Select certificatePersons();

    // The closing journal's row of a payment closing run by the launcher (modes B and E; the
    // versions only for B), values bound.
    struct JournalEntry {
        int year = 0;
        int month = 0;
        int mainPaymentNumber = 0;
        std::array<int, 6> ranges{}; // person, unit, pay point; from and to
        QString remark;
        bool withVersions = false;
    };
    void writeJournal(const JournalEntry& entry) const;

    // Mode s: the name and mother's name of every person of the selection with blanks collapsed.
    void collapseNames(const query::Select& selection) const;
    // "2011 szabadságok beírása": the initially available leave of 2011 from the entitlement.
    void copyLeave2011() const;

    // The student M30 file's work table.
    void clearM30Lines() const;
    QStringList m30Lines() const;

private:
    platform::Connection& instance_;
    std::function<int()> nextId_;
};

} // namespace launcher
