// Stand-ins of the procedures that fill the work lists of the payment documents. Each writes plain
// factual rows from the pay items of one payout (year and closing number; closing number 0 is the trial
// list of the open items) of the persons in the given ranges, under the list id it is given.
//
// Amounts: an item counts in the payable amount when character 15 of its element's flags (`dio`) is
// 'I'; earnings (element `tipus` 1) add to it, every other element subtracts.
#include "closing/procedures/payment/PaymentListProcedures.h"

#include "closing/procedures/payment/CashDenominations.h"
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

// Whole forints with thousands grouping ("1 234 567").
QString groupedWhole(qint64 value)
{
    QString digits = QString::number(value < 0 ? -value : value);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(' '));
    return value < 0 ? QStringLiteral("-") + digits : digits;
}

QString wholeText(const QString& expression)
{
    return QStringLiteral("CAST(CAST(ROUND(%1) AS BIGINT) AS VARCHAR(20))").arg(expression);
}

// ZRK_hkegy: the payslips. One person row (nt0 0, nt1 0) per person with an item of the payout, dated
// @mainap, in the chosen order; under it a three-column line with the year, the payout and the tax id
// (nt0 0, nt1 1), one line per pay element with the payable and the not payable sum in the earnings (2),
// taxes and contributions (3) or deductions (4) block, and the net payable amount (5).
void fillPayslips(ProcedureContext& ctx)
{
    platform::Connection& c = ctx.connection();
    const int year = ctx.inInt(QStringLiteral("@xbev"));
    const int closing = ctx.inInt(QStringLiteral("@xbfokifsz"));

    Query persons(
        c, QStringLiteral(
               "INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, nt0, nt1) "
               "SELECT CAST(:id AS INTEGER), ROW_NUMBER() OVER (ORDER BY %1), k.szem_id, k.szemely, k.nev, "
               "'0', '0' FROM zrk_kszt k WHERE %2 AND EXISTS (SELECT 1 FROM "
               "zrk_jogc j WHERE j.szem_id = k.szem_id AND j.ev = :ev AND j.fokifsz = :fokifsz)")
               .arg(personOrder(ctx), PersonRange));
    bindPayout(persons, ctx);
    persons.execSql();
    Query dated(
        c, QStringLiteral("UPDATE zrk_wlist SET dat1 = :mainap WHERE id = :id AND nt0 = '0' AND nt1 = '0'"));
    dated.bind(QStringLiteral("mainap"), ctx.in(QStringLiteral("@mainap")).toDateTime())
        .bind(QStringLiteral("id"), ctx.inInt(QStringLiteral("@xbid")));
    dated.execSql();

    Query heads(c,
                QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nt0, nt1, ch0, ch1, ch2) "
                               "SELECT id, 1, szem_id, szemely, '0', '1', CAST(:year AS VARCHAR(255)), "
                               "CAST(:payout AS VARCHAR(255)), "
                               "'Adóazonosító jel: ' || COALESCE((SELECT k.adosz FROM zrk_kszt k "
                               "WHERE k.szem_id = w.szem_id), '') FROM zrk_wlist w "
                               "WHERE w.id = :id AND w.nt0 = '0' AND w.nt1 = '0'"));
    heads.bind(QStringLiteral("id"), ctx.inInt(QStringLiteral("@xbid")))
        .bind(QStringLiteral("year"), QStringLiteral("Év: %1").arg(year))
        .bind(QStringLiteral("payout"),
              closing == 0 ? QStringLiteral("Próbalista") : QStringLiteral("Kifizetés: %1").arg(closing));
    heads.execSql();

    Query items(
        c,
        QStringLiteral(
            "INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, jogcim, n1, n2, nt0) "
            "SELECT CAST(:id AS INTEGER), ROW_NUMBER() OVER (ORDER BY j.szem_id, MIN(t.kezeles), j.jogcim), "
            "j.szem_id, MIN(k.szemely), MIN(t.nev), j.jogcim, "
            "SUM(CASE WHEN %1 THEN j.osszeg ELSE 0 END), "
            "SUM(CASE WHEN %1 THEN 0 ELSE j.osszeg END), %2 FROM %3 %4 "
            "GROUP BY j.szem_id, j.jogcim, t.tipus")
            .arg(Payable, Block, PayoutItems, PersonRange));
    bindPayout(items, ctx);
    items.execSql();

    Query net(c,
              QStringLiteral(
                  "INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nt0, ch0, ch1) "
                  "SELECT CAST(:id AS INTEGER), 1, j.szem_id, MIN(k.szemely), '5', 'Kifizetendő összeg:', %1 "
                  "FROM %2 %3 GROUP BY j.szem_id")
                  .arg(wholeText(QStringLiteral("SUM(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(Payable, Signed)),
                       PayoutItems, PersonRange));
    bindPayout(net, ctx);
    net.execSql();

    // The net amounts with thousands grouping, as the payslip prints them.
    Query nets(c, QStringLiteral("SELECT szem_id, ch1 FROM zrk_wlist WHERE id = :id AND nt0 = '5'"));
    nets.bind(QStringLiteral("id"), ctx.inInt(QStringLiteral("@xbid")));
    nets.open();
    Query grouped(
        c, QStringLiteral(
               "UPDATE zrk_wlist SET ch1 = :text WHERE id = :id AND nt0 = '5' AND szem_id = :szem_id"));
    for (nets.first(); !nets.eof(); nets.next()) {
        grouped.bind(QStringLiteral("text"), groupedWhole(nets.field(1).asString().toLongLong()))
            .bind(QStringLiteral("id"), ctx.inInt(QStringLiteral("@xbid")))
            .bind(QStringLiteral("szem_id"), nets.field(0).asInt());
        grouped.execSql();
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

    Query persons(
        c, QStringLiteral(
               "INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, nt0, n1, n2, n3, ch1) "
               "SELECT CAST(:id AS INTEGER), ROW_NUMBER() OVER (ORDER BY %1), k.szem_id, k.szemely, k.nev, "
               "'2', SUM(CASE WHEN t.tipus = 1 THEN j.osszeg ELSE 0 END), "
               "SUM(CASE WHEN %2 THEN 0 ELSE %3 END), SUM(CASE WHEN %2 THEN %3 ELSE 0 END), "
               "'..............................' FROM %4 %5 "
               "GROUP BY k.szem_id, k.szemely, k.nev "
               "HAVING SUM(CASE WHEN %2 THEN %3 ELSE 0 END) <> 0")
               .arg(personOrder(ctx), Payable, Signed, PayoutItems, PersonRange));
    bindPayout(persons, ctx);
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
    Query amounts(
        c, QStringLiteral("SELECT k.szem_id, k.szemely, k.nev, COALESCE(k.kifh, 0), "
                          "COALESCE(k.szerv, 0), %1 FROM %2 %3 GROUP BY k.szem_id, k.szemely, "
                          "k.nev, k.kifh, k.szerv ORDER BY %4")
               .arg(wholeText(QStringLiteral("SUM(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(Payable, Signed)),
                    PayoutItems, PersonRange, personOrder(ctx)));
    bindPayout(amounts, ctx);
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
