/*
 * Takes row locks on persons in two steps: a query that skips the rows held elsewhere, then a
 * waiting query for a person it did not return. The locks belong to the caller's transaction and
 * end with it, so nothing here releases them. For an engine without a row lock clause no query is
 * run at all.
 */
#include "core/marks/PersonLock.h"

#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/data/SafetyDialect.h"

#include <QSet>

namespace core {

using platform::Query;

QString PersonLock::busyMessage(const QString& person)
{
    return QStringLiteral("A(z) %1 dolgozó adatain most egy másik felhasználó számfejtése vagy zárása "
                          "dolgozik, ezért a dolgozó most nem számfejthető és nem zárható. A dolgozónál "
                          "nem történt változás; próbálja újra, ha a másik munka véget ért.")
        .arg(person);
}

void PersonLock::take(int personId) const
{
    const QString clause = platform::SafetyDialect::of(db_.engine()).rowLockClause();
    if (clause.isEmpty())
        return; // the write transaction itself holds the person
    // Mostly nobody else holds the person: one statement takes the lock. A row it skips is held by
    // another (or is missing), and only then is the name read first, so that a refused wait names it.
    {
        Query free(db_, QStringLiteral("SELECT szem_id FROM zrk_kszt WHERE szem_id = :p") + clause +
                            QStringLiteral(" SKIP LOCKED"));
        free.bind(QStringLiteral("p"), personId).open();
        if (!free.isEmpty())
            return;
    }
    QString person = QString::number(personId);
    {
        // Read without the lock clause, so it does not wait for the holder. It has to come before
        // the wait: after a failed statement PostgreSQL takes no further query in the transaction,
        // and the catch block could not fetch the name.
        Query name(db_, QStringLiteral("SELECT szemely, nev FROM zrk_kszt WHERE szem_id = :p"));
        name.bind(QStringLiteral("p"), personId).open();
        if (name.isEmpty())
            return;
        person = (name[QStringLiteral("szemely")].asString() + QLatin1Char(' ') +
                  name[QStringLiteral("nev")].asString().trimmed())
                     .trimmed();
    }
    try {
        // Without SKIP LOCKED this statement waits for the holder's transaction to end.
        Query lock(db_, QStringLiteral("SELECT szem_id FROM zrk_kszt WHERE szem_id = :p") + clause);
        lock.bind(QStringLiteral("p"), personId).open();
    } catch (const platform::DbError& e) {
        throw platform::DbError(busyMessage(person), e.statement());
    }
}

void PersonLock::takeAll(const QList<int>& personIds) const
{
    const QString clause = platform::SafetyDialect::of(db_.engine()).rowLockClause();
    // An empty list ends here as well, since it would leave IN with nothing between its brackets.
    if (clause.isEmpty() || personIds.isEmpty())
        return;
    Query free(db_, QStringLiteral("SELECT szem_id FROM zrk_kszt WHERE szem_id IN (%1)")
                            .arg(Query::listPlaceholders(QStringLiteral("p"), personIds.size())) +
                        clause + QStringLiteral(" SKIP LOCKED"));
    free.bindList(QStringLiteral("p"), personIds);
    QSet<int> taken;
    for (free.open(); !free.eof(); free.next())
        taken.insert(free.field(0).asInt());
    // A person not returned is either held by another or has no row; take() tells the two apart.
    for (const int person : personIds) {
        if (!taken.contains(person))
            take(person);
    }
}

} // namespace core
