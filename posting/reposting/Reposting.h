#pragma once

#include "posting/items/PostingPeriod.h"

#include <QDate>
#include <QList>
#include <QString>

namespace platform {
class Connection;
} // namespace platform

namespace posting {

// The re-posting of a closed month: its items deleted and built again by ZRK_konyvel, in one
// transaction, so that a failing build leaves the old items in place.
class Reposting {
public:
    struct Period {
        QString text; // 2024.03
        QDate date;   // the month's last day
        QDate closed; // the day of the closing; invalid for months closed before it was kept
    };
    struct Item {
        QString text;
        QString debit;
        QString credit;
        QString amount;
    };

    explicit Reposting(platform::Connection& instance) : instance_(instance) {}

    // The closed months of the calendar, newest first.
    QList<Period> periods() const;
    // The posting items of the period date, in id order.
    QList<Item> items(const QDate& date) const;
    // The wage-cost allocation templates of the period.
    int templateCount(const QDate& date) const;
    // Deletes the period's items and has them built again; all or nothing.
    void run(const QDate& date) const;

private:
    platform::Connection& instance_;
};

} // namespace posting
