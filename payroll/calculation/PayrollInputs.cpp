#include "payroll/calculation/PayrollInputs.h"

#include "platform/data/Query.h"

namespace payroll {

using platform::Query;

namespace {

// An item of one of the month's other calculated runs: an entered one joins their items, a computed one
// tells what they bore (its amount, its base after reductions and its credit).
void addEarlierItem(EarlierRuns& earlier, const PayrollRoles& roles, const PayElement& element, Money amount,
                    Money netBase, Money credit)
{
    const int code = element.code;
    if (code <= 0 || !PayrollInputs::computedCodes(roles).contains(code)) {
        earlier.items << EnteredItem{element, amount};
        return;
    }
    if (code == roles.transfer)
        return;
    if (code == roles.tax) {
        earlier.tax += amount;
        earlier.taxBase += netBase;
        earlier.taxCredit += credit;
    } else if (code == roles.contribution) {
        earlier.contribution += amount;
        earlier.familyCredit += credit;
    } else if (code == roles.employerTax) {
        earlier.employerTax += amount;
    } else if (code == roles.garnishment) {
        earlier.garnished += amount;
    }
    if (element.paidOut())
        earlier.computedDeductions += amount;
}

} // namespace

QList<int> PayrollInputs::computedCodes(const PayrollRoles& roles)
{
    return {roles.tax, roles.contribution, roles.employerTax, roles.garnishment, roles.transfer};
}

PersonInputs PayrollInputs::read(int person, int year, int month, const QString& run,
                                 const PayrollRoles& roles) const
{
    PersonInputs in;
    PersonMonth& m = in.month;
    m.year = year;
    m.month = month;

    // The person with the month's claims of the first-marriage and the personal allowance, and the open
    // items of the run with their elements (one row without an item when there is none); the computed
    // items only tell the transfer's chosen target.
    Query p(
        instance_,
        QStringLiteral("SELECT k.szemely, k.aktkif, k.szuldat, k.d3, k.d4, m.frisshazas_alap, m.testi_alap, "
                       "j.jogcim, j.osszeg, j.partner, e.kezeles, e.tipus, e.admod, e.dio, m.dio, "
                       "m.k_gyerek, j.id FROM zrk_kszt k "
                       "LEFT JOIN zrk_kszt2 m ON m.szem_id = k.szem_id AND m.ev = :ev AND m.honap = :ho "
                       "LEFT JOIN zrk_jogc j ON j.szem_id = k.szem_id AND j.ev = :ev2 AND j.honap = :ho2 "
                       "AND j.ab = :ab AND j.fokifsz = 0 LEFT JOIN zrk_jt e ON e.jogcim = j.jogcim "
                       "WHERE k.szem_id = :p ORDER BY e.kezeles, j.jogcim"));
    p.bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("ev2"), year)
        .bind(QStringLiteral("ho2"), month)
        .bind(QStringLiteral("ab"), run)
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
    // The month's flags (zrk_kszt2.dio): position 1 the family allowance shared with another claimant,
    // position 3 the allowance of mothers of four or more children claimed.
    const QString monthFlags = p.field(14).asString();
    const auto flag = [&monthFlags](int position) {
        return monthFlags.size() >= position && monthFlags.at(position - 1) == QLatin1Char('I');
    };
    m.fourChildrenMother = flag(3);
    if (flag(1))
        m.familyAllowanceShare = qMax<Money>(0, moneyFromValue(p.field(15).value()));
    const QList<int> computed = computedCodes(roles);
    int chosenTarget = 0;
    for (p.first(); !p.eof(); p.next()) {
        if (p.field(16).isNull())
            continue; // no item
        in.hasOpenItems = true;
        if (p.field(7).isNull())
            continue;
        const int code = p.field(7).asInt();
        if (code > 0 && computed.contains(code)) {
            in.hasComputedItems = true;
            in.computedItems.append({code, moneyFromValue(p.field(8).value())});
            if (code == roles.transfer)
                chosenTarget = p.field(9).asInt();
            continue;
        }
        m.items << EnteredItem{PayElement{code, p.field(10).asInt(), p.field(11).asInt(), p.field(12).asInt(),
                                          p.field(13).asString()},
                               moneyFromValue(p.field(8).value())};
    }
    if (m.items.isEmpty())
        return in;

    // The dependants (1), the court orders with their payee's target code and what closed payouts
    // repaid of them (2), the person's own account: the lowest target code that no court order pays to
    // (3), the tax bases of the year's earlier months (4) and the items of the month's other calculated
    // runs (5), in one round trip.
    Query extras(
        instance_,
        QStringLiteral(
            "SELECT 1 AS kind, c.honapok AS codes, 0 AS n1, 0 AS n2, 0 AS n3, 0 AS n4, 0 AS n5, 0 AS n6, "
            "0 AS n7, 0 AS n8 FROM zrk_csp c WHERE c.szem_id = :p1 "
            "UNION ALL SELECT 2, NULL, b.id, b.osszeg, b.szazalek, b.also, b.hatralek, u.kod, b.torlesztve, "
            "(SELECT SUM(t.osszeg) FROM zrk_bvmtk_torl t WHERE t.bvmtk_id = b.id AND t.ev = :ev2 AND "
            "t.honap = :ho2) FROM zrk_bvmtk b LEFT JOIN zrk_utalas u ON u.id = b.utalas_id WHERE "
            "b.szem_id = :p2 "
            "UNION ALL SELECT 3, NULL, MIN(u.kod), 0, 0, 0, 0, 0, 0, 0 FROM zrk_utalas u WHERE u.szem_id = "
            ":p3 "
            "AND NOT EXISTS (SELECT 1 FROM zrk_bvmtk b WHERE b.szem_id = u.szem_id AND b.utalas_id = u.id) "
            "UNION ALL SELECT 4, NULL, 0, SUM(levalap), 0, 0, 0, 0, 0, 0 FROM zrk_jogc WHERE szem_id = :p4 "
            "AND ev = :ev AND honap < :ho AND jogcim = :tax "
            "UNION ALL SELECT 5, e.dio, j.jogcim, j.osszeg, j.levalap, j.korrekcio, e.tipus, e.admod, 0, 0 "
            "FROM zrk_jogc j LEFT JOIN zrk_jt e ON e.jogcim = j.jogcim WHERE j.szem_id = :p5 "
            "AND j.ev = :ev5 AND j.honap = :ho5 AND NOT (j.ab = :ab5 AND j.fokifsz = 0) AND EXISTS "
            "(SELECT 1 FROM zrk_jogc c WHERE c.szem_id = j.szem_id AND c.ev = j.ev AND c.honap = j.honap "
            "AND c.ab = j.ab AND c.fokifsz = j.fokifsz AND c.jogcim IN (:c0, :c1, :c2, :c3, :c4)) "
            "ORDER BY 1, 3"));
    extras.bind(QStringLiteral("p1"), person)
        .bind(QStringLiteral("p2"), person)
        .bind(QStringLiteral("p3"), person)
        .bind(QStringLiteral("p4"), person)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("ev2"), year)
        .bind(QStringLiteral("ho2"), month)
        .bind(QStringLiteral("tax"), roles.tax > 0 ? roles.tax : -1)
        .bind(QStringLiteral("p5"), person)
        .bind(QStringLiteral("ev5"), year)
        .bind(QStringLiteral("ho5"), month)
        .bind(QStringLiteral("ab5"), run);
    for (int i = 0; i < computed.size(); ++i)
        extras.bind(QStringLiteral("c%1").arg(i), computed.at(i) > 0 ? computed.at(i) : -1);
    extras.open();
    int ownAccount = 0;
    for (extras.first(); !extras.eof(); extras.next()) {
        switch (extras.field(0).asInt()) {
        case 1:
            m.dependantMonths << extras.field(1).asString();
            break;
        case 2:
            m.courtOrders << CourtOrder{extras.field(2).asInt(),
                                        moneyFromValue(extras.field(3).value()),
                                        static_cast<int>(moneyFromValue(extras.field(4).value())),
                                        moneyFromValue(extras.field(5).value()),
                                        moneyFromValue(extras.field(6).value()),
                                        extras.field(7).asInt(),
                                        moneyFromValue(extras.field(8).value()),
                                        moneyFromValue(extras.field(9).value())};
            break;
        case 3:
            ownAccount = extras.field(2).asInt();
            break;
        case 4:
            m.priorTaxBase = moneyFromValue(extras.field(3).value());
            break;
        default:
            addEarlierItem(m.earlierRuns, roles,
                           PayElement{extras.field(2).asInt(), 0, extras.field(6).asInt(),
                                      extras.field(7).asInt(), extras.field(1).asString()},
                           moneyFromValue(extras.field(3).value()), moneyFromValue(extras.field(4).value()),
                           moneyFromValue(extras.field(5).value()));
            break;
        }
    }
    // The net goes to the target the clerk chose on the transfer item, else to the own account.
    if (roles.transfer > 0)
        m.transferTarget = chosenTarget > 0 ? chosenTarget : ownAccount;
    return in;
}

} // namespace payroll
