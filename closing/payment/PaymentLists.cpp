#include "closing/payment/PaymentLists.h"

#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace payment {

namespace {

bool tableExists(platform::Connection& c, const QString& table)
{
    platform::Query exists(c, c.dialect().tableExistsQuery());
    exists.bind(QStringLiteral("table"), table);
    exists.open();
    return !exists.isEmpty();
}

void call(platform::Connection& c, const QString& procedure, const QList<QVariant>& values)
{
    platform::StoredProc proc(c, procedure);
    proc.declareParameters();
    for (int i = 0; i < values.size(); ++i)
        proc.param(i + 1).setValue(values.at(i));
    proc.execProc();
}

} // namespace

QList<Payout> PaymentLists::payouts(platform::Connection& instance, bool withTrial, int currentYear,
                                    int currentMonth)
{
    platform::Query q(instance,
                      QStringLiteral("SELECT ev, ho, fokifsz, megjegyzes FROM zrk_naplo WHERE fokifsz > 0 "
                                     "ORDER BY ev, ho, fokifsz"));
    q.open();
    QList<Payout> result;
    for (q.first(); !q.eof(); q.next())
        result.append(
            {q.field(0).asInt(), q.field(1).asInt(), q.field(2).asInt(), q.field(3).asString().trimmed()});
    if (withTrial) {
        const Payout trial{currentYear, currentMonth, 0, QStringLiteral("Próbalista")};
        // The trial list goes after the payouts of its period (closing number 0 sorts before them, so
        // its place is found by year and month only).
        qsizetype at = 0;
        while (at < result.size() &&
               (result.at(at).year < trial.year ||
                (result.at(at).year == trial.year && result.at(at).month <= trial.month)))
            ++at;
        result.insert(at, trial);
    }
    return result;
}

QList<ListedPerson> PaymentLists::persons(platform::Connection& instance, const PaymentListChoice& choice)
{
    QString sql = QStringLiteral("SELECT k.szemely, k.nev, k.szem_id FROM zrk_kszt k WHERE k.szemely > 0 "
                                 "AND k.szemely BETWEEN :szemtol AND :szemig AND k.nev COLLATE hu >= :nevtol "
                                 "AND k.nev COLLATE hu <= :nevig "
                                 "AND COALESCE(k.szerv, 0) BETWEEN :szervtol AND :szervig AND "
                                 "COALESCE(k.kifh, 0) BETWEEN :kifhtol AND :kifhig "
                                 "AND EXISTS (SELECT 1 FROM zrk_jogc j WHERE j.szem_id = k.szem_id AND j.ev "
                                 "= :ev AND j.fokifsz = :fokifsz)");
    bool payable = false;
    if (choice.mode == u'A') {
        sql += QStringLiteral(
            " AND (SELECT COALESCE(SUM(CASE WHEN t.tipus = 1 THEN j.osszeg ELSE -j.osszeg END), 0) "
            "FROM zrk_jogc j JOIN zrk_jt t ON t.jogcim = j.jogcim WHERE j.szem_id = k.szem_id "
            "AND j.ev = :ev2 AND j.fokifsz = :fokifsz2 "
            "AND SUBSTR(COALESCE(t.dio, ''), 15, 1) = 'I') <> 0");
        payable = true;
    } else if (choice.mode == u'O' && choice.payout.closing == 0) {
        sql += choice.runKind == u'B' ? QStringLiteral(" AND k.szamfb = 'I'")
                                      : QStringLiteral(" AND k.szamfa = 'I'");
    } else if (choice.mode == u'U') {
        // Without the sick-pay day table there is no sick-pay record to print a voucher for.
        if (!tableExists(instance, QStringLiteral("zrk_tp_kiido")))
            return {};
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM zrk_jogc s JOIN zrk_tp_kiido p ON p.jogc_id = s.id "
                              "WHERE s.szem_id = k.szem_id AND s.ev > 2014)");
    }
    sql += choice.order == 1 ? QStringLiteral(" ORDER BY k.nev COLLATE hu, k.szemely")
                             : QStringLiteral(" ORDER BY k.szemely");
    platform::Query q(instance, sql);
    q.bind(QStringLiteral("szemtol"), choice.personFrom)
        .bind(QStringLiteral("szemig"), choice.personTo)
        .bind(QStringLiteral("nevtol"), choice.nameFrom)
        .bind(QStringLiteral("nevig"), choice.nameTo)
        .bind(QStringLiteral("szervtol"), choice.unitFrom)
        .bind(QStringLiteral("szervig"), choice.unitTo)
        .bind(QStringLiteral("kifhtol"), choice.payPlaceFrom)
        .bind(QStringLiteral("kifhig"), choice.payPlaceTo)
        .bind(QStringLiteral("ev"), choice.payout.year)
        .bind(QStringLiteral("fokifsz"), choice.payout.closing);
    if (payable)
        q.bind(QStringLiteral("ev2"), choice.payout.year)
            .bind(QStringLiteral("fokifsz2"), choice.payout.closing);
    q.open();
    QList<ListedPerson> result;
    for (q.first(); !q.eof(); q.next())
        result.append({q.field(0).asInt(), q.field(1).asString(), q.field(2).asInt()});
    return result;
}

bool PaymentLists::fill(platform::Connection& instance, const PaymentListChoice& c, int listId)
{
    const QList<QVariant> ranges{c.personFrom, c.personTo,     c.unitFrom,
                                 c.unitTo,     c.payPlaceFrom, c.payPlaceTo};
    const QList<QVariant> head{listId, c.payout.year, c.payout.closing};
    if (c.payout.closing == 0 && (c.mode == u'A' || c.mode == u'C')) {
        // A trial list's documents take the open items of the chosen run and month, as its payslips do.
        platform::Query trial(instance, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, nt0, ch0, n0) VALUES "
                                                       "(:id, -1, '101', :ch0, :n0)"));
        trial.bind(QStringLiteral("id"), listId)
            .bind(QStringLiteral("ch0"), QString(c.runKind))
            .bind(QStringLiteral("n0"), c.payout.month);
        trial.execSql();
    }
    switch (c.mode.unicode()) {
    case u'A':
        call(instance, QStringLiteral("ZRK_alairo"), head + ranges + QList<QVariant>{c.order});
        return true;
    case u'C':
        call(instance, QStringLiteral("ZRK_hkciml"),
             head + ranges + QList<QVariant>{c.order, c.payslipDate, c.breakPoint});
        return true;
    case u'K': {
        platform::Query percentages(
            instance, QStringLiteral(
                          "INSERT INTO zrk_wlist (id, ssz, nt0, n1, n2, n3, n4, n5, n6, n7, n8, n9, n10, "
                          "n11, n12, ch0, n0) VALUES (:id, 0, '101', :n1, :n2, :n3, :n4, :n5, :n6, :n7, :n8, "
                          ":n9, :n10, :n11, :n12, :ch0, :n0)"));
        // The row also tells the payslips the trial list's run and the payout's month.
        percentages.bind(QStringLiteral("id"), listId)
            .bind(QStringLiteral("ch0"), QString(c.runKind))
            .bind(QStringLiteral("n0"), c.payout.month);
        for (int i = 0; i < 12; ++i)
            percentages.bind(QStringLiteral("n%1").arg(i + 1),
                             i < c.percentages.size() ? c.percentages.at(i) : 100);
        percentages.execSql();
        call(instance, QStringLiteral("ZRK_hkegy"), head + ranges + QList<QVariant>{c.order, c.payslipDate});
        return true;
    }
    case u'O':
        call(instance, QStringLiteral("ZRK_kifossz"),
             head + QList<QVariant>{c.payout.month, c.unitFrom, c.unitTo, c.payPlaceFrom, c.payPlaceTo,
                                    c.personFrom, c.personTo, QString(c.runKind)});
        return true;
    default:
        return false;
    }
}

} // namespace payment
