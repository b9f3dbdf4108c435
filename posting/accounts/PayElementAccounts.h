#pragma once

#include "reference/payelements/PayElements.h"

#include <QList>
#include <QString>

namespace posting {

// The posting accounts and flags of the pay elements: the debit and credit account and the flag
// string's positions 20 (itemised), 21 (in the allocation) and 22 (posted to the ledger). The save
// goes through the pay-element master's posting save, a blank account as null.
class PayElementAccounts {
public:
    struct Element {
        int code = 0;
        QString name;
    };
    struct Posting {
        QString debit, credit; // trimmed
        QString flags;         // dio, trimmed
        bool itemised = false, distributed = false, ledger = false;
    };

    PayElementAccounts(platform::Connection& instance, PayElements::Stamp stamp);

    QList<Element> elements() const;
    Posting load(int code) const;
    void save(int code, const Posting& values) const;
    // The account's name when exactly one chart row has the number.
    std::optional<QString> accountName(const QString& number) const;

private:
    platform::Connection& instance_;
    mutable PayElements master_;
};

} // namespace posting
