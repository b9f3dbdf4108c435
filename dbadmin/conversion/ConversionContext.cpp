/*
 * Gives the imports two shared helpers, a step that may fail without ending the run and the
 * look-up of a person by number. Both work on the run's connection and so inside its open
 * transaction.
 */
#include "dbadmin/conversion/ConversionContext.h"

#include "dbadmin/conversion/FixedFields.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

namespace conversion {

bool runRefusable(platform::Connection& db, const std::function<void()>& step)
{
    try {
        // Declared inside the try, so a throwing step leaves the guard uncommitted and is undone
        // before the handler returns false; other exception types pass on to the caller.
        platform::TransactionGuard savepoint(db);
        step();
        savepoint.commit();
        return true;
    } catch (const ConversionError&) {
        return false;
    } catch (const platform::DbError&) {
        return false;
    }
}

std::optional<int> PersonLookup::find(const QString& field) const
{
    bool ok = false;
    const qlonglong number = field.trimmed().toLongLong(&ok);
    if (!ok)
        throw ConversionError(QStringLiteral("A törzsszám mezőben nem egész szám áll: „%1”.").arg(field));
    if (!loaded_) {
        platform::Query all(db_,
                            QStringLiteral("SELECT szemely, szem_id FROM zrk_kszt WHERE szemely IS NOT NULL "
                                           "ORDER BY szem_id"));
        all.open();
        for (; !all.eof(); all.next()) {
            const qlonglong known = all.field(0).asInt64();
            // Insert would replace an earlier entry; with the rows ordered by `szem_id`, this
            // check keeps the lowest id of a number held twice.
            if (!known_.contains(known))
                known_.insert(known, all.field(1).asInt());
        }
        loaded_ = true;
    }
    if (const auto it = known_.constFind(number); it != known_.constEnd())
        return *it;
    // A miss is not remembered, so each further look-up of that number queries again.
    platform::Query q(
        db_, QStringLiteral("SELECT szem_id FROM zrk_kszt WHERE szemely = :szemely ORDER BY szem_id"));
    q.bind(QStringLiteral("szemely"), number);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    known_.insert(number, q.field(0).asInt());
    return q.field(0).asInt();
}

} // namespace conversion
