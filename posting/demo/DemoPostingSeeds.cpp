// The demo company's posting: settings on the demo chart of accounts (the employer's social contribution
// tax on 561 / 4732, the cost centre as the second dimension of the class-5 accounts), and
// every closed month posted once (the December payout of the year before has closed items), so that the
// re-posting and the Libra 3S file have items to work on; the last closed month's allocation
// templates of the first person.
#include "posting/demo/PostingDemoRows.h"

#include "core/demo/DemoSeeds.h"
#include "core/procedures/CoreProcedures.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QDate>

namespace demo::seeds {

void seedPostingDemo(platform::Connection& db, int year, int month)
{
    const QList<QVariantList> settings{{QStringLiteral("PWFGYUJT"), QStringLiteral("O")},
                                       {QStringLiteral("PWFK6"), QStringLiteral("N")},
                                       {QStringLiteral("PWFKDIR"), QStringLiteral("libra3s.txt")},
                                       {QStringLiteral("PWFELODIR"), QStringLiteral("berfelosztas.txt")},
                                       {QStringLiteral("PWDIM2SOR"), QStringLiteral("NNNNNINNNN")},
                                       {QStringLiteral("PWDIM3SOR"), QStringLiteral("NNNNNNNNNN")},
                                       {QStringLiteral("PWDIM4SOR"), QStringLiteral("NNNNNNNNNN")},
                                       {QStringLiteral("PWNYJT"), QStringLiteral("561")},
                                       {QStringLiteral("PWNYJK"), QStringLiteral("4732")}};
    insertRows(db, QStringLiteral("UPDATE zrk_puy SET kod = :kod WHERE UPPER(nev) = :nev"),
               [&] {
                   QList<QVariantList> rows;
                   for (const QVariantList& s : settings)
                       rows.append({s.at(1), s.at(0)});
                   return rows;
               }(),
               {QStringLiteral("kod"), QStringLiteral("nev")});
    insertRows(
        db, QStringLiteral("INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (0, :nev, 'C', :kod, 1)"),
        {{QStringLiteral("PWDIM2"), QStringLiteral("I")},
         {QStringLiteral("PWDIM3"), QStringLiteral("N")},
         {QStringLiteral("PWDIM4"), QStringLiteral("N")}},
        {QStringLiteral("nev"), QStringLiteral("kod")});
    insertRows(db, QStringLiteral("UPDATE zrk_kszt SET kolts = :kolts WHERE szem_id = :p"),
               {{QStringLiteral("K100"), 1}, {QStringLiteral("K200"), 2}, {QStringLiteral("K200"), 3}},
               {QStringLiteral("kolts"), QStringLiteral("p")});
    // The employer's social contribution tax goes on the accounts above (PWNYJT, PWNYJK), derived from
    // the items in its base; its pay element is therefore not posted itself, or the tax would stand twice.
    platform::Query(db, QStringLiteral("UPDATE zrk_jt SET dio = SUBSTR(dio, 1, 21) || 'N' || SUBSTR(dio, 23) "
                                       "WHERE CAST(jogcim AS VARCHAR(12)) = (SELECT TRIM(kod) FROM zrk_puy "
                                       "WHERE UPPER(nev) = 'PWSZOCHOLE')"))
        .execSql();

    // The closed months carry the day of their closing, and are posted once.
    platform::Query closedDay(
        db, QStringLiteral("UPDATE zrk_pszak SET lezarva_d = :d WHERE ev = :ev AND ho = :ho "
                           "AND lezarva = 'I'"));
    QDate lastClosed;
    for (QDate m(year - 1, 1, 1); m < QDate(year, month, 1); m = m.addMonths(1)) {
        closedDay.bind(QStringLiteral("d"), m.addMonths(1).addDays(4))
            .bind(QStringLiteral("ev"), m.year())
            .bind(QStringLiteral("ho"), m.month());
        if (closedDay.execSql() == 0)
            continue;
        lastClosed = m;
        platform::StoredProc build(db, QStringLiteral("ZRK_konyvel"));
        build.declareParameters();
        build.param(1).setValue(m.year());
        build.param(2).setValue(m.month());
        build.execProc();
    }
    if (!lastClosed.isValid())
        return;

    // The first person's wage costs of the last closed month split by hours over two cost centres, and
    // the person's items tied to the template, so that the allocation's list and files have rows.
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_pfelo (id, szem_id, ev, ho, kod, tipus, szla, f, ido, idoo, osszeg, "
                       "osszeg2) VALUES (:id, 1, :ev, :ho, 1, 'I', :szla, :f, 168, :idoo, 0, 0)"),
        {{database::drawNextId(db), lastClosed.year(), lastClosed.month(), QStringLiteral("5411"),
          QStringLiteral("K100"), 120},
         {database::drawNextId(db), lastClosed.year(), lastClosed.month(), QStringLiteral("5412"),
          QStringLiteral("K200"), 48}},
        {QStringLiteral("id"), QStringLiteral("ev"), QStringLiteral("ho"), QStringLiteral("szla"),
         QStringLiteral("f"), QStringLiteral("idoo")});
    platform::Query tie(
        db, QStringLiteral("UPDATE zrk_pftet SET pfelo_kod = 1 WHERE szem_id = 1 AND ev = :ev AND "
                           "ho = :ho"));
    tie.bind(QStringLiteral("ev"), lastClosed.year())
        .bind(QStringLiteral("ho"), lastClosed.month())
        .execSql();
}

} // namespace demo::seeds
