/*
 * Builds the queries that list, add and remove links between two registers. The pair given to the
 * constructor fixes the link table and the two kinds; each call then names the kind its id belongs
 * to, and the opposite kind follows from otherKind(). Small lookup functions turn a kind into its
 * table, text column and link column, so one query text serves both directions. Group-user queries
 * carry an instance id as well.
 */
#include "core/admin/AssignmentLinks.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

using platform::Query;

namespace {

// Expects an opened query that selects the name, the second text and the id in this order.
QList<AssignmentLinks::Item> items(Query& q)
{
    QList<AssignmentLinks::Item> rows;
    for (q.first(); !q.eof(); q.next())
        rows.append({q.field(2).asInt(), {q.field(0).asString().trimmed(), q.field(1).asString().trimmed()}});
    return rows;
}

} // namespace

AssignmentLinks::AssignmentLinks(platform::Connection& db, Pair pair) : db_(db), pair_(pair) {}

AssignmentLinks::Kind AssignmentLinks::firstKind() const
{
    return pair_ == Pair::RightGroup ? Kind::Rights : Kind::Groups;
}

AssignmentLinks::Kind AssignmentLinks::secondKind() const
{
    return pair_ == Pair::RightGroup ? Kind::Groups : Kind::Users;
}

QString AssignmentLinks::linkTable() const
{
    return pair_ == Pair::RightGroup ? QStringLiteral("zrk_ejog_csoport")
                                     : QStringLiteral("zrk_csoport_user");
}

// Users leaves the switch and is answered by the last return, so a new kind without its own case
// would be taken for users; linkColumn works the same way.
QString AssignmentLinks::table(Kind kind)
{
    switch (kind) {
    case Kind::Rights:
        return QStringLiteral("zrk_ejog");
    case Kind::Groups:
        return QStringLiteral("zrk_csoport");
    case Kind::Users:
        break;
    }
    return QStringLiteral("zrk_user");
}

QString AssignmentLinks::secondColumn(Kind kind)
{
    return kind == Kind::Users ? QStringLiteral("u_nev") : QStringLiteral("leiras");
}

QString AssignmentLinks::linkColumn(Kind kind)
{
    switch (kind) {
    case Kind::Rights:
        return QStringLiteral("ejog_id");
    case Kind::Groups:
        return QStringLiteral("csoport_id");
    case Kind::Users:
        break;
    }
    return QStringLiteral("user_id");
}

QList<AssignmentLinks::Instance> AssignmentLinks::instances() const
{
    Query q(db_, QStringLiteral("SELECT id, pld, fiznev FROM zrk_peldany ORDER BY pld"));
    q.open();
    QList<Instance> rows;
    for (q.first(); !q.eof(); q.next())
        rows.append({q.field(0).asInt(), q.field(1).asString().trimmed(), q.field(2).asString().trimmed()});
    return rows;
}

QList<AssignmentLinks::Item> AssignmentLinks::all(Kind kind) const
{
    Query q(db_, QStringLiteral("SELECT nev, ") + secondColumn(kind) + QStringLiteral(", id FROM ") +
                     table(kind) + QStringLiteral(" ORDER BY nev"));
    q.open();
    return items(q);
}

// For a right and assigned false, the text selects from zrk_csoport the rows whose id is NOT IN
// the csoport_id values that zrk_ejog_csoport holds for ejog_id = :id. The link columns must hold
// no NULL: by the rules of SQL, a single one in the subquery would make NOT IN return no rows.
QList<AssignmentLinks::Item> AssignmentLinks::linked(Kind kind, int id, std::optional<int> instance,
                                                     bool assigned) const
{
    const Kind other = otherKind(kind);
    const bool byInstance = perInstance();
    Query q(db_, QStringLiteral("SELECT o.nev, o.") + secondColumn(other) + QStringLiteral(", o.id FROM ") +
                     table(other) + QStringLiteral(" o WHERE o.id ") +
                     (assigned ? QStringLiteral("IN") : QStringLiteral("NOT IN")) +
                     QStringLiteral(" (SELECT l.") + linkColumn(other) + QStringLiteral(" FROM ") +
                     linkTable() + QStringLiteral(" l WHERE l.") + linkColumn(kind) +
                     QStringLiteral(" = :id") +
                     (byInstance ? QStringLiteral(" AND l.pld_id = :pld") : QString()) +
                     QStringLiteral(") ORDER BY o.nev"));
    q.bind(QStringLiteral("id"), id);
    // :pld is in the text only for the group-user pair, so it is bound under the same condition. A
    // missing instance becomes -1, which finds no links as long as no instance has that id.
    if (byInstance)
        q.bind(QStringLiteral("pld"), instance.value_or(-1));
    q.open();
    return items(q);
}

// The direction doesn't matter: right 3 with group 7 gives the same row as group 7 with right 3,
// because each id goes into the column of its own kind.
void AssignmentLinks::link(Kind kind, int id, int otherId, std::optional<int> instance)
{
    const bool byInstance = perInstance();
    Query q(db_, QStringLiteral("INSERT INTO ") + linkTable() + QStringLiteral(" (") + linkColumn(kind) +
                     QStringLiteral(", ") + linkColumn(otherKind(kind)) +
                     (byInstance ? QStringLiteral(", pld_id) VALUES (:id, :other, :pld)")
                                 : QStringLiteral(") VALUES (:id, :other)")));
    q.bind(QStringLiteral("id"), id).bind(QStringLiteral("other"), otherId);
    if (byInstance)
        q.bind(QStringLiteral("pld"), instance.value_or(-1));
    q.execSql();
}

void AssignmentLinks::link(Kind kind, int id, const QList<int>& others, std::optional<int> instance)
{
    // When one of the inserts throws, commit() isn't reached and the earlier inserts of this call
    // don't stay either.
    platform::TransactionGuard transaction(db_);
    for (const int otherId : others)
        link(kind, id, otherId, instance);
    transaction.commit();
}

// Removes the link row only; the two linked rows stay in their registers. For group-user links the
// instance narrows the deletion, so the same pair stays linked in other instances.
void AssignmentLinks::unlink(Kind kind, int id, int otherId, std::optional<int> instance)
{
    const bool byInstance = perInstance();
    Query q(db_, QStringLiteral("DELETE FROM ") + linkTable() + QStringLiteral(" WHERE ") + linkColumn(kind) +
                     QStringLiteral(" = :id AND ") + linkColumn(otherKind(kind)) +
                     QStringLiteral(" = :other") +
                     (byInstance ? QStringLiteral(" AND pld_id = :pld") : QString()));
    q.bind(QStringLiteral("id"), id).bind(QStringLiteral("other"), otherId);
    if (byInstance)
        q.bind(QStringLiteral("pld"), instance.value_or(-1));
    q.execSql();
}
