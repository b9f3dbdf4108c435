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

    // One round trip: kind 0, the person with the month's claims of the first-marriage and the personal
    // allowance, and the open items of the run with their elements (one row without an item when there
    // is none; the computed items only tell the transfer's chosen target), in columns 1-17; then in
    // columns 18-26 the dependants (1), the court orders with their payee's target code and what closed
    // payouts repaid of them (2), the person's own account: the lowest target code that no court order
    // pays to (3), the tax bases of the year's earlier months (4) and the items of the month's other
    // calculated runs (5).
    const QString none17 = QStringLiteral("NULL, ").repeated(17);
    Query q(
        instance_,
        QStringLiteral(
            "SELECT 0 AS kind, k.szemely, k.aktkif, k.szuldat, k.d3, k.d4, m.frisshazas_alap, m.testi_alap, "
            "j.jogcim, j.osszeg, j.partner, e.kezeles, e.tipus, e.admod, e.dio, m.dio AS mdio, m.k_gyerek, "
            "j.id, NULL AS codes, NULL AS n1, NULL AS n2, NULL AS n3, NULL AS n4, NULL AS n5, NULL AS n6, "
            "NULL AS n7, NULL AS n8 FROM zrk_kszt k "
            "LEFT JOIN zrk_kszt2 m ON m.szem_id = k.szem_id AND m.ev = :pev AND m.honap = :pho "
            "LEFT JOIN zrk_jogc j ON j.szem_id = k.szem_id AND j.ev = :pev2 AND j.honap = :pho2 "
            "AND j.ab = :pab AND j.fokifsz = 0 LEFT JOIN zrk_jt e ON e.jogcim = j.jogcim "
            "WHERE k.szem_id = :pp "
            "UNION ALL SELECT 1, %1c.honapok, 0, 0, 0, 0, 0, 0, 0, 0 FROM zrk_csp c WHERE c.szem_id = :p1 "
            "UNION ALL SELECT 2, %1NULL, b.id, b.osszeg, b.szazalek, b.also, b.hatralek, u.kod, "
            "b.torlesztve, "
            "(SELECT SUM(t.osszeg) FROM zrk_bvmtk_torl t WHERE t.bvmtk_id = b.id AND t.ev = :ev2 AND "
            "t.honap = :ho2) FROM zrk_bvmtk b LEFT JOIN zrk_utalas u ON u.id = b.utalas_id WHERE "
            "b.szem_id = :p2 "
            "UNION ALL SELECT 3, %1NULL, MIN(u.kod), 0, 0, 0, 0, 0, 0, 0 FROM zrk_utalas u WHERE u.szem_id = "
            ":p3 "
            "AND NOT EXISTS (SELECT 1 FROM zrk_bvmtk b WHERE b.szem_id = u.szem_id AND b.utalas_id = u.id) "
            "UNION ALL SELECT 4, %1NULL, 0, SUM(levalap), 0, 0, 0, 0, 0, 0 FROM zrk_jogc WHERE szem_id = :p4 "
            "AND ev = :ev AND honap < :ho AND jogcim = :tax "
            "UNION ALL SELECT 5, %1e.dio, j.jogcim, j.osszeg, j.levalap, j.korrekcio, e.tipus, e.admod, 0, 0 "
            "FROM zrk_jogc j LEFT JOIN zrk_jt e ON e.jogcim = j.jogcim WHERE j.szem_id = :p5 "
            "AND j.ev = :ev5 AND j.honap = :ho5 AND NOT (j.ab = :ab5 AND j.fokifsz = 0) AND EXISTS "
            "(SELECT 1 FROM zrk_jogc c WHERE c.szem_id = j.szem_id AND c.ev = j.ev AND c.honap = j.honap "
            "AND c.ab = j.ab AND c.fokifsz = j.fokifsz AND c.jogcim IN (:c0, :c1, :c2, :c3, :c4)) "
            "ORDER BY 1, 12, 9, 20")
            .arg(none17));
    q.bind(QStringLiteral("pev"), year)
        .bind(QStringLiteral("pho"), month)
        .bind(QStringLiteral("pev2"), year)
        .bind(QStringLiteral("pho2"), month)
        .bind(QStringLiteral("pab"), run)
        .bind(QStringLiteral("pp"), person)
        .bind(QStringLiteral("p1"), person)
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
    const QList<int> computed = computedCodes(roles);
    for (int i = 0; i < computed.size(); ++i)
        q.bind(QStringLiteral("c%1").arg(i), computed.at(i) > 0 ? computed.at(i) : -1);
    q.open();
    // The person's columns (1-17) and the other kinds' columns (18-26).
    const auto pf = [&q](int column) { return q.field(column + 1); };
    const auto xf = [&q](int column) { return q.field(column + 17); };
    q.first();
    if (q.eof() || q.field(0).asInt() != 0)
        return in;
    in.personFound = true;
    in.personnelNumber = pf(0).asInt();
    in.paymentNumber = pf(1).asInt();
    m.birthDate = pf(2).asDate();
    in.d3 = pf(3).asString();
    in.d4 = pf(4).asString();
    m.firstMarriage = moneyFromValue(pf(5).value()) > 0;
    m.personalAllowance = moneyFromValue(pf(6).value()) > 0;
    // The month's flags (zrk_kszt2.dio): position 1 the family allowance shared with another claimant,
    // position 3 the allowance of mothers of four or more children claimed.
    const QString monthFlags = pf(14).asString();
    const auto flag = [&monthFlags](int position) {
        return monthFlags.size() >= position && monthFlags.at(position - 1) == QLatin1Char('I');
    };
    m.fourChildrenMother = flag(3);
    if (flag(1))
        m.familyAllowanceShare = qMax<Money>(0, moneyFromValue(pf(15).value()));
    int chosenTarget = 0;
    for (; !q.eof() && q.field(0).asInt() == 0; q.next()) {
        if (pf(16).isNull())
            continue; // no item
        in.hasOpenItems = true;
        if (pf(7).isNull())
            continue;
        const int code = pf(7).asInt();
        if (code > 0 && computed.contains(code)) {
            in.hasComputedItems = true;
            in.computedItems.append({code, moneyFromValue(pf(8).value())});
            if (code == roles.transfer)
                chosenTarget = pf(9).asInt();
            continue;
        }
        m.items << EnteredItem{
            PayElement{code, pf(10).asInt(), pf(11).asInt(), pf(12).asInt(), pf(13).asString()},
            moneyFromValue(pf(8).value())};
    }
    if (m.items.isEmpty())
        return in;

    int ownAccount = 0;
    for (; !q.eof(); q.next()) {
        switch (q.field(0).asInt()) {
        case 1:
            m.dependantMonths << xf(1).asString();
            break;
        case 2:
            m.courtOrders << CourtOrder{xf(2).asInt(),
                                        moneyFromValue(xf(3).value()),
                                        static_cast<int>(moneyFromValue(xf(4).value())),
                                        moneyFromValue(xf(5).value()),
                                        moneyFromValue(xf(6).value()),
                                        xf(7).asInt(),
                                        moneyFromValue(xf(8).value()),
                                        moneyFromValue(xf(9).value())};
            break;
        case 3:
            ownAccount = xf(2).asInt();
            break;
        case 4:
            m.priorTaxBase = moneyFromValue(xf(3).value());
            break;
        default:
            addEarlierItem(m.earlierRuns, roles,
                           PayElement{xf(2).asInt(), 0, xf(6).asInt(), xf(7).asInt(), xf(1).asString()},
                           moneyFromValue(xf(3).value()), moneyFromValue(xf(4).value()),
                           moneyFromValue(xf(5).value()));
            break;
        }
    }
    // The net goes to the target the clerk chose on the transfer item, else to the own account.
    if (roles.transfer > 0)
        m.transferTarget = chosenTarget > 0 ? chosenTarget : ownAccount;
    return in;
}

} // namespace payroll
