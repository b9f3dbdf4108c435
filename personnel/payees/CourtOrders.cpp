/*
 * Reads, checks and writes the court orders of a person in `zrk_bvmtk` with parameterized SQL.
 * `list` joins each order to its payee row in `zrk_utalas`, so the payee's number and name come
 * along for display but are not written back. `validate` only reports a finding, which `messageOf`
 * turns into text; `add` and `modify` do not call it, so the caller runs the check first. Both
 * writes fill the shared columns through `bindFields` and then bind the id and the user and time
 * stamps themselves.
 */
#include "personnel/payees/CourtOrders.h"

#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"

using platform::Query;

namespace {

// A stored amount as whole forints (the columns keep two decimals; the page enters whole numbers).
qint64 wholeAmount(const QVariant& value)
{
    // Cuts at the decimal point without rounding: "12500.00" gives 12500 and "7.90" gives 7. A
    // text that is no number gives 0.
    const QString text = platform::PlainNumberText(value);
    return text.section(QLatin1Char('.'), 0, 0).toLongLong();
}

// These four expressions stand in the INSERT's value list, so their order has to match osszeg,
// also, szazalek, hatralek in its column list.
const QString amounts = QStringLiteral("CAST(:osszeg AS NUMERIC(15, 2)), CAST(:also AS NUMERIC(15, 2)), "
                                       "CAST(:szazalek AS NUMERIC(5, 2)), CAST(:hatralek AS NUMERIC(15, 2))");

// Binds the parameters that the INSERT and the UPDATE have in common; both statements must keep
// exactly these names. The texts are trimmed here, which lets `validate` compare a trimmed
// decision number with the stored ones.
void bindFields(Query& q, const CourtOrder& o)
{
    q.bind(QStringLiteral("hat_szam"), o.decision.trimmed())
        .bind(QStringLiteral("hat_kiado"), o.issuer.trimmed())
        .bind(QStringLiteral("osszeg"), o.total)
        .bind(QStringLiteral("also"), o.minimum)
        .bind(QStringLiteral("szazalek"), o.percent)
        .bind(QStringLiteral("hatralek"), o.arrears)
        .bind(QStringLiteral("utalas_id"), o.payeeId)
        .bind(QStringLiteral("ab"), o.kind);
}

} // namespace

CourtOrders::CourtOrders(platform::Connection& db, std::function<int()> nextId, QString user)
    : db_(db), nextId_(std::move(nextId)), user_(std::move(user))
{
}

QList<CourtOrder> CourtOrders::list(int personId) const
{
    // The inner join leaves out an order whose payee row does not exist for the same person. A
    // null `ab` is read as kind 0, and the id settles the order of equal decision numbers.
    Query q(db_,
            QStringLiteral("SELECT b.id, b.szem_id, b.hat_szam, b.hat_kiado, b.osszeg, b.also, b.szazalek, "
                           "b.hatralek, b.utalas_id, COALESCE(b.ab, 0), u.kod, u.nev FROM zrk_bvmtk b "
                           "JOIN zrk_utalas u ON u.szem_id = b.szem_id AND u.id = b.utalas_id "
                           "WHERE b.szem_id = :p ORDER BY b.hat_szam, b.id"));
    q.bind(QStringLiteral("p"), personId).open();
    QList<CourtOrder> rows;
    for (; !q.eof(); q.next()) {
        CourtOrder o;
        o.id = q.field(0).asInt();
        o.personId = q.field(1).asInt();
        o.decision = q.field(2).asString().trimmed();
        o.issuer = q.field(3).asString().trimmed();
        o.total = wholeAmount(q.field(4).value());
        o.minimum = wholeAmount(q.field(5).value());
        o.percent = wholeAmount(q.field(6).value());
        o.arrears = wholeAmount(q.field(7).value());
        o.payeeId = q.field(8).asInt();
        o.kind = q.field(9).asInt();
        o.payeeCode = q.field(10).asInt();
        o.payeeName = q.field(11).asString().trimmed();
        rows << o;
    }
    return rows;
}

// Returns the first finding, so an order lacking both issuer and decision number yields
// IssuerMissing. The database is asked last, and only with `compareDecision`.
CourtOrders::Check CourtOrders::validate(const CourtOrder& order, bool compareDecision, bool* zeroTotal) const
{
    if (zeroTotal)
        *zeroTotal = false;
    if (order.issuer.trimmed().isEmpty())
        return Check::IssuerMissing;
    if (order.decision.trimmed().isEmpty())
        return Check::DecisionMissing;
    // Set only once both texts are present; an earlier return leaves the flag false even when the
    // total is 0. It does not influence the returned result.
    if (zeroTotal)
        *zeroTotal = order.total == 0;
    if (order.kind == 0)
        return Check::KindZero;
    if (compareDecision) {
        // The order's own id is excluded, so a change that keeps its decision number does not
        // collide with itself.
        Query q(db_,
                QStringLiteral("SELECT 1 FROM zrk_bvmtk WHERE szem_id = :p AND hat_szam = :h AND id <> :id"));
        q.bind(QStringLiteral("p"), order.personId)
            .bind(QStringLiteral("h"), order.decision.trimmed())
            .bind(QStringLiteral("id"), order.id)
            .open();
        if (!q.isEmpty())
            return Check::DuplicateDecision;
    }
    return Check::Ok;
}

// Both missing texts share one message, and Ok gives an empty string.
QString CourtOrders::messageOf(Check check)
{
    switch (check) {
    case Check::IssuerMissing:
    case Check::DecisionMissing:
        return requiredMessage;
    case Check::KindZero:
        return kindZeroMessage;
    case Check::DuplicateDecision:
        return duplicateMessage;
    case Check::Ok:
        break;
    }
    return {};
}

void CourtOrders::add(const CourtOrder& order)
{
    Query q(db_,
            QStringLiteral("INSERT INTO zrk_bvmtk (id, szem_id, hat_szam, hat_kiado, osszeg, also, "
                           "szazalek, hatralek, utalas_id, ab, crd, cru) VALUES (:id, :szem_id, :hat_szam, "
                           ":hat_kiado, ") +
                amounts + QStringLiteral(", :utalas_id, :ab, :crd, :cru)"));
    bindFields(q, order);
    q.bind(QStringLiteral("id"), nextId_())
        .bind(QStringLiteral("szem_id"), order.personId)
        .bind(QStringLiteral("crd"), platform::Clock::now())
        .bind(QStringLiteral("cru"), user_)
        .execSql();
}

// Finds the row by id alone and leaves `szem_id` as it is, so an order cannot move to another
// person here.
void CourtOrders::modify(const CourtOrder& order)
{
    Query q(db_,
            QStringLiteral("UPDATE zrk_bvmtk SET hat_szam = :hat_szam, hat_kiado = :hat_kiado, "
                           "osszeg = CAST(:osszeg AS NUMERIC(15, 2)), also = CAST(:also AS NUMERIC(15, 2)), "
                           "szazalek = CAST(:szazalek AS NUMERIC(5, 2)), "
                           "hatralek = CAST(:hatralek AS NUMERIC(15, 2)), utalas_id = :utalas_id, ab = :ab, "
                           "lmd = :lmd, lmu = :lmu WHERE id = :id"));
    bindFields(q, order);
    q.bind(QStringLiteral("id"), order.id)
        .bind(QStringLiteral("lmd"), platform::Clock::now())
        .bind(QStringLiteral("lmu"), user_)
        .execSql();
}

void CourtOrders::remove(int id)
{
    Query q(db_, QStringLiteral("DELETE FROM zrk_bvmtk WHERE id = :id"));
    q.bind(QStringLiteral("id"), id).execSql();
}
