/*
 * Fills the tables that the employee filter works on, using one small helper that turns a column
 * list and a value list into a bound INSERT. The three filling functions are tied together by
 * fixed numbers: kifh and szerv of a person repeat code numbers of types K and S, and pay items
 * and wage rows point to persons by szem_id, not by personnel number. Tests state their results as
 * literal numbers and names, so a changed row shifts expectations in several of them.
 */
#pragma once

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QDate>
#include <QStringList>
#include <QVariantList>

// Rows of the employee-filter tests: six persons whose names put Hungarian letters at both ends of
// the alphabet, pay items, codes and client firms with their students.
namespace filterrows {

// Each column name also serves as its placeholder: id and kod become "(id, kod) VALUES (:id,
// :kod)". Table and column names go into the SQL text itself, so they must be fixed identifiers;
// values are bound. The value list must be at least as long as the column list and in the same
// order.
inline void insert(platform::Connection& db, const QString& table, const QStringList& columns,
                   const QVariantList& values)
{
    QStringList placeholders;
    for (const QString& c : columns)
        placeholders << QLatin1Char(':') + c;
    // The three-argument arg() fills all places in one pass, so a percent sign inside an argument
    // is not taken for another place.
    platform::Query q(
        db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))));
    // Bound by name without the colon that the SQL text carries.
    for (int i = 0; i < columns.size(); ++i)
        q.bind(columns.at(i), values.at(i));
    q.execSql();
}

// Exit date of persons who have not left: it passes any "kilep on or after" limit the tests use.
inline const QDate openEnd{9999, 12, 31};

// szem_id 1-6, personnel numbers 101-106.
inline void insertPersons(platform::Connection& db)
{
    // Every row below lists its values in this order; swapping two columns here would silently
    // change what the numbers mean.
    const QStringList columns{QStringLiteral("szem_id"), QStringLiteral("szemely"), QStringLiteral("nev"),
                              QStringLiteral("szamfa"),  QStringLiteral("kilep"),   QStringLiteral("kifh"),
                              QStringLiteral("szerv")};
    insert(db, QStringLiteral("zrk_kszt"), columns,
           {1, 101, QStringLiteral("Ábel Ádám"), QStringLiteral("I"), openEnd, 1, 10});
    insert(db, QStringLiteral("zrk_kszt"), columns,
           {2, 102, QStringLiteral("Czakó Béla"), QStringLiteral("N"), openEnd, 2, 20});
    // The one person with a real exit date, which lets tests probe the day itself and a later one.
    insert(db, QStringLiteral("zrk_kszt"), columns,
           {3, 103, QStringLiteral("Csányi Anna"), QStringLiteral("N"), QDate(2023, 6, 30), 1, 10});
    insert(db, QStringLiteral("zrk_kszt"), columns,
           {4, 104, QStringLiteral("O'Brien Patrik"), QStringLiteral("I"), openEnd, 2, 20});
    insert(db, QStringLiteral("zrk_kszt"), columns,
           {5, 105, QStringLiteral("Zoltai Ede"), QStringLiteral("N"), openEnd, 3, 30});
    insert(db, QStringLiteral("zrk_kszt"), columns,
           {6, 106, QStringLiteral("Zsiga Péter"), QStringLiteral("N"), openEnd, 3, 30});

    // Open items for Czakó (not calculated) and O'Brien (calculated); Zoltai's item is closed.
    const QStringList item{QStringLiteral("id"),    QStringLiteral("szem_id"), QStringLiteral("jogcim"),
                           QStringLiteral("ev"),    QStringLiteral("honap"),   QStringLiteral("ab"),
                           QStringLiteral("kifsz"), QStringLiteral("fokifsz"), QStringLiteral("osszeg")};
    // Items refer to szem_id, so 2 is person 102 and 4 is person 104.
    insert(db, QStringLiteral("zrk_jogc"), item, {1, 2, 100, 2024, 3, QStringLiteral("A"), 0, 0, 250000});
    insert(db, QStringLiteral("zrk_jogc"), item, {2, 4, 100, 2024, 3, QStringLiteral("A"), 0, 0, 300000});
    // The closed item differs from the open ones in kifsz and fokifsz, 1 and 3 where they have 0
    // and 0.
    insert(db, QStringLiteral("zrk_jogc"), item, {3, 5, 100, 2024, 2, QStringLiteral("A"), 1, 3, 200000});
}

inline void insertCodes(platform::Connection& db)
{
    // No number is shared between the types K and S, so a lookup that ignored tipus would be
    // noticed: K with 20 must find nothing.
    const QStringList columns{QStringLiteral("id"), QStringLiteral("tipus"), QStringLiteral("kod"),
                              QStringLiteral("nev")};
    insert(db, QStringLiteral("zrk_kod"), columns, {1, QStringLiteral("K"), 1, QStringLiteral("Központ")});
    insert(db, QStringLiteral("zrk_kod"), columns, {2, QStringLiteral("K"), 2, QStringLiteral("Telephely")});
    insert(db, QStringLiteral("zrk_kod"), columns, {3, QStringLiteral("K"), 3, QStringLiteral("Szeged")});
    insert(db, QStringLiteral("zrk_kod"), columns,
           {4, QStringLiteral("S"), 10, QStringLiteral("Bérosztály")});
    insert(db, QStringLiteral("zrk_kod"), columns, {5, QStringLiteral("S"), 20, QStringLiteral("Pénzügy")});
    insert(db, QStringLiteral("zrk_kod"), columns, {6, QStringLiteral("S"), 30, QStringLiteral("Raktár")});
}

// Firms 1 "Alfa Kft." (students Zoltai and Zsiga), 2 "Béta Bt." (no students), 3 "Gamma Zrt." (Czakó).
inline void insertFirms(platform::Connection& db)
{
    const QStringList firm{QStringLiteral("id"), QStringLiteral("megnevezes"), QStringLiteral("szekhely"),
                           QStringLiteral("adoszam")};
    insert(db, QStringLiteral("zrk_ceg"), firm,
           {1, QStringLiteral("Alfa Kft."), QStringLiteral("Budapest"), 11111111});
    insert(db, QStringLiteral("zrk_ceg"), firm,
           {2, QStringLiteral("Béta Bt."), QStringLiteral("Szeged"), 22222222});
    insert(db, QStringLiteral("zrk_ceg"), firm,
           {3, QStringLiteral("Gamma Zrt."), QStringLiteral("Érd"), 33333333});
    // A wage row makes a person a student of a firm: {1, 5, 1, ...} links szem_id 5 (Zoltai) to
    // firm 1.
    const QStringList wage{QStringLiteral("id"), QStringLiteral("szem_id"), QStringLiteral("ceg_id"),
                           QStringLiteral("besbero"), QStringLiteral("besberj")};
    insert(db, QStringLiteral("zrk_dyx_kszt"), wage, {1, 5, 1, 1500, QStringLiteral("O")});
    insert(db, QStringLiteral("zrk_dyx_kszt"), wage, {2, 6, 1, 1600, QStringLiteral("O")});
    // Czakó, szem_id 2, goes to firm 3, which leaves firm 2 without any student.
    insert(db, QStringLiteral("zrk_dyx_kszt"), wage, {3, 2, 3, 1700, QStringLiteral("O")});
}

} // namespace filterrows
