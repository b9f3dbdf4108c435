#include "core/demo/DemoSeeds.h"
#include "efiling/demo/EfilingDemoRows.h"

namespace demo::seeds {

// The monthly 08 return of the current period: the 08 columns of the persons, the file-name prefix
// and contact settings, a row catalogue and field map of the rows a collection of the demo month
// writes, and each person's sheet rows, so that the file writer can write the return. The field map is a
// stand-in for the one the authority publishes, which a real installation loads.
void seedEfilingDemo(platform::Connection& db)
{
    // The file-name prefix of the return; the company's street address and contact person, whose rows
    // come with the database.
    insertRows(
        db,
        QStringLiteral(
            "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (60, 'PW08_XML_ELOTAG', 'C', :kod, 80)"),
        {{QStringLiteral("bevallas_")}}, {QStringLiteral("kod")});
    insertRows(db, QStringLiteral("UPDATE zrk_puy SET kod = :kod WHERE nev = :nev"),
               {{QStringLiteral("PWCIMUTCA"), QStringLiteral("Nádor")},
                {QStringLiteral("PWCIMKJ"), QStringLiteral("utca")},
                {QStringLiteral("PWCIMHSZ"), QStringLiteral("7.")},
                {QStringLiteral("PWK_SZEM"), QStringLiteral("Kovács Anna")},
                {QStringLiteral("PWK_TEL"), QStringLiteral("+36 1 555 0100")}},
               {QStringLiteral("nev"), QStringLiteral("kod")});

    insertRows(
        db,
        QStringLiteral("UPDATE zrk_kszt SET neme = :neme, allamp = 'HU', szulh = :szulh, dio = 'NNNNNNNNN', "
                       "alkmin0 = '1', alkmin1 = '20', a08ba = 0 WHERE szem_id = :szem_id"),
        {{1, QStringLiteral("2"), QStringLiteral("Budapest")},
         {2, QStringLiteral("1"), QStringLiteral("Győr")},
         {3, QStringLiteral("2"), QStringLiteral("Pécs")}},
        {QStringLiteral("szem_id"), QStringLiteral("neme"), QStringLiteral("szulh")});

    // Rows 301 (tax base), 512 (contribution base) and 563 (days insured), on pages 40, 80 and 90, and
    // the further rows that a collection of the demo staff's month writes (marked as the demo's own in
    // their text): the allowances and the employer's tax, the employment data and periods, and the
    // contributions.
    struct CatalogueRow {
        int row;
        int page;
        const char* letter;
        bool demo;
    };
    QList<CatalogueRow> rows{{301, 40, "B", false}, {512, 80, "F", false}, {563, 90, "G", false}};
    for (int row : {300, 321, 322, 330, 331, 345, 346, 385, 386})
        rows.append({row, 40, "B", true});
    for (int row : {520, 523, 524, 526, 527, 528, 529, 539, 540, 541, 542, 543})
        rows.append({row, 80, "F", true});
    rows.append({550, 90, "G", true});
    for (int row : {626, 628, 629, 640, 643, 651, 653, 654, 655})
        rows.append({row, 100, "J", true});
    for (const CatalogueRow& r : rows) {
        insertRows(
            db,
            QStringLiteral("INSERT INTO zrk_0608_b (ev, lap, sor, szoveg) VALUES (:ev, :lap, :sor, :szoveg)"),
            {{PeriodYear, r.page, r.row,
              r.demo ? QStringLiteral("%1. sor (demo)").arg(r.row) : QStringLiteral("%1. sor").arg(r.row)}},
            {QStringLiteral("ev"), QStringLiteral("lap"), QStringLiteral("sor"), QStringLiteral("szoveg")});
        for (int column = 1; column <= 12; ++column)
            insertRows(
                db,
                QStringLiteral("INSERT INTO zrk_0608_xml (ev, nyomtatvany, kod, sor, oszlop, eazon) "
                               "VALUES (:ev, :ny, :kod, :sor, :oszlop, :eazon)"),
                {{PeriodYear, QStringLiteral("%1M").arg(PeriodYear % 100 * 100 + 8, 4, 10, QLatin1Char('0')),
                  r.row * 100 + column, r.row, column,
                  QStringLiteral("0") + QLatin1String(r.letter) + QStringLiteral("0001D") +
                      QString::number(r.row) + QChar(u'A' + column - 1) + QStringLiteral("A")}},
                {QStringLiteral("ev"), QStringLiteral("ny"), QStringLiteral("kod"), QStringLiteral("sor"),
                 QStringLiteral("oszlop"), QStringLiteral("eazon")});
    }
    // The earnings feed the month's wage income (row 300); the other elements feed no row.
    insertRows(db, QStringLiteral("UPDATE zrk_jt SET g081 = :g081 WHERE tipus = :tipus AND g081 = 1"),
               {{300, 1}}, {QStringLiteral("g081"), QStringLiteral("tipus")});
    insertRows(db, QStringLiteral("UPDATE zrk_jt SET g081 = :g081 WHERE g081 = 1"), {{0}},
               {QStringLiteral("g081")});
    const struct {
        int person;
        qint64 wage;
    } wages[] = {{1, 620000}, {2, 485000}, {3, 540000}};
    for (const auto& w : wages)
        insertRows(
            db,
            QStringLiteral("INSERT INTO zrk_0608_j (szem_id, ev, ho, lap, sor, ertek_1, ertek_2, ertek_3) "
                           "VALUES (:szem, :ev, :ho, 1, :sor, :e1, :e2, :e3)"),
            {{w.person, PeriodYear, PeriodMonth, 301, 11, w.wage, w.wage * 15 / 100},
             {w.person, PeriodYear, PeriodMonth, 512, w.wage, QVariant(), QVariant()},
             {w.person, PeriodYear, PeriodMonth, 563, QVariant(), QVariant(), 31}},
            {QStringLiteral("szem"), QStringLiteral("ev"), QStringLiteral("ho"), QStringLiteral("sor"),
             QStringLiteral("e1"), QStringLiteral("e2"), QStringLiteral("e3")});
}

} // namespace demo::seeds
