#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace platform {
class Connection;
} // namespace platform

namespace posting {

// The chart of ledger accounts `zrk_pszlatuk`: its accounts in either order, the insert that refuses a
// number already there, the rename and the delete, the bulk extension from the accounting program's
// file and the accounts of a number range. Numbers compare without their trailing blanks. Every value is
// bound.
class ChartOfAccounts {
public:
    struct Account {
        int id = 0;
        QString number; // szlaszam as stored
        QString name;   // szoveg
    };
    struct Extension {
        int added = 0;
        int doubled = 0; // lines of a number the chart already holds
    };

    ChartOfAccounts(platform::Connection& instance, std::function<int()> nextId)
        : instance_(instance), nextId_(std::move(nextId))
    {
    }

    // Every account, by number or by name.
    QList<Account> accounts(bool byName = false) const;
    // The account of that number (trailing blanks not counted), the first when there are several.
    std::optional<Account> find(const QString& number) const;
    // The name when exactly one account has the number.
    std::optional<QString> uniqueName(const QString& number) const;

    // Inserts the account as typed; DbError with the clerk's message naming the existing account when the
    // number is taken.
    void insert(const QString& number, const QString& name) const;
    void rename(int id, const QString& name) const;
    void remove(int id) const;

    // Adds the lines of the file (Windows-1250, one account per line: the period's start date as
    // yyyymmdd, the number in nine places, the name in up to a hundred) whose date is `periodStart`;
    // a number the chart holds, or one that an earlier line added, is skipped and counted as doubled.
    Extension extend(const QByteArray& file, const QDate& periodStart) const;

    // The accounts of id above 0 between the two numbers inclusive (text comparison), by number or name.
    QList<Account> range(const QString& low, const QString& high, bool byName) const;
    // The lowest and the highest number of the chart.
    std::optional<std::pair<QString, QString>> bounds() const;

private:
    platform::Connection& instance_;
    std::function<int()> nextId_;
};

} // namespace posting
