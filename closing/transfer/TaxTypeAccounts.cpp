/*
 * Reads and stores the account, name and include flag of each tax type through the instance
 * settings, using the keys held in the tax-type rows. The flag is written at once when toggled,
 * while accounts and names are saved as whole lists matched to the tax types by position. Whether
 * a missing setting may be added is decided by the tax type's own insert flags.
 */
#include "closing/transfer/TaxTypeAccounts.h"

#include "core/settings/InstanceSettings.h"
#include "core/text/BankAccount.h"

namespace transfer {

QString TaxTypeAccounts::account(const TaxTypeRow& row) const
{
    return InstanceSettings(instance_).read(row.accountKey);
}

QString TaxTypeAccounts::name(const TaxTypeRow& row) const
{
    return InstanceSettings(instance_).read(row.nameKey);
}

bool TaxTypeAccounts::leftOut(const TaxTypeRow& row) const
{
    // Only an exact "E" leaves the tax type out; any other value keeps it in.
    return InstanceSettings(instance_).read(row.includeKey) == QLatin1String("E");
}

QString TaxTypeAccounts::toggleInclude(const TaxTypeRow& row) const
{
    const InstanceSettings settings(instance_);
    const bool exists = settings.exists(row.includeKey);
    // A missing row counts as "O", so the first toggle stores "E", the next "O", then "E" again.
    const QString value = !exists || settings.read(row.includeKey) == QLatin1String("O")
                              ? QStringLiteral("E")
                              : QStringLiteral("O");
    settings.store(row.includeKey, QStringLiteral("C"), value, 1, nextId_);
    return value;
}

QList<int> TaxTypeAccounts::invalidAccounts(const QStringList& accounts)
{
    // Holds positions in the given list, not account numbers: for a blank, a valid and an invalid
    // account the result is 2 alone.
    QList<int> invalid;
    for (int i = 0; i < accounts.size(); ++i) {
        const QString account = accounts.at(i).trimmed();
        if (!account.isEmpty() && !bankaccount::isValid(account))
            invalid << i;
    }
    return invalid;
}

void TaxTypeAccounts::store(const QString& key, const QString& value, bool inserts, int length) const
{
    const InstanceSettings settings(instance_);
    const QString trimmed = value.trimmed();
    // Only the inserting branch needs a length and an id source, since it may create the row; the
    // other binds null for a blank value.
    if (inserts)
        settings.store(key, QStringLiteral("C"), trimmed, length, nextId_);
    else
        settings.update(key, trimmed.isEmpty() ? QVariant() : QVariant(trimmed));
}

void TaxTypeAccounts::saveAccounts(const QStringList& accounts) const
{
    const QList<TaxTypeRow>& rows = TaxTypeRows();
    // Entry i belongs to tax type i, and the shorter list ends the loop, so tax types without an
    // entry keep their stored account.
    for (int i = 0; i < rows.size() && i < accounts.size(); ++i)
        store(rows.at(i).accountKey, accounts.at(i), rows.at(i).accountInserts, 32);
}

void TaxTypeAccounts::saveNames(const QStringList& names) const
{
    const QList<TaxTypeRow>& rows = TaxTypeRows();
    for (int i = 0; i < rows.size() && i < names.size(); ++i)
        store(rows.at(i).nameKey, names.at(i), rows.at(i).nameInserts, 80);
}

} // namespace transfer
