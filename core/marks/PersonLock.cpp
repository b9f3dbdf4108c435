#include "core/marks/PersonLock.h"

#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/data/SafetyDialect.h"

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
    // The name is read before the lock, so that a refused wait can still name the person.
    QString person = QString::number(personId);
    {
        Query name(db_, QStringLiteral("SELECT szemely, nev FROM zrk_kszt WHERE szem_id = :p"));
        name.bind(QStringLiteral("p"), personId).open();
        if (name.isEmpty())
            return;
        person = (name[QStringLiteral("szemely")].asString() + QLatin1Char(' ') +
                  name[QStringLiteral("nev")].asString().trimmed())
                     .trimmed();
    }
    const QString clause = platform::SafetyDialect::of(db_.engine()).rowLockClause();
    if (clause.isEmpty())
        return;
    try {
        Query lock(db_, QStringLiteral("SELECT szem_id FROM zrk_kszt WHERE szem_id = :p") + clause);
        lock.bind(QStringLiteral("p"), personId).open();
    } catch (const platform::DbError& e) {
        throw platform::DbError(busyMessage(person), e.statement());
    }
}

} // namespace core
