/*
 * Keeps one row per closing kind in zrk_zaras_fut, relying on the conflict on fajta. acquire()
 * first tries to insert the row; where one exists, it reads that row's session and either refuses
 * or overwrites the row with its own data. The session text kept in the object is what release()
 * later matches on, so the same object has to take and give back the hold. The destructor calls
 * release(), so leaving the scope ends the hold.
 */
#include "closing/run/ClosingLock.h"

#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/data/SafetyDialect.h"
#include "platform/data/SessionMark.h"

namespace closing {

using platform::Query;

ClosingLock::ClosingLock(platform::Connection& db, QChar kind, QString holder)
    : db_(db), kind_(kind), holder_(std::move(holder))
{
}

ClosingLock::~ClosingLock()
{
    release();
}

QString ClosingLock::kindText(QChar kind)
{
    switch (kind.unicode()) {
    case u'A':
        return QStringLiteral("A hóvégi kifizetés zárását");
    case u'B':
        return QStringLiteral("Az eseti kifizetés zárását");
    case u'H':
        return QStringLiteral("A hónap zárását");
    default:
        return QStringLiteral("A zárást");
    }
}

void ClosingLock::acquire()
{
    if (held_)
        return;
    const platform::SessionMark sessions(db_);
    session_ = sessions.current();
    const QDateTime now = platform::Clock::now();
    platform::TransactionGuard transaction(db_);
    Query take(db_, QStringLiteral("INSERT INTO zrk_zaras_fut (fajta, felhasznalo, kezdete, munkamenet) "
                                   "VALUES (:k, :u, :t, :s) ON CONFLICT (fajta) DO NOTHING"));
    take.bind(QStringLiteral("k"), QString(kind_))
        .bind(QStringLiteral("u"), holder_.left(30))
        .bind(QStringLiteral("t"), now)
        .bind(QStringLiteral("s"), session_.left(80));
    // No inserted row means that the kind already has one, held by a live session or left behind
    // by a dead one.
    if (take.execSql() == 0) {
        // The engine's row lock clause is added so that two closings that find the same dead
        // session do not both take the row over.
        Query holder(db_, QStringLiteral("SELECT felhasznalo, kezdete, munkamenet FROM zrk_zaras_fut "
                                         "WHERE fajta = :k") +
                              platform::SafetyDialect::of(db_.engine()).rowLockClause());
        holder.bind(QStringLiteral("k"), QString(kind_)).open();
        const QString who = holder[QStringLiteral("felhasznalo")].asString().trimmed();
        const QDateTime since = holder[QStringLiteral("kezdete")].asDateTime();
        // The refusal leaves before held_ is set, so the destructor of a refused lock does not
        // delete the holder's row.
        if (sessions.alive(holder[QStringLiteral("munkamenet")].asString()))
            throw platform::DbError(
                QStringLiteral("%1 már futtatja %2 (%3 óta). Egyszerre csak egy ilyen zárás futhat; "
                               "próbálja újra, ha az véget ért. Nem történt változás.")
                    .arg(kindText(kind_), who.isEmpty() ? QStringLiteral("egy másik felhasználó") : who,
                         since.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"))));
        // The holder's session is gone: its closing was cut off, and this one takes over.
        Query over(db_, QStringLiteral("UPDATE zrk_zaras_fut SET felhasznalo = :u, kezdete = :t, "
                                       "munkamenet = :s WHERE fajta = :k"));
        over.bind(QStringLiteral("u"), holder_.left(30))
            .bind(QStringLiteral("t"), now)
            .bind(QStringLiteral("s"), session_.left(80))
            .bind(QStringLiteral("k"), QString(kind_))
            .execSql();
    }
    transaction.commit();
    held_ = true;
}

void ClosingLock::release() noexcept
{
    if (!held_)
        return;
    // Cleared before the delete, so a failed delete is not tried again by the destructor.
    held_ = false;
    try {
        platform::TransactionGuard transaction(db_);
        // The session is part of the condition so that a row since taken over by another session
        // stays. It is cut to 80 characters as in acquire(), or a longer text would not match.
        Query give(db_, QStringLiteral("DELETE FROM zrk_zaras_fut WHERE fajta = :k AND munkamenet = :s"));
        give.bind(QStringLiteral("k"), QString(kind_)).bind(QStringLiteral("s"), session_.left(80)).execSql();
        transaction.commit();
    } catch (...) {
        // A row left behind holds no longer than its session lives.
    }
}

} // namespace closing
