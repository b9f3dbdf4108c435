/*
 * Replaces one person's computed pay items of a period and run, and brings the month row up to
 * date. The old items go first, then the new ones are inserted, then the month's figures are
 * written; the delete selects by element code, so run after the insert it would take the new items
 * too. The steps share the ResultTarget as their key. They are separate statements and no
 * transaction is opened here, so the caller has to hold one around them.
 */
#include "payroll/calculation/PayrollResultWriter.h"

#include "core/procedures/CoreProcedures.h"
#include "payroll/calculation/CalculatedItem.h"
#include "platform/data/Query.h"

namespace payroll {

using platform::Query;

// Only items with fokifsz = 0 go, so an item already closed under a payment stays even when its
// element is a computed one. The statement has five fixed placeholders, c0 to c4, and
// computedCodes has to give a code for each of them.
void PayrollResultWriter::removeComputed(const ResultTarget& t, const PayrollRoles& roles) const
{
    Query q(instance_,
            QStringLiteral("DELETE FROM zrk_jogc WHERE szem_id = :p AND ev = :ev AND honap = :ho "
                           "AND ab = :ab AND fokifsz = 0 AND jogcim IN (:c0, :c1, :c2, :c3, :c4)"));
    q.bind(QStringLiteral("p"), t.person)
        .bind(QStringLiteral("ev"), t.year)
        .bind(QStringLiteral("ho"), t.month)
        .bind(QStringLiteral("ab"), t.run);
    const QList<int> codes = PayrollInputs::computedCodes(roles);
    // A role without an element has code 0, which is bound as -1 so that the delete cannot match
    // items stored with code 0. Codes 501 and 0, for example, bind c0 = 501 and c1 = -1.
    for (int i = 0; i < codes.size(); ++i)
        q.bind(QStringLiteral("c%1").arg(i), codes.at(i) > 0 ? codes.at(i) : -1);
    q.execSql();
}

void PayrollResultWriter::insertItems(const ResultTarget& t, const PersonInputs& in,
                                      const PayrollRoles& roles, const QList<PayElement>& roleElements,
                                      const QList<ComputedItem>& items) const
{
    // With no items the statement would end in an empty VALUES list, which is not valid SQL.
    if (items.isEmpty())
        return;
    // Both lookups go by element code. An item whose element is not among roleElements is still
    // written, with order 0 and kind 0.
    QHash<int, int> orders;
    QHash<int, int> kinds;
    for (const PayElement& e : roleElements) {
        orders.insert(e.code, e.order);
        kinds.insert(e.code, e.kind);
    }
    // The number drawn is taken as the last of a block of items.size() ids. With three items and
    // 103 drawn, id starts at 100, and the increment before each use gives 101, 102 and 103.
    int id = database::drawNextId(instance_, static_cast<int>(items.size())) - static_cast<int>(items.size());
    // All of the person's items in one statement: a row of values each, their parameters numbered.
    QString rows;
    for (qsizetype n = 0; n < items.size(); ++n) {
        // Parameters ending in %2 belong to one row; the others, such as :p and :dnap, are shared
        // by the rows and bound once. The order of the values must match the column list of the
        // INSERT below.
        rows += QStringLiteral(
                    "%1(:id%2, :p, :szemely, :jogcim%2, :ev, :ho, :ab, :kifsz, 0, "
                    "CAST(:osszeg%2 AS NUMERIC(15, 2)), :kezeles%2, CAST(:alap%2 AS NUMERIC(15, 2)), "
                    "CAST(:levalap%2 AS NUMERIC(15, 2)), :elojel%2, CAST(:keret%2 AS NUMERIC(15, 2)), "
                    "CAST(:hatralek%2 AS NUMERIC(15, 2)), CAST(:korrekcio%2 AS NUMERIC(15, 2)), "
                    "CAST(:korrekcio%2 AS NUMERIC(15, 2)), 0, 0, :partner%2, :d3, :d3, :d4, :d4, :dnap, "
                    "CAST(:csk04_%2 AS NUMERIC(15, 2)), CAST(:csk14_%2 AS NUMERIC(15, 2)), :crd, :cru)")
                    .arg(n == 0 ? QString() : QStringLiteral(", "))
                    .arg(n);
    }
    Query q(
        instance_,
        QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, szemely, jogcim, ev, honap, ab, kifsz, fokifsz, "
                       "osszeg, kezeles, alap, levalap, elojel, keret, hatralek, korrekcio, szazalek, also, "
                       "felso, partner, d3, d3e, d4, d4e, dnap, csk_04, csk_14, crd, cru) VALUES ") +
            rows);
    // The entry stamp: the period's month, then the day's month and day.
    const int dnap = t.month * 10000 + t.now.date().month() * 100 + t.now.date().day();
    // A March period calculated on 5 April gets the stamp 3 * 10000 + 4 * 100 + 5 = 30405.
    q.bind(QStringLiteral("p"), t.person)
        .bind(QStringLiteral("szemely"), in.personnelNumber)
        .bind(QStringLiteral("ev"), t.year)
        .bind(QStringLiteral("ho"), t.month)
        .bind(QStringLiteral("ab"), t.run)
        .bind(QStringLiteral("kifsz"), in.paymentNumber)
        .bind(QStringLiteral("d3"), in.d3)
        .bind(QStringLiteral("d4"), in.d4)
        .bind(QStringLiteral("dnap"), dnap)
        .bind(QStringLiteral("crd"), t.now)
        .bind(QStringLiteral("cru"), calculationUser);
    for (qsizetype n = 0; n < items.size(); ++n) {
        const ComputedItem& item = items.at(n);
        const int kind = kinds.value(item.element);
        // The two figures are decided apart: the tax by its role, the other by the element's kind.
        // A tax item of kind 2 therefore carries its amount in both columns, a contribution item
        // of kind 3 only in csk_14.
        const Money deducted = item.element == roles.tax ? item.amount : 0;
        const Money computed = kind == 2 || kind == 3 ? item.amount : 0;
        // Gives the same names as the numbered placeholders above: "osszeg" in the third row (n =
        // 2) becomes "osszeg2".
        const auto name = [n](const char* column) {
            return QString::fromLatin1(column) + QString::number(n);
        };
        q.bind(name("id"), ++id)
            .bind(name("jogcim"), item.element)
            .bind(name("osszeg"), moneyText(item.amount))
            .bind(name("kezeles"), orders.value(item.element))
            .bind(name("alap"), moneyText(item.base))
            .bind(name("levalap"), moneyText(item.netBase))
            .bind(name("elojel"), item.sign)
            .bind(name("keret"), moneyText(item.frame))
            .bind(name("hatralek"), moneyText(item.remainder))
            .bind(name("korrekcio"), moneyText(item.credit))
            .bind(name("partner"), item.partner)
            .bind(name("csk04_"), moneyText(deducted))
            .bind(name("csk14_"), moneyText(computed));
    }
    q.execSql();
}

void PayrollResultWriter::writeMonth(const ResultTarget& t, const MonthBases& b) const
{
    // The list drives both the SET clause and the bindings, so each name must be the column's own
    // name and serves as its parameter too.
    const QList<std::pair<const char*, Money>> values{
        {"brutto", b.gross},
        {"rend", b.regularIncome},
        {"nrend", b.irregularIncome},
        {"anya4mentes", b.fourChildrenExempt},
        {"u25mentes", b.under25Exempt},
        {"szemkedv", b.personalAllowance},
        {"frisshkedv", b.firstMarriage},
        {"csaladkedv", b.familyAllowance},
        {"csjkedv", b.familyCredit},
        {"adoelo", b.tax},
        {"adoelr", b.regularTax},
        {"adoelnr", b.irregularTax},
        {"dtbjalap", b.contributionBase},
        {"dtbjlev", b.contribution},
        {"tbjalapn", b.employerTaxBase},
        {"tbjlevn", b.employerTax},
        {"levonas", b.deductions},
        {"letiltas", b.garnished},
        {"netto", b.net},
    };
    QString set;
    for (const auto& [column, value] : values) {
        Q_UNUSED(value)
        set += QStringLiteral("%1 = CAST(:%1 AS NUMERIC(15, 2)), ").arg(QString::fromLatin1(column));
    }
    // The pairs above each end in a comma, so this last assignment has to follow them to close the
    // list.
    set += QStringLiteral("csp1 = :csp1");
    Query update(
        instance_,
        QStringLiteral("UPDATE zrk_havi SET %1 WHERE szem_id = :p AND ev = :ev AND honap = :ho").arg(set));
    const auto bindAll = [&](Query& q) {
        for (const auto& [column, value] : values)
            q.bind(QString::fromLatin1(column), moneyText(value));
        q.bind(QStringLiteral("csp1"), b.dependants)
            .bind(QStringLiteral("p"), t.person)
            .bind(QStringLiteral("ev"), t.year)
            .bind(QStringLiteral("ho"), t.month);
    };
    bindAll(update);
    // The returned count tells whether the person has a row for the month; 0 leads to the insert.
    if (update.execSql() > 0)
        return;
    // No month row yet: one with a new id, then the same values.
    Query insert(instance_, QStringLiteral("INSERT INTO zrk_havi (id, szem_id, ev, honap, ver) "
                                           "VALUES (:id, :p, :ev, :ho, 1)"));
    insert.bind(QStringLiteral("id"), database::drawNextId(instance_))
        .bind(QStringLiteral("p"), t.person)
        .bind(QStringLiteral("ev"), t.year)
        .bind(QStringLiteral("ho"), t.month)
        .execSql();
    // The new row holds only its key and ver, so the first update is repeated to fill in the
    // figures. It relies on the values bound before the first execution.
    update.execSql();
}

void PayrollResultWriter::write(const ResultTarget& t, const PersonInputs& in, const PayrollRoles& roles,
                                const QList<PayElement>& roleElements, const GrossToNetResult& result) const
{
    // The flag comes from the inputs, which must have been read for the same person, period and
    // run as the target; otherwise old items would stay beside the new ones.
    if (in.hasComputedItems)
        removeComputed(t, roles);
    insertItems(t, in, roles, roleElements, result.items);
    writeMonth(t, result.month);
}

} // namespace payroll
