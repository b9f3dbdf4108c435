#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class Connection;
}

// One full address of a person: a row of `zrk_cim`.
struct Address {
    QString postcode; // irsz
    QString city;     // varos
    QString street;   // utca
    QString kind;     // jelleg: kind of public place
    QString number;   // hazszam
    QString building; // epulet
    QString stair;    // lepcso
    QString floor;    // emelet
    QString door;     // ajto

    bool operator==(const Address&) const = default;
};

// A person's full addresses, one per kind ("AL" permanent, "ID" temporary, "LE" mailing), and the
// summary of each in the person row (postcode, city, street line).
class AddressBook {
public:
    AddressBook(platform::Connection& db, QString user);

    // "Állandó lakcím", "Ideiglenes lakcím", "Levelezési cím" for "AL", "ID", "LE".
    static QString title(const QString& kind);
    // The summary columns of the kind in the person row (postcode, city, street line).
    static QStringList summaryColumns(const QString& kind);
    // Postcode cut to 4, city to 20, and the street line: street, kind, number, building, stair,
    // floor and door joined by single blanks (empty parts keep their blank), cut to 30; each padded
    // with blanks to its width.
    static QStringList summaryOf(const Address& address);

    // The person's address of the kind; empty fields when there is none.
    Address read(int personId, const QString& kind) const;
    // Inserts or updates the person's address of the kind (fields trimmed), then writes the summary
    // into the person row. One transaction.
    void save(int personId, const QString& kind, const Address& address);

private:
    platform::Connection& db_;
    QString user_;
};
