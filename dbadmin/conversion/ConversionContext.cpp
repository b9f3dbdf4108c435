#include "dbadmin/conversion/ConversionContext.h"

#include "dbadmin/conversion/FixedFields.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

namespace conversion {

bool runRefusable(platform::Connection& db, const std::function<void()>& step)
{
    try {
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
    const int number = field.trimmed().toInt(&ok);
    if (!ok)
        throw ConversionError(QStringLiteral("A törzsszám mezőben nem egész szám áll: „%1”.").arg(field));
    platform::Query q(
        db_, QStringLiteral("SELECT szem_id FROM zrk_kszt WHERE szemely = :szemely ORDER BY szem_id"));
    q.bind(QStringLiteral("szemely"), number);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return q.field(0).asInt();
}

} // namespace conversion
