#pragma once

#include "closing/transfer/TaxTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Connection;
} // namespace platform

namespace transfer {

// The tax-type account settings: accounts, names and include flags read and stored by key.
class TaxTypeAccounts {
public:
    // nextId: the instance's id sequence, for the rows of keys that are inserted.
    TaxTypeAccounts(platform::Connection& instance, std::function<int()> nextId)
        : instance_(instance), nextId_(std::move(nextId))
    {
    }

    QString account(const TaxTypeRow& row) const;
    QString name(const TaxTypeRow& row) const;
    // True when the tax type is left out of the collection of tax payments (its flag is 'E').
    bool leftOut(const TaxTypeRow& row) const;
    // Toggles the include flag at once: no row or 'O' gives 'E', anything else 'O'. Returns the new value.
    QString toggleInclude(const TaxTypeRow& row) const;

    // The rows whose non-empty account is not a valid bank account number (16 or 24 digits whose check
    // digits pass), in row order.
    static QList<int> invalidAccounts(const QStringList& accounts);

    // Stores every row's account (name) in row order, by the row's writer: an update of an existing row
    // or, where the row says so, an insert of a missing one. Values are trimmed; a blank stores null.
    void saveAccounts(const QStringList& accounts) const;
    void saveNames(const QStringList& names) const;

private:
    platform::Connection& instance_;
    std::function<int()> nextId_;
    void store(const QString& key, const QString& value, bool inserts, int length) const;
};

} // namespace transfer
