// The demo company's rows for the authority files beyond the monthly return: a former employee with
// NYENYI data of 2008 and 2009, the staff's time data with sick pay and other absences, work-list rows
// of the person forms, an attendance list, the rehabilitation statistic and the month amounts of the
// 1212 return.
#include "core/demo/DemoSeeds.h"
#include "efiling/demo/EfilingDemoRows.h"

#include <QDate>

namespace demo::seeds {

namespace {

const QStringList nyenyiColumns{QStringLiteral("szem_id"), QStringLiteral("ev"),   QStringLiteral("rjel"),
                                QStringLiteral("enap"),    QStringLiteral("unap"), QStringLiteral("napok"),
                                QStringLiteral("alap"),    QStringLiteral("lev"),  QStringLiteral("bef"),
                                QStringLiteral("tbalap"),  QStringLiteral("tblev")};

} // namespace

void seedFilingDemo(platform::Connection& db)
{
    // Régi Gábor left in 2011: the NYENYI files of 2008 and 2009 report him. Kept out of the monthly
    // return (a08ba 99) and of the present staff by his exit date.
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, nev_vez, nev_ker1, lnev, anev, szulh, "
                       "szuldat, neme, allamp, adosz, tajsz, belep, kilep, jogvi, szamfa, szamfb, alkmin1, "
                       "anyeba, a08ba, szerv, allom, kifh) VALUES (4, 4, 'Régi Gábor', 'Régi', 'Gábor', "
                       "'Régi Gábor', 'Varga Ilona', 'Szeged', :szuldat, 1, 'HUN', '8341911248', "
                       "'456789128', :belep, :kilep, 1, 'N', 'N', '20', 2011, 99, 2, 1, 1)"),
        {{QDate(1960, 8, 12), QDate(2005, 4, 1), QDate(2011, 6, 30)}},
        {QStringLiteral("szuldat"), QStringLiteral("belep"), QStringLiteral("kilep")});
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_nyedat (szem_id, ev, rjel, enap, unap, napok, nyjalap1, nyjlev, "
                       "nyjbef, tbjalapn, tbjlevn) VALUES (:szem_id, :ev, :rjel, :enap, :unap, :napok, "
                       ":alap, :lev, :bef, :tbalap, :tblev)"),
        {{4, 2008, QStringLiteral("J"), QDate(2008, 1, 1), QDate(2008, 12, 31), 366, 2640000, 250800, 250800,
          2640000, 250800},
         {4, 2009, QStringLiteral("J"), QDate(2009, 1, 1), QDate(2009, 12, 31), 365, 2760000, 262200, 262200,
          2760000, 262200}},
        nyenyiColumns);
    for (int year : {2008, 2009})
        insertRows(db,
                   QStringLiteral(
                       "INSERT INTO zrk_nyedat (szem_id, ev, rjel, munkaido, oraszam, mtol, mig, feor, "
                       "feornev, feortol, feorig, alkmin1, neme) VALUES (4, :ev, 'S', 'T', '40', :tol, :ig, "
                       "'8211', 'Gépi forgácsoló', :ftol, :fig, '20', 'F')"),
                   {{year, QDate(year, 1, 1), QDate(year, 12, 31), QDate(year, 1, 1), QDate(year, 12, 31)}},
                   {QStringLiteral("ev"), QStringLiteral("tol"), QStringLiteral("ig"), QStringLiteral("ftol"),
                    QStringLiteral("fig")});
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_nyedat (szem_id, ev, rjel, penztar, pbelep) VALUES (4, 2008, 'T', "
                       "12, :pbelep)"),
        {{QDate(2006, 1, 1)}}, {QStringLiteral("pbelep")});
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_nyedat (szem_id, ev, rjel, kiestol, kiesig, kiesok) VALUES (4, "
                       ":ev, 'K', :tol, :ig, 7)"),
        {{2008, QDate(2008, 9, 1), QDate(2008, 9, 5)}},
        {QStringLiteral("ev"), QStringLiteral("tol"), QStringLiteral("ig")});

    // Time data of the staff this year and last: worked days, sick pay and other absences for the
    // employer certificate, overtime for the hours summary.
    QList<QVariantList> times{
        {9001, 1, PeriodYear - 1, 11, 21, 6, 8, 24}, {9002, 1, PeriodYear, 2, 21, 12, 14, 24},
        {9003, 1, PeriodYear, 1, 22, 8, 19, 80},     {9004, 3, PeriodYear - 1, 7, 27, 3, 7, 40},
        {9005, 1, PeriodYear, 1, 10, 1, 31, 104},    {9006, 2, PeriodYear, 1, 10, 1, 31, 184},
        {9007, 3, PeriodYear, 1, 10, 1, 31, 176},    {9008, 2, PeriodYear, 1, 61, 15, 15, 4},
        {9009, 1, PeriodYear, 2, 10, 1, 29, 152},    {9010, 2, PeriodYear, 2, 10, 1, 29, 168},
        {9011, 3, PeriodYear, 2, 10, 1, 29, 168},    {9012, 3, PeriodYear, 2, 11, 19, 23, 40}};
    for (QVariantList& row : times)
        row << row.at(1); // the personnel number equals the person's id in the demo
    insertRows(db,
               QStringLiteral("INSERT INTO zrk_tido (id, szem_id, szemely, ev, honap, kod, tol, ig, ora, ab) "
                              "VALUES (:id, :szem_id, :szemely, :ev, :honap, :kod, :tol, :ig, :ora, 'A')"),
               times,
               {QStringLiteral("id"), QStringLiteral("szem_id"), QStringLiteral("ev"),
                QStringLiteral("honap"), QStringLiteral("kod"), QStringLiteral("tol"), QStringLiteral("ig"),
                QStringLiteral("ora"), QStringLiteral("szemely")});

    // Work-list rows the person forms read: list 9101 employer certificate and 9102 simplified
    // employment of Kovács Anna, 9103 continuous incapacity of Kovács Anna (time code 22).
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id, ch1, ch2, ch3, ch4) VALUES (:id, 1, 1, "
                       "'1', :ch2, :ch3, :ch4)"),
        {{9101, QStringLiteral("2024.03.15."), QString(), QString()},
         {9102, QStringLiteral("2024.03.01"), QString(), QString()},
         {9103, QStringLiteral("20240108"), QStringLiteral("20240119"), QStringLiteral("22")}},
        {QStringLiteral("id"), QStringLiteral("ch2"), QStringLiteral("ch3"), QStringLiteral("ch4")});

    // The attendance list 9104 of March: the working days' hours and a leave day.
    QList<QVariantList> attendance;
    for (int person = 1; person <= 3; ++person) {
        QVariantList row{9104, person, person};
        for (int day = 1; day <= 31; ++day) {
            const int weekday = QDate(PeriodYear, PeriodMonth, day).dayOfWeek();
            row << (weekday > 5                ? QString()
                    : person == 3 && day == 12 ? QStringLiteral("SZ")
                                               : QStringLiteral("8"));
        }
        row << (person == 2 ? QVariant(4) : QVariant());
        attendance << row;
    }
    QStringList dayColumns;
    QStringList dayValues;
    QStringList names{QStringLiteral("id"), QStringLiteral("ssz"), QStringLiteral("szem_id")};
    for (int day = 1; day <= 31; ++day) {
        dayColumns << QStringLiteral("n%1").arg(day);
        dayValues << QStringLiteral(":n%1").arg(day);
        names << QStringLiteral("n%1").arg(day);
    }
    names << QStringLiteral("tulo1");
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_jiv (id, ssz, szem_id, %1, tulo1) VALUES (:id, :ssz, :szem_id, %2, "
                       ":tulo1)")
            .arg(dayColumns.join(QStringLiteral(", ")), dayValues.join(QStringLiteral(", "))),
        attendance, names);

    // The rehabilitation statistic of the previous year.
    QList<QVariantList> rehab;
    const struct {
        int type;
        const char* name;
        double monthly;
    } lines[] = {{1, "Statisztikai állományi létszám", 3},
                 {1, "Megváltozott munkaképességűek", 0},
                 {2, "Kötelező foglalkoztatási szint (5%)", 0.15}};
    for (const auto& line : lines) {
        QVariantList row{PeriodYear - 1, line.type, QString::fromUtf8(line.name)};
        for (int month = 1; month <= 12; ++month)
            row << line.monthly;
        row << line.monthly;
        rehab << row;
    }
    QStringList rehabColumns{QStringLiteral("ev"), QStringLiteral("tipus"), QStringLiteral("nev")};
    for (int month = 1; month <= 12; ++month)
        rehabColumns << QStringLiteral("h%1").arg(month, 2, 10, QLatin1Char('0'));
    rehabColumns << QStringLiteral("h_eves");
    QStringList rehabValues;
    for (const QString& c : rehabColumns)
        rehabValues << QLatin1Char(':') + c;
    insertRows(db,
               QStringLiteral("INSERT INTO zrk_stat_rehab (%1) VALUES (%2)")
                   .arg(rehabColumns.join(QStringLiteral(", ")), rehabValues.join(QStringLiteral(", "))),
               rehab, rehabColumns);

    // The month amounts of the 1212 return of the current period.
    insertRows(
        db,
        QStringLiteral("UPDATE zrk_havi SET szaklev = :lev, szakalap = :alap WHERE szem_id = :id AND ev = "
                       ":ev AND honap = :ho"),
        {{1, 9300, 620000, PeriodYear, PeriodMonth},
         {2, 7275, 485000, PeriodYear, PeriodMonth},
         {3, 8100, 540000, PeriodYear, PeriodMonth}},
        {QStringLiteral("id"), QStringLiteral("lev"), QStringLiteral("alap"), QStringLiteral("ev"),
         QStringLiteral("ho")});
}

} // namespace demo::seeds
