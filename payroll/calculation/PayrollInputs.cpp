#include "payroll/calculation/PayrollInputs.h"

#include "platform/data/Query.h"

namespace payroll {

using platform::Query;

QList<int> PayrollInputs::computedCodes(const PayrollRoles& roles)
{
    return {roles.tax, roles.contribution, roles.employerTax, roles.garnishment, roles.transfer};
}

QList<PayElement> PayrollInputs::roleElements(const PayrollRoles& roles) const
{
    Query q(instance_, QStringLiteral("SELECT jogcim, kezeles, tipus, admod, dio FROM zrk_jt "
                                      "WHERE jogcim IN (:c0, :c1, :c2, :c3, :c4) AND jogcim > 0"));
    const QList<int> codes = computedCodes(roles);
    for (int i = 0; i < codes.size(); ++i)
        q.bind(QStringLiteral("c%1").arg(i), codes.at(i));
    q.open();
    QList<PayElement> elements;
    for (q.first(); !q.eof(); q.next())
        elements << PayElement{q.field(0).asInt(), q.field(1).asInt(), q.field(2).asInt(), q.field(3).asInt(),
                               q.field(4).asString()};
    return elements;
}

PersonInputs PayrollInputs::read(int person, int year, int month, const QString& run,
                                 const PayrollRoles& roles) const
{
    PersonInputs in;
    PersonMonth& m = in.month;
    m.year = year;
    m.month = month;

    // The person, with the month's claims of the first-marriage and the personal allowance.
    Query p(instance_, QStringLiteral("SELECT k.szemely, k.aktkif, k.szuldat, k.d3, k.d4, m.frisshazas_alap, "
                                      "m.testi_alap FROM zrk_kszt k LEFT JOIN zrk_kszt2 m ON m.szem_id = "
                                      "k.szem_id AND m.ev = :ev AND m.honap = :ho WHERE k.szem_id = :p"));
    p.bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("p"), person)
        .open();
    if (p.isEmpty())
        return in;
    in.personFound = true;
    in.personnelNumber = p.field(0).asInt();
    in.paymentNumber = p.field(1).asInt();
    m.birthDate = p.field(2).asDate();
    in.d3 = p.field(3).asString();
    in.d4 = p.field(4).asString();
    m.firstMarriage = moneyFromValue(p.field(5).value()) > 0;
    m.personalAllowance = moneyFromValue(p.field(6).value()) > 0;

    // The open items of the run; the computed ones only tell the transfer's chosen target.
    const QList<int> computed = computedCodes(roles);
    Query items(instance_,
                QStringLiteral("SELECT j.jogcim, j.osszeg, j.partner, e.kezeles, e.tipus, e.admod, e.dio "
                               "FROM zrk_jogc j LEFT JOIN zrk_jt e ON e.jogcim = j.jogcim "
                               "WHERE j.szem_id = :p AND j.ev = :ev AND j.honap = :ho AND j.ab = :ab "
                               "AND j.fokifsz = 0 ORDER BY e.kezeles, j.jogcim"));
    items.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("ab"), run)
        .open();
    int chosenTarget = 0;
    for (items.first(); !items.eof(); items.next()) {
        const int code = items.field(0).asInt();
        if (code > 0 && computed.contains(code)) {
            in.hasComputedItems = true;
            if (code == roles.transfer)
                chosenTarget = items.field(2).asInt();
            continue;
        }
        m.items << EnteredItem{PayElement{code, items.field(3).asInt(), items.field(4).asInt(),
                                          items.field(5).asInt(), items.field(6).asString()},
                               moneyFromValue(items.field(1).value())};
    }
    if (m.items.isEmpty())
        return in;

    Query dependants(instance_, QStringLiteral("SELECT honapok FROM zrk_csp WHERE szem_id = :p"));
    dependants.bind(QStringLiteral("p"), person).open();
    for (dependants.first(); !dependants.eof(); dependants.next())
        m.dependantMonths << dependants.field(0).asString();

    // Court orders, each with its payee's transfer target code.
    Query orders(instance_, QStringLiteral("SELECT b.id, b.osszeg, b.szazalek, b.also, b.hatralek, u.kod "
                                           "FROM zrk_bvmtk b LEFT JOIN zrk_utalas u ON u.id = b.utalas_id "
                                           "WHERE b.szem_id = :p ORDER BY b.id"));
    orders.bind(QStringLiteral("p"), person).open();
    for (orders.first(); !orders.eof(); orders.next())
        m.courtOrders << CourtOrder{orders.field(0).asInt(),
                                    moneyFromValue(orders.field(1).value()),
                                    static_cast<int>(moneyFromValue(orders.field(2).value())),
                                    moneyFromValue(orders.field(3).value()),
                                    moneyFromValue(orders.field(4).value()),
                                    orders.field(5).asInt()};

    // The net goes to the target the clerk chose on the transfer item, else to the person's own account:
    // the lowest target code that no court order pays to.
    if (roles.transfer > 0) {
        if (chosenTarget > 0) {
            m.transferTarget = chosenTarget;
        } else {
            Query target(instance_,
                         QStringLiteral("SELECT MIN(u.kod) FROM zrk_utalas u WHERE u.szem_id = :p "
                                        "AND NOT EXISTS (SELECT 1 FROM zrk_bvmtk b WHERE b.szem_id = "
                                        "u.szem_id AND b.utalas_id = u.id)"));
            target.bind(QStringLiteral("p"), person).open();
            m.transferTarget = target.isEmpty() ? 0 : target.field(0).asInt();
        }
    }

    if (roles.tax > 0 && month > 1) {
        Query prior(instance_,
                    QStringLiteral("SELECT SUM(levalap) FROM zrk_jogc WHERE szem_id = :p AND ev = :ev "
                                   "AND honap < :ho AND jogcim = :tax"));
        prior.bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("ho"), month)
            .bind(QStringLiteral("tax"), roles.tax)
            .open();
        m.priorTaxBase = prior.isEmpty() ? 0 : moneyFromValue(prior.field(0).value());
    }
    return in;
}

} // namespace payroll
