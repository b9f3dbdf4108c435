/*
 * Reads and changes the links between instances and users from either side. The kind passed in is
 * the parent's; the linked and unlinked lists show rows of the other kind. Two helpers supply the
 * row query and the link column for a kind, so one statement pattern serves both directions. The
 * open methods leave the result in the caller's query object, and the writes turn the parent and
 * other ids into the fixed column order.
 */
#include "core/admin/InstanceUserLinks.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

using platform::Query;

namespace {

using Kind = InstanceUserLinks::Kind;

// The aliases give both tables the same field names: a user's u_nev appears as fiznev, just as an
// instance's own column does.
QString rows(Kind kind)
{
    return kind == Kind::Instance ? QStringLiteral("SELECT pld AS nev, fiznev, tilt, id FROM zrk_peldany")
                                  : QStringLiteral("SELECT nev, u_nev AS fiznev, tilt, id FROM zrk_user");
}

// The link column of the kind's rows and of the parent's.
QString ownColumn(Kind kind)
{
    return kind == Kind::Instance ? QStringLiteral("pld_id") : QStringLiteral("user_id");
}

} // namespace

void InstanceUserLinks::openAll(Query& query, Kind kind) const
{
    query.setSql(rows(kind));
    query.open();
}

void InstanceUserLinks::openLinked(Query& query, Kind kind, int id) const
{
    const Kind listed = other(kind);
    // For an instance with id 3 this lists zrk_user rows whose id is among the user_id values
    // where pld_id is 3; for a user the two columns change places.
    query.setSql(rows(listed) + QStringLiteral(" WHERE id IN (SELECT %1 FROM zrk_pld_user WHERE %2 = :id)")
                                    .arg(ownColumn(listed), ownColumn(kind)));
    query.bind(QStringLiteral("id"), id);
    query.open();
}

void InstanceUserLinks::openUnlinked(Query& query, Kind kind, int id, const QString& marked) const
{
    const Kind listed = other(kind);
    // The semicolons on both sides make the match exact: with ";12;" marked, id 12 gets the star,
    // but id 2 does not, as ";2;" is not in the text. The percent signs of LIKE are not followed
    // by a digit, so arg leaves them alone.
    query.setSql(QStringLiteral("SELECT r.*, CASE WHEN CAST(:marked AS VARCHAR(4000)) LIKE "
                                "'%;' || CAST(r.id AS VARCHAR(20)) || ';%' THEN '*' ELSE '' END AS jelol "
                                "FROM (%1) r WHERE r.id NOT IN (SELECT %2 FROM zrk_pld_user WHERE %3 = :id)")
                     .arg(rows(listed), ownColumn(listed), ownColumn(kind)));
    query.bind(QStringLiteral("marked"), marked);
    query.bind(QStringLiteral("id"), id);
    query.open();
}

void InstanceUserLinks::link(Kind kind, int id, const QList<int>& others) const
{
    // The guard spans the whole loop, so a failing insert leaves none of the earlier links behind.
    // An empty list commits without writing.
    platform::TransactionGuard transaction(common_);
    Query insert(common_, QStringLiteral("INSERT INTO zrk_pld_user (pld_id, user_id) VALUES (:pld, :user)"));
    for (const int otherId : others) {
        // The parent's id goes to the column of its own kind, and the other id takes the remaining
        // one.
        insert.bind(QStringLiteral("pld"), kind == Kind::Instance ? id : otherId);
        insert.bind(QStringLiteral("user"), kind == Kind::Instance ? otherId : id);
        insert.execSql();
    }
    transaction.commit();
}

void InstanceUserLinks::unlink(Kind kind, int id, int otherId) const
{
    Query remove(common_, QStringLiteral("DELETE FROM zrk_pld_user WHERE pld_id = :pld AND user_id = :user"));
    remove.bind(QStringLiteral("pld"), kind == Kind::Instance ? id : otherId);
    remove.bind(QStringLiteral("user"), kind == Kind::Instance ? otherId : id);
    remove.execSql();
}
