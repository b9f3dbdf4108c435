/*
 * Splits closed garnishment items over a person's court orders, adds the shares to the orders'
 * repaid totals and can undo this later. Booking reads settings and open items in one select,
 * works out the shares with GrossToNet::garnish() and writes a new total and a note for each
 * share. The notes in zrk_bvmtk_torl are the link between the two directions: takeBack() subtracts
 * what they hold and then deletes them. Booking has to read the items while they are still open.
 */
#include "payroll/calculation/GarnishmentRepayments.h"

#include "payroll/calculation/YearRules.h"
#include "platform/clock/Clock.h"
#include "platform/data/Query.h"

#include <QHash>

namespace payroll {

using platform::Query;

// An item of 100 with computed shares 60 and 20 leaves 20 after the first pass. If only the second
// order is limited and still owes 50, it can take up to 30 more, so the result is 60 and 40.
// Without a limited order, the rest stays unassigned.
QList<Money> GarnishmentRepayments::shares(Money itemAmount, const QList<Money>& computed,
                                           const QList<CourtOrder>& orders)
{
    QList<Money> result(orders.size(), 0);
    Money left = qMax<Money>(0, itemAmount);
    for (qsizetype n = 0; n < orders.size() && left > 0; ++n) {
        // value() gives 0 past the end of the list, so `computed` may be shorter than `orders`.
        result[n] = qMin(left, qMax<Money>(0, computed.value(n)));
        left -= result.at(n);
    }
    for (qsizetype n = 0; n < orders.size() && left > 0; ++n) {
        if (!orders.at(n).limited())
            continue;
        // The first pass has not changed the order itself, so its share is subtracted from what is
        // still owed.
        const Money more = qMin(left, qMax<Money>(0, orders.at(n).stillOwed() - result.at(n)));
        result[n] += more;
        left -= more;
    }
    return result;
}

// Part 0 carries the settings and part 1 the items, with NULL or 0 filling the columns of the
// other. The LIKE can let too much through: a setting with 1234 also matches element 23, which
// book() drops by comparing the number.
QString GarnishmentRepayments::bookingRead()
{
    // The setting's text holds the element's number wherever it names it: the items whose number one of
    // its rows contains come along (each once), and the exact match is made as the calculation reads
    // the setting.
    return QStringLiteral(
        "SELECT 0 AS part, s.nev AS nev, s.kod AS kod, 0 AS jogcim, NULL AS osszeg, NULL AS alap, 0 AS id "
        "FROM zrk_puy s WHERE UPPER(s.nev) IN ('PWLETILTAS', 'PWKEREKITES') UNION ALL SELECT 1, NULL, NULL, "
        "j.jogcim, j.osszeg, j.alap, j.id FROM zrk_jogc j WHERE j.szem_id = :gp AND j.ev = :gev AND "
        "j.honap = :gho AND j.ab = :gab AND j.fokifsz = 0 AND EXISTS (SELECT 1 FROM zrk_puy e WHERE "
        "UPPER(e.nev) = 'PWLETILTAS' AND e.kod LIKE '%' || CAST(j.jogcim AS VARCHAR(12)) || '%') "
        "ORDER BY part, id");
}

void GarnishmentRepayments::bindBookingRead(Query& q, int person, int year, int month, const QString& run)
{
    q.bind(QStringLiteral("gp"), person)
        .bind(QStringLiteral("gev"), year)
        .bind(QStringLiteral("gho"), month)
        .bind(QStringLiteral("gab"), run);
}

void GarnishmentRepayments::book(int person, int year, int month, const QString& run, int closing,
                                 const std::function<int()>& nextId) const
{
    // The select takes only items with fokifsz = 0, so after the closing it would find nothing to
    // book.
    Query read(instance_, bookingRead());
    bindBookingRead(read, person, year, month, run);
    read.open();
    book(read, person, year, month, run, closing, nextId);
}

void GarnishmentRepayments::book(const Query& read, int person, int year, int month, const QString& run,
                                 int closing, const std::function<int()>& nextId) const
{
    // Columns are found by name, so rows from a caller's own statement may hold them in another
    // order.
    const int partAt = read.fieldIndex(QStringLiteral("part"));
    const int nameAt = read.fieldIndex(QStringLiteral("nev"));
    const int codeAt = read.fieldIndex(QStringLiteral("kod"));
    const int elementAt = read.fieldIndex(QStringLiteral("jogcim"));
    const int amountAt = read.fieldIndex(QStringLiteral("osszeg"));
    const int baseAt = read.fieldIndex(QStringLiteral("alap"));
    const auto field = [](const QVariantList& row, int column) {
        return platform::Field({}, row.at(column));
    };
    // The settings are collected in a pass of their own, because the items can be picked only once
    // the garnishment element is known.
    QHash<QString, QString> values;
    for (const QVariantList& row : read.rows()) {
        if (field(row, partAt).asInt() == 0)
            values.insert(field(row, nameAt).asString().trimmed().toUpper(), field(row, codeAt).asString());
    }
    const int garnishment = PayrollSettings::rolesFrom(values).garnishment;
    if (garnishment <= 0)
        return;
    const Rounding rounding = roundingFromSetting(values.value(QStringLiteral("PWKEREKITES")));

    // The garnishment items of the run with the net before garnishments they were taken from.
    QList<std::pair<Money, Money>> garnished;
    for (const QVariantList& row : read.rows()) {
        if (field(row, partAt).asInt() != 1 || field(row, elementAt).asInt() != garnishment)
            continue;
        const Money itemAmount = moneyFromValue(row.at(amountAt));
        if (itemAmount > 0)
            garnished.append({itemAmount, moneyFromValue(row.at(baseAt))});
    }
    if (garnished.isEmpty())
        return;

    // The orders in the calculation's order.
    Query orderRows(instance_, QStringLiteral("SELECT id, osszeg, szazalek, also, hatralek, torlesztve FROM "
                                              "zrk_bvmtk WHERE szem_id = :p ORDER BY id"));
    orderRows.bind(QStringLiteral("p"), person).open();
    QList<CourtOrder> orders;
    for (orderRows.first(); !orderRows.eof(); orderRows.next()) {
        // The payee is not read, since garnish() does not use it.
        CourtOrder o;
        o.id = orderRows.field(0).asInt();
        o.fixedAmount = moneyFromValue(orderRows.field(1).value());
        // The rate goes through the same conversion as the amounts and so carries the scale of
        // Money.
        o.rate = static_cast<int>(moneyFromValue(orderRows.field(2).value()));
        o.protectedNet = moneyFromValue(orderRows.field(3).value());
        o.owed = moneyFromValue(orderRows.field(4).value());
        o.repaid = moneyFromValue(orderRows.field(5).value());
        orders << o;
    }
    if (orders.isEmpty())
        return;

    const QDateTime now = platform::Clock::now();
    Query repaid(instance_, QStringLiteral("UPDATE zrk_bvmtk SET torlesztve = CAST(:t AS NUMERIC(15, 2)), "
                                           "lmd = :lmd, lmu = 'ZRK_kifzar' WHERE id = :id"));
    Query note(
        instance_,
        QStringLiteral("INSERT INTO zrk_bvmtk_torl (id, bvmtk_id, szem_id, ev, honap, ab, fokifsz, osszeg, "
                       "crd, cru) VALUES (:id, :b, :p, :ev, :ho, :ab, :f, CAST(:o AS NUMERIC(15, 2)), "
                       ":crd, 'ZRK_kifzar')"));
    for (const auto& [amount, netBefore] : garnished) {
        // The rule is applied afresh to the net stored with the item, and shares() then fits its
        // result to the amount actually taken.
        const QList<Money> share = shares(amount, GrossToNet::garnish(netBefore, orders, rounding), orders);
        for (qsizetype n = 0; n < orders.size(); ++n) {
            if (share.at(n) <= 0)
                continue;
            CourtOrder& o = orders[n];
            // torlesztve is written as a whole total, so the order in memory must grow with each
            // share. With 100 repaid and shares of 30 and 20 from two items, the updates write 130
            // and then 150; without this step the second would write 120.
            o.repaid += share.at(n);
            repaid.bind(QStringLiteral("t"), moneyText(o.repaid))
                .bind(QStringLiteral("lmd"), now)
                .bind(QStringLiteral("id"), o.id)
                .execSql();
            // An id is drawn only for a share above 0. The note keeps the share by itself, as the
            // total alone could not tell takeBack() how much this closing added.
            note.bind(QStringLiteral("id"), nextId())
                .bind(QStringLiteral("b"), o.id)
                .bind(QStringLiteral("p"), person)
                .bind(QStringLiteral("ev"), year)
                .bind(QStringLiteral("ho"), month)
                .bind(QStringLiteral("ab"), run)
                .bind(QStringLiteral("f"), closing)
                .bind(QStringLiteral("o"), moneyText(share.at(n)))
                .bind(QStringLiteral("crd"), now)
                .execSql();
        }
    }
}

void GarnishmentRepayments::takeBack(int year, int month, int closing, const QString& user, int person) const
{
    // The noted shares of the closing (alias t), with their parameters named after `prefix`.
    const auto noted = [](const QString& prefix) {
        // The update needs this condition twice, and the prefix keeps the parameter names of the
        // two copies apart. With person 0 the first half of the OR holds for every row.
        return QStringLiteral("t.ev = :%1ev AND t.honap = :%1ho AND t.fokifsz = :%1f AND (:%1p = 0 OR "
                              "t.szem_id = :%1p2)")
            .arg(prefix);
    };
    const auto bindNoted = [&](Query& q, const QString& prefix) {
        q.bind(prefix + QStringLiteral("ev"), year)
            .bind(prefix + QStringLiteral("ho"), month)
            .bind(prefix + QStringLiteral("f"), closing)
            .bind(prefix + QStringLiteral("p"), person)
            .bind(prefix + QStringLiteral("p2"), person);
    };
    // The sum covers several notes of one order: shares of 30 and 20 bring 150 back to 100. The
    // WHERE keeps to orders that have notes, because for others the sum would be NULL and would
    // wipe out their total.
    Query back(
        instance_,
        QStringLiteral("UPDATE zrk_bvmtk SET torlesztve = COALESCE(torlesztve, 0) - (SELECT SUM(t.osszeg) "
                       "FROM zrk_bvmtk_torl t WHERE t.bvmtk_id = zrk_bvmtk.id AND %1), lmd = :lmd, "
                       "lmu = :lmu WHERE id IN (SELECT t.bvmtk_id FROM zrk_bvmtk_torl t WHERE %2)")
            .arg(noted(QStringLiteral("s")), noted(QStringLiteral("w"))));
    bindNoted(back, QStringLiteral("s"));
    bindNoted(back, QStringLiteral("w"));
    back.bind(QStringLiteral("lmd"), platform::Clock::now())
        .bind(QStringLiteral("lmu"), user.left(10))
        .execSql();

    // The notes go last, since the update above reads them. Once they are gone, a repeated call
    // finds nothing to subtract.
    Query forget(instance_, QStringLiteral("DELETE FROM zrk_bvmtk_torl WHERE id IN (SELECT t.id FROM "
                                           "zrk_bvmtk_torl t WHERE %1)")
                                .arg(noted(QString())));
    bindNoted(forget, QString());
    forget.execSql();
}

} // namespace payroll
