/*
 * Reads and writes settings rows through one shared key condition, so a lookup, an existence check
 * and an update agree on the row. Storing first checks for the row, then either inserts it with a
 * fresh id or updates it. Database errors from reads and updates reach the caller, while those of
 * the insert and of the work list's clean-up are dropped.
 */
#include "core/settings/InstanceSettings.h"

#include "core/text/TextRoutines.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

namespace {

const QString keyName = QStringLiteral("nev");

} // namespace

QString InstanceSettings::keyCondition()
{
    return QStringLiteral("UPPER(nev) = UPPER(:nev)");
}

QString InstanceSettings::read(const QString& key) const
{
    platform::Query query(instance_);
    return read(query, key);
}

QString InstanceSettings::read(platform::Query& query, const QString& key)
{
    query.setSql(QStringLiteral("SELECT kod FROM zrk_puy WHERE ") + keyCondition());
    query.bind(keyName, key);
    query.open();
    // The value is copied out before the close, which leaves a reused query ready for its next
    // read.
    const QString value = query.isEmpty() ? QString() : query.field(0).asString().trimmed();
    query.close();
    return value;
}

bool InstanceSettings::exists(const QString& key) const
{
    platform::Query query(instance_, QStringLiteral("SELECT nev FROM zrk_puy WHERE ") + keyCondition());
    query.bind(keyName, key);
    query.open();
    return !query.isEmpty();
}

void InstanceSettings::update(const QString& key, const QVariant& value) const
{
    platform::Query query(instance_, QStringLiteral("UPDATE zrk_puy SET kod = :kod WHERE ") + keyCondition());
    query.bind(QStringLiteral("kod"), value).bind(keyName, key);
    query.execSql();
}

void InstanceSettings::store(const QString& key, const QString& typeLetter, const QString& value, int length,
                             const std::function<int()>& nextId) const
{
    // Both comparisons are case-sensitive, unlike the row lookup; any other value under this key
    // is stored like an ordinary setting.
    if (key == QLatin1String("PWZRK_WLIST_TOROLNI") && value == QLatin1String("I")) {
        try {
            platform::Query(instance_, QStringLiteral("DELETE FROM zrk_wlist")).execSql();
        } catch (const platform::DbError&) {
            // Emptying the work list is a clean-up; a failure leaves the old rows.
        }
        return;
    }
    const QString trimmed = value.trimmed();
    // The value is bound rather than written into the SQL text, so a doubled apostrophe is not
    // needed: "d''A" is stored as "d'A".
    const QVariant stored = trimmed.isEmpty()
                                ? QVariant()
                                : QVariant(ReplaceAll(trimmed, QStringLiteral("''"), QStringLiteral("'")));

    if (!exists(key)) {
        try {
            // Its own (sub)transaction: a failed insert must not spoil a transaction the caller has open.
            platform::TransactionGuard guard(instance_);
            platform::Query insert(instance_,
                                   QStringLiteral("INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) "
                                                  "VALUES (:id, :nev, :tipus, :kod, :hossz)"));
            // An id is drawn only for a new row, never for an update; a DbError from nextId is
            // dropped like one from the insert.
            insert.bind(QStringLiteral("id"), nextId())
                .bind(keyName, key)
                .bind(QStringLiteral("tipus"), typeLetter)
                .bind(QStringLiteral("kod"), stored)
                .bind(QStringLiteral("hossz"), length);
            insert.execSql();
            // Reached only after the insert succeeded; an error before it leaves the guard
            // uncommitted.
            guard.commit();
        } catch (const platform::DbError&) {
            // The insert's error is not the caller's concern.
        }
        return;
    }
    update(key, stored);
}
