// The demo company's posting: settings on the demo chart of accounts (the employer's social contribution
// tax on 561 / 4732, the cost centre as the second dimension of the class-5 accounts), and
// every closed month posted once (the December payout of the year before has closed items), so that the
// re-posting and the Libra 3S file have items to work on.
#include "posting/demo/PostingDemoRows.h"

#include "core/demo/DemoSeeds.h"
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

    // The closed months carry the day of their closing, and are posted once.
    platform::Query closedDay(
        db, QStringLiteral("UPDATE zrk_pszak SET lezarva_d = :d WHERE ev = :ev AND ho = :ho "
                           "AND lezarva = 'I'"));
    for (QDate m(year - 1, 1, 1); m < QDate(year, month, 1); m = m.addMonths(1)) {
        closedDay.bind(QStringLiteral("d"), m.addMonths(1).addDays(4))
            .bind(QStringLiteral("ev"), m.year())
            .bind(QStringLiteral("ho"), m.month());
        if (closedDay.execSql() == 0)
            continue;
        platform::StoredProc build(db, QStringLiteral("ZRK_konyvel"));
        build.declareParameters();
        build.param(1).setValue(m.year());
        build.param(2).setValue(m.month());
        build.execProc();
    }
}

} // namespace demo::seeds
