#pragma once

#include "closing/transfer/TaxTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDataModule1;

namespace transfer {

// The tax-type account settings: accounts, names and include flags read and stored by key.
class TaxTypeAccounts {
public:
    explicit TaxTypeAccounts(TDataModule1& dm) : dm_(dm) {}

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
    TDataModule1& dm_;
    void store(const QString& key, const QString& value, bool inserts, int length) const;
};

} // namespace transfer
