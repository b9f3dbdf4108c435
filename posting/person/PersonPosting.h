#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class Connection;
} // namespace platform

namespace posting {

// The SBO service of one month's posting items person by person: the persons posted and not yet
// posted, a person's items by their ledger state, the correction of an item's accounts, the return of a
// rejected item for posting, and the build of a person's items (ZRK_konyvel_szemely). Every value is
// bound.
class PersonPosting {
public:
    // The key of the setting that puts the person's cost centre into the third dimension of the
    // class-5 items of a person's build ('I'); a database whose "SBO_MELYCEG" was "RUSTEKA" has it on.
    static const QString costCentreRuleKey;

    enum class Page { Unposted, Rejected, Posted, AllRejected };

    struct Person {
        int id = 0;
        int number = 0; // szemely
        QString name;
        QString costCentre2; // kolts2
    };
    struct Item {
        int id = 0;
        QString text, debit, credit, debit3, credit3, amount, code, codeName;
    };
    struct PayItem {
        QString element, name, amount;
    };
    struct Month {
        int month = 0;
        QString name;
    };

    explicit PersonPosting(platform::Connection& instance) : instance_(instance) {}

    QList<int> years() const;
    QList<Month> months() const;
    // Persons with items of the period, by name.
    QList<Person> postedPersons(int year, int month) const;
    // Persons without items of the period who have pay items in it, by name.
    QList<Person> unpostedPersons(int year, int month) const;
    QString postedPersonsSql() const;
    QString payItemsSql() const;
    // The items of a page: the person's by state, or every person's rejected items (AllRejected).
    QList<Item> items(int person, int year, int month, Page page) const;
    // The person's non-zero pay items of the period with the month row's three contributions.
    QList<PayItem> payItems(int person, int year, int month) const;

    // Stores the four account fields of the item as typed.
    void saveAccounts(int item, const QString& debit, const QString& credit, const QString& debit3,
                      const QString& credit3) const;
    // Clears the item's ledger state so that the ledger takes it again.
    void sendBack(int item) const;
    // Builds the person's items of the period dated the month's last day and, where the setting is on,
    // puts the person's cost centre into the third dimension of the class-5 items, in one transaction.
    void post(int person, int year, int month, const QDateTime& now) const;
    bool costCentreRule() const;

private:
    platform::Connection& instance_;
};

} // namespace posting
