/*
 * Switches the transfer flag in a person's flag string and stores the result with time and user,
 * reading and writing inside one transaction.
 */
#include "returns/leaver/TransfereeFlag.h"

#include "personnel/record/PersonFlags.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

QString ToggleTransferee(platform::Connection& db, int personId, const QString& userId)
{
    platform::TransactionGuard transaction(db);
    platform::Query read(db, QStringLiteral("SELECT dio FROM zrk_kszt WHERE szem_id = :p"));
    read.bind(QStringLiteral("p"), personId).open();
    // An unknown person gives an empty string; the return comes before the commit, and nothing has
    // been written by then.
    if (read.isEmpty())
        return {};
    const QString toggled = ToggledTransferFlag(read.field(0).asString(), false);
    platform::Query q(
        db, QStringLiteral("UPDATE zrk_kszt SET dio = :dio, lmd = :lmd, lmu = :lmu WHERE szem_id = :p"));
    q.bind(QStringLiteral("dio"), toggled)
        .bind(QStringLiteral("lmd"), platform::Clock::now())
        .bind(QStringLiteral("lmu"), userId)
        .bind(QStringLiteral("p"), personId)
        .execSql();
    transaction.commit();
    return toggled;
}
