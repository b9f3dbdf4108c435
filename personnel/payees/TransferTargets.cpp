/*
 * Keeps the transfer targets of a person in `zrk_utalas` and guards two rules inside the SQL
 * itself: a number occurs once within a person, and a target still in use is not deleted. Each
 * write is one conditional statement, and the count of affected rows tells whether the condition
 * held. When a write touched nothing or the database refused it, a follow-up query finds the
 * reason and gives the `Outcome`. Database errors that a taken number does not explain go on to
 * the caller.
 */
#include "personnel/payees/TransferTargets.h"

#include "personnel/saves/AddressBook.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

#include <QDateTime>

using platform::Query;

namespace {

// An absent bank becomes a null that still carries the integer type, so the column receives NULL
// and not 0.
QVariant bankValue(const std::optional<int>& bank)
{
    return bank ? QVariant(*bank) : QVariant(QMetaType(QMetaType::Int));
}

// Binds the parameters shared by `add` and `modify`, whose statements use the same names. The id,
// the stamps and the parameters of the duplicate test are bound by each method.
void bindFields(Query& q, const TransferTarget& t)
{
    q.bind(QStringLiteral("szem_id"), t.personId)
        .bind(QStringLiteral("kod"), t.code)
        .bind(QStringLiteral("nev"), t.name.trimmed())
        .bind(QStringLiteral("acimi"), t.postcode.trimmed())
        .bind(QStringLiteral("acimv"), t.city.trimmed())
        .bind(QStringLiteral("acimu"), t.street.trimmed())
        .bind(QStringLiteral("bszam"), t.account.trimmed())
        .bind(QStringLiteral("szoveg"), t.purpose.trimmed())
        .bind(QStringLiteral("szoveg2"), t.purpose2.trimmed())
        .bind(QStringLiteral("bank"), bankValue(t.bank));
}

} // namespace

// A field holding only spaces counts as empty, and the number 0 counts as not given.
bool TransferTarget::isComplete() const
{
    for (const QString* s : {&name, &account, &postcode, &city, &street, &purpose}) {
        if (s->trimmed().isEmpty())
            return false;
    }
    return code != 0;
}

TransferTargets::TransferTargets(platform::Connection& db, std::function<int()> nextId, QString user)
    : db_(db), nextId_(std::move(nextId)), user_(std::move(user))
{
}

QList<TransferTarget> TransferTargets::list(int personId) const
{
    Query q(db_, QStringLiteral("SELECT id, szem_id, kod, nev, acimi, acimv, acimu, bszam, szoveg, szoveg2, "
                                "bank FROM zrk_utalas WHERE szem_id = :p ORDER BY kod"));
    q.bind(QStringLiteral("p"), personId).open();
    QList<TransferTarget> rows;
    for (; !q.eof(); q.next()) {
        TransferTarget t;
        t.id = q.field(0).asInt();
        t.personId = q.field(1).asInt();
        t.code = q.field(2).asInt();
        t.name = q.field(3).asString().trimmed();
        t.postcode = q.field(4).asString().trimmed();
        t.city = q.field(5).asString().trimmed();
        t.street = q.field(6).asString().trimmed();
        t.account = q.field(7).asString().trimmed();
        t.purpose = q.field(8).asString().trimmed();
        t.purpose2 = q.field(9).asString().trimmed();
        // Null has to stay apart from 0 here, since `bankValue` writes the two differently.
        if (!q.field(10).isNull())
            t.bank = q.field(10).asInt();
        rows << t;
    }
    return rows;
}

bool TransferTargets::hasTargets(int personId) const
{
    Query q(db_, QStringLiteral("SELECT 1 FROM zrk_utalas WHERE szem_id = :p LIMIT 1"));
    q.bind(QStringLiteral("p"), personId).open();
    return !q.isEmpty();
}

// Tells whether another target of the person has the number. `exceptId` leaves one row out of the
// search, so a target does not count as its own duplicate.
bool TransferTargets::codeTaken(int personId, int code, int exceptId) const
{
    Query q(db_, QStringLiteral("SELECT 1 FROM zrk_utalas WHERE szem_id = :p AND kod = :k AND id <> :id"));
    q.bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("k"), code)
        .bind(QStringLiteral("id"), exceptId);
    q.open();
    return !q.isEmpty();
}

// Inserts through a SELECT that yields no row when the person already has the number. Zero
// affected rows therefore means DuplicateCode, without an error from the database.
TransferTargets::Outcome TransferTargets::add(const TransferTarget& target)
{
    // Drawn before the write because the error handler below needs the id too.
    const int id = nextId_();
    Query q(db_,
            QStringLiteral("INSERT INTO zrk_utalas (id, szem_id, kod, nev, acimi, acimv, acimu, bszam, "
                           "szoveg, szoveg2, bank, crd, cru) SELECT :id, :szem_id, :kod, :nev, :acimi, "
                           ":acimv, :acimu, :bszam, :szoveg, :szoveg2, :bank, :crd, :cru WHERE NOT EXISTS "
                           "(SELECT 1 FROM zrk_utalas WHERE szem_id = :szem_id2 AND kod = :kod2)"));
    bindFields(q, target);
    // The person and the number occur twice in the statement, once as values and once in the
    // duplicate test, and the second use has parameter names of its own. Both pairs must receive
    // the same values.
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("szem_id2"), target.personId)
        .bind(QStringLiteral("kod2"), target.code)
        .bind(QStringLiteral("crd"), QDateTime(platform::Clock::today(), QTime(0, 0)))
        .bind(QStringLiteral("cru"), user_);
    try {
        // The guard's scope ends before the handler runs, so the query in `codeTaken` is made
        // after the failed unit has been left.
        platform::TransactionGuard unit(db_);
        const int rows = q.execSql();
        unit.commit();
        return rows > 0 ? Outcome::Stored : Outcome::DuplicateCode;
    } catch (const platform::DbError&) {
        // Another workstation stored the number between the check and the insert: the unique key refused.
        if (codeTaken(target.personId, target.code, id))
            return Outcome::DuplicateCode;
        // The number is free, so the failure had another cause and must not be reported as a
        // duplicate.
        throw;
    }
}

// Updates only when id and person both match and no other target of the person has the new number.
// For example, changing target 2 to number 3 while a target 3 exists affects no row and returns
// DuplicateCode, while keeping number 2 passes because the row's own id is excluded.
TransferTargets::Outcome TransferTargets::modify(const TransferTarget& target)
{
    Query q(db_,
            QStringLiteral("UPDATE zrk_utalas SET kod = :kod, nev = :nev, acimi = :acimi, acimv = :acimv, "
                           "acimu = :acimu, bszam = :bszam, szoveg = :szoveg, szoveg2 = :szoveg2, "
                           "bank = :bank, lmd = :lmd, lmu = :lmu WHERE id = :id AND szem_id = :szem_id "
                           "AND NOT EXISTS (SELECT 1 FROM zrk_utalas o WHERE o.szem_id = :szem_id2 AND "
                           "o.kod = :kod2 AND o.id <> :id2)"));
    bindFields(q, target);
    q.bind(QStringLiteral("id"), target.id)
        .bind(QStringLiteral("id2"), target.id)
        .bind(QStringLiteral("szem_id2"), target.personId)
        .bind(QStringLiteral("kod2"), target.code)
        .bind(QStringLiteral("lmd"), platform::Clock::now())
        .bind(QStringLiteral("lmu"), user_);
    try {
        platform::TransactionGuard unit(db_);
        const int rows = q.execSql();
        unit.commit();
        if (rows > 0)
            return Outcome::Stored;
    } catch (const platform::DbError&) {
        if (codeTaken(target.personId, target.code, target.id))
            return Outcome::DuplicateCode;
        throw;
    }
    // No row was updated, for one of two reasons. The number is tested first, so Missing is
    // returned only when no other target of the person has it.
    return codeTaken(target.personId, target.code, target.id) ? Outcome::DuplicateCode : Outcome::Missing;
}

TransferTargets::Outcome TransferTargets::remove(int id)
{
    // The two references work differently: a court order holds the target's id, while a `zrk_jogc`
    // row holds the person and the target's number. Testing both within the DELETE leaves no gap
    // between check and deletion.
    Query q(db_, QStringLiteral(
                     "DELETE FROM zrk_utalas WHERE id = :id AND NOT EXISTS (SELECT 1 FROM zrk_bvmtk b WHERE "
                     "b.utalas_id = :id2) AND NOT EXISTS (SELECT 1 FROM zrk_jogc j WHERE j.szem_id = "
                     "zrk_utalas.szem_id AND j.partner = zrk_utalas.kod)"));
    q.bind(QStringLiteral("id"), id).bind(QStringLiteral("id2"), id);
    if (q.execSql() > 0)
        return Outcome::Stored;
    // Nothing was deleted. If the row is still there, a reference held it back; otherwise there
    // was no such target.
    Query exists(db_, QStringLiteral("SELECT 1 FROM zrk_utalas WHERE id = :id"));
    exists.bind(QStringLiteral("id"), id).open();
    return exists.isEmpty() ? Outcome::Missing : Outcome::Referenced;
}

// The columns to read come from `AddressBook` for the given kind, and the result keeps their
// order. It has as many entries as there are columns even when the person has no row, in which
// case they are all empty, so callers can index it without checking for a missing person.
QStringList TransferTargets::ownAddress(int personId, const QString& kind) const
{
    const QStringList columns = AddressBook::summaryColumns(kind);
    Query q(db_, QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                     QStringLiteral(" FROM zrk_kszt WHERE szem_id = :p"));
    q.bind(QStringLiteral("p"), personId).open();
    QStringList address;
    for (int i = 0; i < columns.size(); ++i)
        address << (q.isEmpty() ? QString() : q.field(i).asString().trimmed());
    return address;
}
