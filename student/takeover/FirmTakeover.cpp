/*
 * Registers a firm in zrk_ceg in two steps, a count by adoszam and then a single INSERT when that
 * count is zero, so a repeated call returns false and changes nothing.
 */
#include "student/takeover/FirmTakeover.h"

#include "platform/data/Query.h"
#include "student/takeover/TakeoverSteps.h"

namespace student {

FirmTakeover::FirmTakeover(platform::Connection& instance, std::function<int()> nextId)
    : db_(instance), nextId_(std::move(nextId))
{
}

bool FirmTakeover::takeOver(const OutsideFirm& f)
{
    platform::Query count(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_ceg WHERE adoszam = :a"));
    count.bind(QStringLiteral("a"), f.number).open();
    if (count.field(0).asInt() > 0)
        return false;
    // Reached only when the number is new, so a firm that is passed over uses up no id from
    // nextId_. The one address text fills both telephely and szekhely, each with the limit 80.
    const QString t = QStringLiteral("zrk_ceg");
    platform::Query(db_,
                    QStringLiteral("INSERT INTO zrk_ceg (adoszam, ugyintezo, telephely, megnevezes, "
                                   "telefon_ugyintezo, szekhely, id) VALUES (:a, :u, :t, :m, :f, :s, :id)"))
        .bind(QStringLiteral("a"), f.number)
        .bind(QStringLiteral("u"), Fitted(t, QStringLiteral("ugyintezo"), f.contacts, 50))
        .bind(QStringLiteral("t"), Fitted(t, QStringLiteral("telephely"), f.address, 80))
        .bind(QStringLiteral("m"), Fitted(t, QStringLiteral("megnevezes"), f.name, 120))
        .bind(QStringLiteral("f"), Fitted(t, QStringLiteral("telefon_ugyintezo"), f.phone, 30))
        .bind(QStringLiteral("s"), Fitted(t, QStringLiteral("szekhely"), f.address, 80))
        .bind(QStringLiteral("id"), nextId_())
        .execSql();
    return true;
}

} // namespace student
