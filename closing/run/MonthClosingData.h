#pragma once

#include "core/query/Select.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace platform {
class Connection;
}

namespace closing {

// One payout of the closing journal as the month closing shows it.
struct JournalRow {
    QDateTime datum;
    int fokifsz = 0;
    int personFrom = 0, personTo = 0, unitFrom = 0, unitTo = 0, pointFrom = 0, pointTo = 0;
    QString megjegyzes;
};

// An open pay item of a person: element, its name, amount (as the database gives it).
struct OpenItem {
    int jogcim = 0;
    QString nev;
    QString osszeg;
};

// What the month closing window reads and deletes, without widgets.
class MonthClosingData {
public:
    explicit MonthClosingData(platform::Connection& instance) : db_(instance) {}

    // The persons with at least one pay item of any period (blocked: with at least one open item), by
    // name: szem_id, szemely, nev.
    query::Select persons(bool blocked) const;
    QList<OpenItem> openItems(int personId) const;
    // The payouts closed in the month: every journal row of the year with a closing number above the
    // previous month's limit (hohatar of the general calendar row); January: every one above 0. A
    // previous month without a limit lists none. Ordered by the closing number.
    QList<JournalRow> journal(int year, int month) const;
    QString monthName(int year, int month) const;
    // Deletes every open pay item (all persons, periods and run kinds) and puts the calculated flags of
    // the persons who had them back to 'N', in one transaction. Returns the number of items deleted.
    int deleteOpenItems() const;

private:
    platform::Connection& db_;
};

} // namespace closing
