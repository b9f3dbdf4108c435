#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Connection;
}

// One pension-fund membership of a person (zrk_ptag) with its fund's name.
struct FundMembership {
    int id = 0;
    QString fund;     // `penztar`, trimmed
    QString fundName; // `nev` of zrk_ptar, trimmed
    int kind = 0;     // `tip`: 0 "Nincs", 1 "Magán", 2 "Önkéntes", 3 "Kamarai"
    QString code;     // `kod`
    QDate from;       // `belep`
    QDate to;         // `kilep`
    QString percent;  // `szaz`, as stored
    QString amount;   // `osszeg`, as stored
};

// The "Tagság" page's rows: list, add, modify and delete of a person's memberships.
class FundMemberships {
public:
    FundMemberships(platform::Connection& instance, std::function<int()> nextId, QString userId);

    // Ordered by kind, then fund (then id).
    QList<FundMembership> list(int personId);
    // A new membership; nothing is stored for the kind "Nincs" (0). True when a row was stored.
    bool add(int personId, const FundMembership& m);
    // Kind, end, percentage, code and amount of the row (matched by its id, the person and the fund);
    // the start only when it differs from the stored one. The fund itself does not change.
    void modify(int personId, const FundMembership& m);
    // Deletes the one membership row; the person's other rows of the same fund and kind stay.
    void remove(int personId, int rowId);

    // The fund register's items for the combo: the trimmed code padded with blanks to 8, then the
    // trimmed name, in code order.
    QStringList fundItems();
    // The fund code of a combo item: its first 8 characters, trimmed.
    static QString fundOfItem(const QString& item);

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
    QString user_;
};
