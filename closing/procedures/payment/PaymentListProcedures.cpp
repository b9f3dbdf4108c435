// Stand-ins of the procedures that fill the work lists of the payment documents. Each writes plain
// factual rows from the pay items of one payout (year and closing number; closing number 0 is the trial
// list of the open items) of the persons in the given ranges, under the list id it is given.
//
// Amounts: an item counts in the payable amount when character 15 of its element's flags (`dio`) is
// 'I'; earnings (element `tipus` 1) add to it, every other element subtracts.
#include "closing/procedures/payment/PaymentListProcedures.h"

#include "closing/procedures/WorkListTexts.h"
#include "closing/procedures/payment/CashDenominations.h"
#include "core/text/DateRoutines.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QDateTime>

namespace database {

namespace {

using platform::ParamType;
using platform::ProcedureContext;
using platform::ProcParameter;
using platform::Query;

using worklisttexts::groupedWhole;
using worklisttexts::quantityText;

ProcParameter input(const char* name, ParamType type = ParamType::Integer, int size = 0)
{
    ProcParameter p;
    p.name = QString::fromLatin1(name);
    p.type = type;
    p.size = size;
    return p;
}

// The persons of the ranges (the pay place and unit of a person without one count as 0).
const QString PersonRange = QStringLiteral("k.szemely > 0 AND k.szemely BETWEEN :szemtol AND :szemig "
                                           "AND COALESCE(k.szerv, 0) BETWEEN :szervtol AND :szervig "
                                           "AND COALESCE(k.kifh, 0) BETWEEN :kifhtol AND :kifhig");

// The items of the payout with their element and person.
const QString PayoutItems =
    QStringLiteral("zrk_jogc j JOIN zrk_jt t ON t.jogcim = j.jogcim JOIN zrk_kszt k ON k.szem_id = j.szem_id "
                   "WHERE j.ev = :ev AND j.fokifsz = :fokifsz AND ");

const QString Payable = QStringLiteral("SUBSTR(COALESCE(t.dio, ''), 15, 1) = 'I'");
const QString Signed = QStringLiteral("CASE WHEN t.tipus = 1 THEN j.osszeg ELSE -j.osszeg END");
// The payslip and summary block of an element: 2 earnings, 3 taxes and contributions, 4 deductions.
const QString Block =
    QStringLiteral("CASE WHEN t.tipus = 1 THEN '2' WHEN t.tipus IN (2, 3) THEN '3' ELSE '4' END");

void bindRange(Query& q, ProcedureContext& ctx)
{
    for (const char* name : {"szemtol", "szemig", "szervtol", "szervig", "kifhtol", "kifhig"})
        q.bind(QString::fromLatin1(name), ctx.inInt(QStringLiteral("@xb") + QString::fromLatin1(name)));
}

void bindPayout(Query& q, ProcedureContext& ctx)
{
    q.bind(QStringLiteral("id"), ctx.inInt(QStringLiteral("@xbid")))
        .bind(QStringLiteral("ev"), ctx.inInt(QStringLiteral("@xbev")))
        .bind(QStringLiteral("fokifsz"), ctx.inInt(QStringLiteral("@xbfokifsz")));
    bindRange(q, ctx);
}

QString personOrder(ProcedureContext& ctx, const QString& alias = QStringLiteral("k"))
{
    return ctx.inInt(QStringLiteral("@xborder")) == 1
               ? QStringLiteral("%1.nev COLLATE hu, %1.szemely").arg(alias)
               : QStringLiteral("%1.szemely").arg(alias);
}

QString payoutText(int year, int closing)
{
    return closing == 0 ? QStringLiteral("Év: %1   Próbalista").arg(year)
                        : QStringLiteral("Év: %1   Kifizetés: %2").arg(year).arg(closing);
}

QString wholeText(const QString& expression)
{
    return QStringLiteral("CAST(CAST(ROUND(%1) AS BIGINT) AS VARCHAR(20))").arg(expression);
}

// What a payslip list is of: the payout's year and closing number; for the trial list (closing number
// 0) the run whose open items it shows ('A' month-end, 'B' ad hoc) and the month, which the caller puts
// into its percentages row (nt0 101: ch0 the run, n0 the month). Without that row the trial list is
// the month-end run's; the month is the payout's own (its items' latest month). The trial list holds
// what the closing of its run will pay, the open items of that month and run, as the summary does.
struct PayslipPayout {
    int year = 0;
    int closing = 0;
    QString run = QStringLiteral("A");
    int month = 0;

    // The payout's items, for the WHERE clause of a query over zrk_jogc j joined with its element t
    // and person k; bound through bind().
    QString items() const
    {
        if (closing > 0)
            return QStringLiteral("j.ev = :ev AND j.fokifsz = :fokifsz");
        return month > 0 ? QStringLiteral("j.ev = :ev AND j.fokifsz = 0 AND j.honap = :ho AND j.ab = :ab")
                         : QStringLiteral("j.ev = :ev AND j.fokifsz = 0 AND j.ab = :ab");
    }
    // The payout's items with their element t and person k, for a FROM clause followed by more conditions.
    QString itemsFrom() const
    {
        return QStringLiteral(
                   "zrk_jogc j JOIN zrk_jt t ON t.jogcim = j.jogcim JOIN zrk_kszt k ON k.szem_id = "
                   "j.szem_id WHERE ") +
               items() + QStringLiteral(" AND ");
    }
    void bind(Query& q) const
    {
        q.bind(QStringLiteral("ev"), year);
        if (closing > 0) {
            q.bind(QStringLiteral("fokifsz"), closing);
            return;
        }
        q.bind(QStringLiteral("ab"), run);
        if (month > 0)
            q.bind(QStringLiteral("ho"), month);
    }
};

PayslipPayout payslipPayout(ProcedureContext& ctx)
{
    platform::Connection& c = ctx.connection();
    PayslipPayout p;
    p.year = ctx.inInt(QStringLiteral("@xbev"));
    p.closing = ctx.inInt(QStringLiteral("@xbfokifsz"));
    Query choice(c, QStringLiteral("SELECT ch0, n0 FROM zrk_wlist WHERE id = :id AND nt0 = '101'"));
    choice.bind(QStringLiteral("id"), ctx.inInt(QStringLiteral("@xbid"))).open();
    if (!choice.isEmpty()) {
        const QString run = choice.field(0).asString().trimmed().toUpper();
        if (run == QLatin1String("B"))
            p.run = run;
        p.month = qRound(choice.field(1).asFloat());
    }
    if (p.closing > 0 || p.month <= 0) {
        Query month(c, QStringLiteral("SELECT COALESCE(MAX(j.honap), 0) FROM zrk_jogc j WHERE ") + p.items());
        p.bind(month);
        month.open();
        p.month = month.isEmpty() ? 0 : month.field(0).asInt();
    }
    return p;
}

// ZRK_hkegy: the payslips of one payout, for the persons of the ranges with an item of it, under the
// list @xbid in the chosen order:
//   nt0 0, nt1 0  the person rows, dated @mainap;
//   nt0 0, nt1 1  the period ("Időszak: 2024. március"), the payout (or "Próbalista") and the tax id;
//   nt0 1         the time data of the payout by time code: the code and its name, the days and hours;
//                 the trial list of the month-end run shows the month's open time rows;
//   nt0 2, 3, 4   one line per pay element with the payable and the not payable sum in the earnings,
//                 taxes and contributions, or deductions block;
//   nt0 5         the net payable amount;
//   nt0 60, 6     the settlement of the taxes and contributions: the titles, then one line per element of
//                 the taxes and contributions block with its base (month, year to date), its rate, its
//                 amount (year to date, month) and the month's amount withheld from the person or borne
//                 by the employer;
//   nt0 9, 10     the month's allowances against the tax (month and year to date) and the month's gross
//                 and net income, from the person's month row.
// The trial list takes only the open items of its own run: the other run's open items are not paid
// with it.
void fillPayslips(ProcedureContext& ctx)
{
    platform::Connection& c = ctx.connection();
    const int listId = ctx.inInt(QStringLiteral("@xbid"));
    const PayslipPayout payout = payslipPayout(ctx);
    const QString items = payout.itemsFrom();
    const auto bindAll = [&](Query& q) {
        q.bind(QStringLiteral("id"), listId);
        payout.bind(q);
        bindRange(q, ctx);
    };
    const QString listed = QStringLiteral(
        "(SELECT w.szem_id FROM zrk_wlist w WHERE w.id = :id2 AND w.nt0 = '0' AND w.nt1 = '0')");

    Query persons(c,
                  QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, nt0, nt1) "
                                 "SELECT CAST(:id AS INTEGER), ROW_NUMBER() OVER (ORDER BY %1), k.szem_id, "
                                 "k.szemely, k.nev, '0', '0' FROM zrk_kszt k WHERE %2 AND EXISTS "
                                 "(SELECT 1 FROM zrk_jogc j WHERE j.szem_id = k.szem_id AND %3)")
                      .arg(personOrder(ctx), PersonRange, payout.items()));
    bindAll(persons);
    persons.execSql();
    Query dated(
        c, QStringLiteral("UPDATE zrk_wlist SET dat1 = :mainap WHERE id = :id AND nt0 = '0' AND nt1 = '0'"));
    dated.bind(QStringLiteral("mainap"), ctx.in(QStringLiteral("@mainap")).toDateTime())
        .bind(QStringLiteral("id"), listId);
    dated.execSql();

    const QString period =
        payout.month >= 1 && payout.month <= 12
            ? QStringLiteral("Időszak: %1. %2").arg(payout.year).arg(MonthName(payout.month).toLower())
            : QStringLiteral("Év: %1").arg(payout.year);
    Query heads(c,
                QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nt0, nt1, ch0, ch1, ch2) "
                               "SELECT id, 1, szem_id, szemely, '0', '1', CAST(:period AS VARCHAR(255)), "
                               "CAST(:payout AS VARCHAR(255)), "
                               "'Adóazonosító jel: ' || COALESCE((SELECT k.adosz FROM zrk_kszt k "
                               "WHERE k.szem_id = w.szem_id), '') FROM zrk_wlist w "
                               "WHERE w.id = :id AND w.nt0 = '0' AND w.nt1 = '0'"));
    heads.bind(QStringLiteral("id"), listId)
        .bind(QStringLiteral("period"), period)
        .bind(QStringLiteral("payout"), payout.closing == 0
                                            ? QStringLiteral("Próbalista")
                                            : QStringLiteral("Kifizetés: %1").arg(payout.closing));
    heads.execSql();

    // The time data: the payout's closed rows, or the month's open ones on the month-end trial list.
    if (payout.closing > 0 || payout.run == QLatin1String("A")) {
        const QString timeRows =
            payout.closing > 0
                ? QStringLiteral("t.ev = :ev AND t.fokifsz = :fokifsz")
                : QStringLiteral("t.ev = :ev AND t.honap = :ho AND COALESCE(t.fokifsz, 0) = 0");
        Query time(c, QStringLiteral(
                          "SELECT t.szem_id, MIN(k.szemely), t.kod, COALESCE(MIN(c.nev), ''), "
                          "SUM(CASE WHEN COALESCE(t.nap2, 0) > 0 THEN t.nap2 WHEN COALESCE(t.nap1, 0) > 0 "
                          "THEN t.nap1 WHEN t.tol > 0 AND t.ig >= t.tol THEN t.ig - t.tol + 1 ELSE 0 END), "
                          "SUM(COALESCE(t.ora, 0)) FROM zrk_tido t JOIN zrk_kszt k ON k.szem_id = t.szem_id "
                          "LEFT JOIN zrk_kod c ON c.tipus = 'I' AND c.kod = t.kod "
                          "WHERE %1 AND t.szem_id IN %2 GROUP BY t.szem_id, t.kod ORDER BY t.szem_id, t.kod")
                          .arg(timeRows, listed));
        time.bind(QStringLiteral("id2"), listId).bind(QStringLiteral("ev"), payout.year);
        if (payout.closing > 0)
            time.bind(QStringLiteral("fokifsz"), payout.closing);
        else
            time.bind(QStringLiteral("ho"), payout.month);
        time.open();
        // One prepared statement: the days and hours are written alike from both engines.
        Query line(c, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nt0, nev, ch0) "
                                     "VALUES (:id, :ssz, :szem_id, :szemely, '1', :nev, :ch0)"));
        int ssz = 0;
        for (time.first(); !time.eof(); time.next()) {
            line.bind(QStringLiteral("id"), listId)
                .bind(QStringLiteral("ssz"), ++ssz)
                .bind(QStringLiteral("szem_id"), time.field(0).asInt())
                .bind(QStringLiteral("szemely"), time.field(1).value())
                .bind(QStringLiteral("nev"), (QString::number(time.field(2).asInt()) + QLatin1Char(' ') +
                                              time.field(3).asString().trimmed())
                                                 .left(80))
                .bind(QStringLiteral("ch0"),
                      quantityText(time.field(4).asFloat()) + QStringLiteral(" nap, ") +
                          quantityText(time.field(5).asFloat()) + QStringLiteral(" óra"))
                .execSql();
        }
    }

    Query blocks(
        c,
        QStringLiteral(
            "INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, jogcim, n1, n2, nt0) "
            "SELECT CAST(:id AS INTEGER), ROW_NUMBER() OVER (ORDER BY j.szem_id, MIN(t.kezeles), j.jogcim), "
            "j.szem_id, MIN(k.szemely), MIN(t.nev), j.jogcim, "
            "SUM(CASE WHEN %1 THEN j.osszeg ELSE 0 END), "
            "SUM(CASE WHEN %1 THEN 0 ELSE j.osszeg END), %2 FROM %3 %4 "
            "GROUP BY j.szem_id, j.jogcim, t.tipus")
            .arg(Payable, Block, items, PersonRange));
    bindAll(blocks);
    blocks.execSql();

    // The net amount of each person, written with thousands grouping as the payslip prints it.
    Query nets(
        c, QStringLiteral("SELECT j.szem_id, MIN(k.szemely), %1 FROM %2 %3 GROUP BY j.szem_id")
               .arg(wholeText(QStringLiteral("SUM(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(Payable, Signed)),
                    items, PersonRange));
    payout.bind(nets);
    bindRange(nets, ctx);
    nets.open();
    Query net(c, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nt0, ch0, ch1) "
                                "VALUES (:id, 1, :szem_id, :szemely, '5', 'Kifizetendő összeg:', :text)"));
    for (nets.first(); !nets.eof(); nets.next()) {
        net.bind(QStringLiteral("id"), listId)
            .bind(QStringLiteral("szem_id"), nets.field(0).asInt())
            .bind(QStringLiteral("szemely"), nets.field(1).value())
            .bind(QStringLiteral("text"), groupedWhole(nets.field(2).asString().toLongLong()));
        net.execSql();
    }

    // The settlement of the taxes and contributions. Year to date: the year's closed items of the
    // element up to this payout, and on the trial list the trial's own items too.
    const QString yearToDate =
        payout.closing > 0
            ? QStringLiteral("y.ev = :yev AND y.fokifsz > 0 AND y.fokifsz <= :yfok")
            : QStringLiteral("y.ev = :yev AND (y.fokifsz > 0 OR (y.fokifsz = 0 AND y.ab = :yab))");
    const auto cumulative = [&](const char* column) {
        return QStringLiteral(
                   "(SELECT COALESCE(SUM(y.%1), 0) FROM zrk_jogc y WHERE y.szem_id = j.szem_id AND "
                   "y.jogcim = j.jogcim AND %2)")
            .arg(QString::fromLatin1(column), yearToDate);
    };
    Query settlement(
        c,
        QStringLiteral(
            "INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nt0, ch0, n1, n2, ch2, n3, n4, n5, n6, "
            "jogcim) "
            "SELECT CAST(:id AS INTEGER), ROW_NUMBER() OVER (ORDER BY j.szem_id, MIN(t.kezeles), j.jogcim), "
            "j.szem_id, MIN(k.szemely), '6', MIN(t.nev), SUM(COALESCE(j.alap, 0)), %1, '', %2, "
            "SUM(j.osszeg), "
            "SUM(CASE WHEN %3 THEN j.osszeg ELSE 0 END), SUM(CASE WHEN %3 THEN 0 ELSE j.osszeg END), "
            "j.jogcim "
            "FROM %4 t.tipus IN (2, 3) AND %5 GROUP BY j.szem_id, j.jogcim")
            .arg(cumulative("alap"), cumulative("osszeg"), Payable, items, PersonRange));
    bindAll(settlement);
    settlement.bind(QStringLiteral("yev"), payout.year);
    if (payout.closing > 0)
        settlement.bind(QStringLiteral("yfok"), payout.closing);
    else
        settlement.bind(QStringLiteral("yab"), payout.run);
    settlement.execSql();
    // Each element's rate ("15 %", "18,5 %"), written alike from both engines.
    Query rates(c,
                QStringLiteral("SELECT jogcim, MIN(szszaz) FROM zrk_jt WHERE jogcim IN (SELECT w.jogcim FROM "
                               "zrk_wlist w WHERE w.id = :id AND w.nt0 = '6') GROUP BY jogcim"));
    rates.bind(QStringLiteral("id"), listId).open();
    Query rate(c, QStringLiteral(
                      "UPDATE zrk_wlist SET ch2 = :rate WHERE id = :id AND nt0 = '6' AND jogcim = :jogcim"));
    for (rates.first(); !rates.eof(); rates.next()) {
        const double percent = rates.field(1).asFloat();
        if (percent <= 0)
            continue;
        rate.bind(QStringLiteral("rate"), quantityText(percent) + QStringLiteral(" %"))
            .bind(QStringLiteral("id"), listId)
            .bind(QStringLiteral("jogcim"), rates.field(0).asInt())
            .execSql();
    }

    Query titles(c,
                 QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nt0, ch0, ch2, ch4, ch5) "
                                "SELECT id, 0, szem_id, MIN(szemely), '60', 'Alap', 'Mérték', 'Havi', "
                                "'Levont / munkáltatói' FROM zrk_wlist WHERE id = :id AND nt0 = '6' "
                                "GROUP BY id, szem_id"));
    titles.bind(QStringLiteral("id"), listId);
    titles.execSql();

    // The allowances and the gross and net income of the person's month row.
    struct MonthFigure {
        const char* section;
        const char* column;
        const char* text;
    };
    static const MonthFigure figures[] = {
        {"9", "szemkedv", "Személyi kedvezmény"},
        {"9", "frisshkedv", "Első házasok kedvezménye"},
        {"9", "csaladkedv", "Családi kedvezmény"},
        {"9", "csjkedv", "Családi járulékkedvezmény"},
        {"9", "u25mentes", "25 év alattiak kedvezménye"},
        {"10", "brutto", "Bruttó jövedelem"},
        {"10", "netto", "Nettó jövedelem"},
    };
    int order = 0;
    for (const MonthFigure& f : figures) {
        const QString column = QString::fromLatin1(f.column);
        const bool allowance = qstrcmp(f.section, "9") == 0;
        Query figure(
            c, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nt0, ch0, n3, n4) "
                              "SELECT CAST(:id AS INTEGER), CAST(:ssz AS INTEGER), h.szem_id, k.szemely, "
                              "CAST(:section AS VARCHAR(10)), CAST(:text AS VARCHAR(80)), %1, %2 "
                              "FROM zrk_havi h JOIN zrk_kszt k ON k.szem_id = h.szem_id "
                              "WHERE h.ev = :ev AND h.honap = :ho AND h.szem_id IN %3 AND "
                              "COALESCE(h.%4, 0) <> 0")
                   .arg(allowance
                            ? QStringLiteral("(SELECT COALESCE(SUM(y.%1), 0) FROM zrk_havi y WHERE "
                                             "y.szem_id = h.szem_id AND y.ev = h.ev AND y.honap <= h.honap)")
                                  .arg(column)
                            : QStringLiteral("h.") + column,
                        allowance ? QStringLiteral("h.") + column : QStringLiteral("NULL"), listed, column));
        figure.bind(QStringLiteral("id"), listId)
            .bind(QStringLiteral("ssz"), ++order)
            .bind(QStringLiteral("section"), QString::fromLatin1(f.section))
            .bind(QStringLiteral("text"), QString::fromUtf8(f.text))
            .bind(QStringLiteral("ev"), payout.year)
            .bind(QStringLiteral("ho"), payout.month)
            .bind(QStringLiteral("id2"), listId);
        figure.execSql();
    }
}

// ZRK_alairo: the signature list. A header line with the year and the payout (nt0 0); one row per person
// whose payable amount is not 0 (nt0 2: n1 the earnings, n3 the payable amount, n2 the signed sum of the
// items that are not paid out, ch1 a dotted line to sign on); one total row (nt0 3: n1 payable, n2 not
// payable).
void fillSignatureList(ProcedureContext& ctx)
{
    platform::Connection& c = ctx.connection();
    const int listId = ctx.inInt(QStringLiteral("@xbid"));

    Query head(c, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, nt0, ch0) VALUES (:id, 1, '0', :text)"));
    head.bind(QStringLiteral("id"), listId)
        .bind(QStringLiteral("text"),
              payoutText(ctx.inInt(QStringLiteral("@xbev")), ctx.inInt(QStringLiteral("@xbfokifsz"))));
    head.execSql();

    const PayslipPayout payout = payslipPayout(ctx);
    Query persons(
        c, QStringLiteral(
               "INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, nt0, n1, n2, n3, ch1) "
               "SELECT CAST(:id AS INTEGER), ROW_NUMBER() OVER (ORDER BY %1), k.szem_id, k.szemely, k.nev, "
               "'2', SUM(CASE WHEN t.tipus = 1 THEN j.osszeg ELSE 0 END), "
               "SUM(CASE WHEN %2 THEN 0 ELSE %3 END), SUM(CASE WHEN %2 THEN %3 ELSE 0 END), "
               "'..............................' FROM %4 %5 "
               "GROUP BY k.szem_id, k.szemely, k.nev "
               "HAVING SUM(CASE WHEN %2 THEN %3 ELSE 0 END) <> 0")
               .arg(personOrder(ctx), Payable, Signed, payout.itemsFrom(), PersonRange));
    persons.bind(QStringLiteral("id"), listId);
    payout.bind(persons);
    bindRange(persons, ctx);
    persons.execSql();

    Query total(
        c, QStringLiteral(
               "INSERT INTO zrk_wlist (id, ssz, nt0, nev, n1, n2) "
               "SELECT CAST(:id AS INTEGER), 1, '3', 'Összesen:', COALESCE(SUM(n3), 0), COALESCE(SUM(n2), 0) "
               "FROM zrk_wlist WHERE id = :id2 AND nt0 = '2'"));
    total.bind(QStringLiteral("id"), listId).bind(QStringLiteral("id2"), listId);
    total.execSql();
}

// ZRK_kifossz: the payment summary of the payout over the persons of the ranges. For the trial list
// (closing number 0) only the open items of the month @xbho and the run @xbab ('A' month-end, 'B'
// ad-hoc) count. A header line (nt0 0, ssz 1) with the year in n0 and the month in n1; one line per pay
// element in the earnings (2), taxes and contributions (3) and deductions (4) blocks (n1 code, ch0 name,
// n2 payable, n3 not payable); the other data (nt0 6): the number of persons and the net payable amount.
void fillSummary(ProcedureContext& ctx)
{
    platform::Connection& c = ctx.connection();
    const int listId = ctx.inInt(QStringLiteral("@xbid"));
    const int year = ctx.inInt(QStringLiteral("@xbev"));
    const int month = ctx.inInt(QStringLiteral("@xbho"));
    const int closing = ctx.inInt(QStringLiteral("@xbfokifsz"));
    const QString trial = QStringLiteral(" AND (j.fokifsz <> 0 OR (j.honap = :ho AND j.ab = :ab))");
    const auto bindAll = [&](Query& q) {
        bindPayout(q, ctx);
        q.bind(QStringLiteral("ho"), month).bind(QStringLiteral("ab"), ctx.inText(QStringLiteral("@xbab")));
    };

    Query head(c, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, nt0, ch0, n0, n1) "
                                 "VALUES (:id, 1, '0', :text, :year, :month)"));
    head.bind(QStringLiteral("id"), listId)
        .bind(QStringLiteral("text"),
              closing == 0 ? QStringLiteral("Próbalista, %1")
                                 .arg(ctx.inText(QStringLiteral("@xbab")) == QStringLiteral("B")
                                          ? QStringLiteral("eseti számfejtés")
                                          : QStringLiteral("hóvégi számfejtés"))
                           : QStringLiteral("Kifizetés: %1").arg(closing))
        .bind(QStringLiteral("year"), year)
        .bind(QStringLiteral("month"), month);
    head.execSql();

    Query lines(c,
                QStringLiteral(
                    "INSERT INTO zrk_wlist (id, ssz, nt0, n1, ch0, n2, n3) "
                    "SELECT CAST(:id AS INTEGER), ROW_NUMBER() OVER (ORDER BY MIN(t.kezeles), j.jogcim), %1, "
                    "j.jogcim, MIN(t.nev), SUM(CASE WHEN %2 THEN j.osszeg ELSE 0 END), "
                    "SUM(CASE WHEN %2 THEN 0 ELSE j.osszeg END) FROM %3 %4%5 "
                    "GROUP BY j.jogcim, t.tipus")
                    .arg(Block, Payable, PayoutItems, PersonRange, trial));
    bindAll(lines);
    lines.execSql();

    Query other(c, QStringLiteral(
                       "INSERT INTO zrk_wlist (id, ssz, nt0, ch0, n1, n2) "
                       "SELECT CAST(:id AS INTEGER), 1, '6', 'Dolgozók száma', COUNT(DISTINCT j.szem_id), 0 "
                       "FROM %1 %2%3")
                       .arg(PayoutItems, PersonRange, trial));
    bindAll(other);
    other.execSql();
    Query net(c, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, nt0, ch0, n1, n2) "
                                "SELECT CAST(:id AS INTEGER), 2, '6', 'Kifizetendő összesen', "
                                "COALESCE(SUM(CASE WHEN %1 THEN %2 ELSE 0 END), 0), 0 FROM %3 %4%5")
                     .arg(Payable, Signed, PayoutItems, PersonRange, trial));
    bindAll(net);
    net.execSql();
}

// ZRK_hkciml: the cash denominations of the payout. The row with ssz 0 carries the break point in nt0,
// the year in k1, the closing number in k2 and the number of persons paid in ch0; then, per person whose
// payable amount is above 0, one row per note or coin of the amount rounded to 5 forints (ch0 name, n1
// count, n2 amount, k0 sort key, k2 face value, n10 pay place, n11 unit). The split into notes and coins
// is done here, person by person, through one prepared statement.
void fillDenominations(ProcedureContext& ctx)
{
    platform::Connection& c = ctx.connection();
    const int listId = ctx.inInt(QStringLiteral("@xbid"));
    const PayslipPayout payout = payslipPayout(ctx);
    Query amounts(
        c, QStringLiteral("SELECT k.szem_id, k.szemely, k.nev, COALESCE(k.kifh, 0), "
                          "COALESCE(k.szerv, 0), %1 FROM %2 %3 GROUP BY k.szem_id, k.szemely, "
                          "k.nev, k.kifh, k.szerv ORDER BY %4")
               .arg(wholeText(QStringLiteral("SUM(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(Payable, Signed)),
                    payout.itemsFrom(), PersonRange, personOrder(ctx)));
    payout.bind(amounts);
    bindRange(amounts, ctx);
    amounts.open();

    Query row(c, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, ch0, n1, n2, k0, k2, "
                                "n10, n11) VALUES (:id, :ssz, :szem_id, :szemely, :nev, :ch0, :n1, :n2, :k0, "
                                ":k2, :n10, :n11)"));
    int ssz = 0;
    int paid = 0;
    for (amounts.first(); !amounts.eof(); amounts.next()) {
        const QList<DenominationCount> split =
            CashDenominations::split(amounts.field(5).asString().toLongLong());
        if (!split.isEmpty())
            ++paid;
        for (const DenominationCount& d : split) {
            row.bind(QStringLiteral("id"), listId)
                .bind(QStringLiteral("ssz"), ++ssz)
                .bind(QStringLiteral("szem_id"), amounts.field(0).asInt())
                .bind(QStringLiteral("szemely"), amounts.field(1).asInt())
                .bind(QStringLiteral("nev"), amounts.field(2).asString())
                .bind(QStringLiteral("ch0"), d.name)
                .bind(QStringLiteral("n1"), d.count)
                .bind(QStringLiteral("n2"), d.count * d.faceValue)
                .bind(QStringLiteral("k0"), d.sortKey)
                .bind(QStringLiteral("k2"), d.faceValue)
                .bind(QStringLiteral("n10"), amounts.field(3).asInt())
                .bind(QStringLiteral("n11"), amounts.field(4).asInt());
            row.execSql();
        }
    }

    Query head(c, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, nt0, k1, k2, ch0) "
                                 "VALUES (:id, 0, :nt0, :k1, :k2, :ch0)"));
    head.bind(QStringLiteral("id"), listId)
        .bind(QStringLiteral("nt0"), QString::number(ctx.inInt(QStringLiteral("@xbtorespont"))))
        .bind(QStringLiteral("k1"), ctx.inInt(QStringLiteral("@xbev")))
        .bind(QStringLiteral("k2"), ctx.inInt(QStringLiteral("@xbfokifsz")))
        .bind(QStringLiteral("ch0"), QStringLiteral("Dolgozók száma: %1").arg(paid));
    head.execSql();
}

QList<ProcParameter> rangeParameters(const QList<const char*>& order)
{
    QList<ProcParameter> params;
    for (const char* name : order)
        params << input(name);
    return params;
}

} // namespace

void registerPaymentListProcedures(platform::ProcedureRegistry& registry)
{
    const QList<const char*> common{"@xbid",       "@xbev",      "@xbfokifsz", "@xbszemtol", "@xbszemig",
                                    "@xbszervtol", "@xbszervig", "@xbkifhtol", "@xbkifhig",  "@xborder"};
    QList<ProcParameter> payslips = rangeParameters(common);
    payslips << input("@mainap", ParamType::DateTime);
    registry.add({QStringLiteral("ZRK_hkegy"), payslips, &fillPayslips});

    registry.add({QStringLiteral("ZRK_alairo"), rangeParameters(common), &fillSignatureList});

    QList<ProcParameter> summary =
        rangeParameters({"@xbid", "@xbev", "@xbfokifsz", "@xbho", "@xbszervtol", "@xbszervig", "@xbkifhtol",
                         "@xbkifhig", "@xbszemtol", "@xbszemig"});
    summary << input("@xbab", ParamType::Text, 1);
    registry.add({QStringLiteral("ZRK_kifossz"), summary, &fillSummary});

    QList<ProcParameter> denominations = rangeParameters(common);
    denominations << input("@mainap", ParamType::DateTime) << input("@xbtorespont");
    registry.add({QStringLiteral("ZRK_hkciml"), denominations, &fillDenominations});
}

} // namespace database
