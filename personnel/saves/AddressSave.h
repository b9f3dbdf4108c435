#pragma once

#include "personnel/saves/PersonContacts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Connection;
}

// What the address page "Cím adatok" shows: the address summaries, the name and its parts, the
// telephone number, the e-mail address and the hidden qualification slots.
struct AddressPage {
    // Postcode, city and street line of the permanent, temporary and mailing address, in this order.
    QStringList summary = QStringList(9);
    QString headerName; // the name the header shows
    QString name;
    QString familyName;
    QString givenName1;
    QString givenName2;
    QString phone;
    QString email;
    QList<Qualification> slots;
};

// The save of the address page: the address summaries, the name and its parts, the contacts and the
// qualification slots of the person row, in one transaction.
class AddressSave {
public:
    // The summary columns of zrk_kszt in AddressPage::summary's order.
    static const QStringList summaryColumns;

    AddressSave(platform::Connection& db, std::function<int()> nextId, QString user);

    // "Figyelem név változás: >>old<<   -->   >>new<<" when the trimmed name differs from the
    // header's; empty otherwise.
    static QString nameChangeMessage(const AddressPage& page);

    // The full name is written only when it differs from the header's and is longer than three
    // characters; every name part is written as shown (an emptied part is cleared).
    void save(int personId, const AddressPage& page);

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
    QString user_;
};
