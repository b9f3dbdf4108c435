/*
 * Lists a person's deduction orders with their payees and maintains the amount deducted so far on
 * each. orders reads the rows, storeDeducted overwrites the amount with a change stamp, and
 * recollect computes the amount from pay items and hands it to storeDeducted. The Order passed to
 * recollect is a snapshot that is not updated, so a caller has to use the returned sum or load the
 * orders again.
 */
#include "returns/leaver/LeaverDebts.h"

#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"

#include <cmath>

using platform::Query;

namespace {

// Amounts are handled as whole numbers: null counts as 0, and 10.5 rounds to 11.
qint64 whole(const platform::Field& f)
{
    return f.isNull() ? 0 : std::llround(f.asFloat());
}

} // namespace

LeaverDebts::LeaverDebts(platform::Connection& instance, QString user) : db_(instance), user_(std::move(user))
{
}

QList<LeaverDebts::Order> LeaverDebts::orders(int person)
{
    // The payee is matched on person and transfer id together. As this is an inner join, an order
    // without a matching zrk_utalas row is not listed.
    Query q(db_,
            QStringLiteral("SELECT a.id, a.hat_szam, a.hat_kiado, a.osszeg, a.also, a.szazalek, a.hatralek, "
                           "a.elozo, a.torlesztve, b.kod, b.nev FROM zrk_bvmtk a JOIN zrk_utalas b ON "
                           "b.szem_id = a.szem_id AND b.id = a.utalas_id WHERE a.szem_id = :p ORDER BY "
                           "a.hat_szam, a.id"));
    q.bind(QStringLiteral("p"), person).open();
    QList<Order> rows;
    for (q.first(); !q.eof(); q.next()) {
        Order o;
        o.id = q.field(0).asInt();
        o.decision = q.field(1).asString().trimmed();
        o.issuer = q.field(2).asString().trimmed();
        o.total = whole(q.field(3));
        o.minimum = whole(q.field(4));
        // The rate keeps its fraction, unlike the amounts around it, which are rounded.
        o.rate = q.field(5).asFloat();
        o.arrears = whole(q.field(6));
        o.carried = whole(q.field(7));
        o.deducted = whole(q.field(8));
        o.payeeCode = q.field(9).asInt();
        o.payeeName = q.field(10).asString().trimmed();
        rows << o;
    }
    return rows;
}

void LeaverDebts::storeDeducted(int orderId, qint64 amount)
{
    // The new amount replaces the old one rather than adding to it. An id with no row updates
    // nothing.
    Query q(db_,
            QStringLiteral("UPDATE zrk_bvmtk SET torlesztve = :a, lmd = :now, lmu = :user WHERE id = :id"));
    q.bind(QStringLiteral("a"), amount)
        .bind(QStringLiteral("now"), platform::Clock::now())
        .bind(QStringLiteral("user"), user_)
        .bind(QStringLiteral("id"), orderId)
        .execSql();
}

qint64 LeaverDebts::recollect(int person, const Order& order)
{
    // Pay items carry the payee, not the order, so a second open order to the same payee makes the
    // split ambiguous. Null amounts count as 0: a total of 100000 with 40000 deducted leaves 60000
    // and blocks, while 100000 fully deducted does not.
    Query shared(db_,
                 QStringLiteral("SELECT a.hat_szam FROM zrk_bvmtk a JOIN zrk_utalas b ON b.szem_id = "
                                "a.szem_id AND b.id = a.utalas_id WHERE a.szem_id = :p AND a.id <> :id AND "
                                "b.kod = :kod AND COALESCE(a.osszeg, 0) - COALESCE(a.torlesztve, 0) <> 0 "
                                "ORDER BY a.hat_szam"));
    shared.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("id"), order.id)
        .bind(QStringLiteral("kod"), order.payeeCode)
        .open();
    // The refusal comes before any write, so the stored amount stays as it was. The message names
    // the first conflicting order by decision number.
    if (!shared.isEmpty())
        throw platform::DbError(
            QStringLiteral("A(z) %1 kedvezményezettnek a(z) %2 határozat is nyitott tartozása: a levont "
                           "tételek nem oszthatók szét a határozatok között, a levont összeget kézzel kell "
                           "megadni.")
                .arg(order.payeeCode)
                .arg(shared.field(0).asString().trimmed()),
            {});
    // SUM without matching items yields one row holding null, which whole turns into 0. That 0 is
    // then stored, replacing any amount entered by hand.
    Query sum(db_, QStringLiteral("SELECT SUM(osszeg) FROM zrk_jogc WHERE szem_id = :p AND fokifsz > 0 AND "
                                  "partner = :kod"));
    sum.bind(QStringLiteral("p"), person).bind(QStringLiteral("kod"), order.payeeCode).open();
    const qint64 total = sum.isEmpty() ? 0 : whole(sum.field(0));
    storeDeducted(order.id, total);
    return total;
}
