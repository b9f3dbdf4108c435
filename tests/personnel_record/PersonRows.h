/*
 * Fills the instance tables with a small fixed staff that the list, record and window tests
 * measure against. insertStaff passes its array to insertPerson one by one and then gives persons
 * 1 to 4 an occupation row. The tests count on these ids, numbers and exit dates, so a changed row
 * changes their expected results. A second call would insert the same ids again.
 */
#pragma once

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace personrows {

// The fields with defaults stand last so that a row of the array can leave them out.
struct Person {
    int id;
    int number;
    QString name;
    QString taxId;
    QString taj;
    QDate exit;
    int unit = 1;
    QVariant dio = QVariant();
    int legalRelation = 1;
};

// Inserts a person row with the columns the list and the searches read.
inline void insertPerson(platform::Connection& db, const Person& p)
{
    platform::Query q(
        db, QStringLiteral(
                "INSERT INTO zrk_kszt (szem_id, szemely, nev, adosz, tajsz, belep, kilep, szerv, kifh, "
                "jogvi, dio, szuldat, szamfa, szamfb) VALUES (:id, :szemely, :nev, :adosz, :tajsz, :belep, "
                ":kilep, :szerv, 1, :jogvi, :dio, :szuldat, 'N', 'N')"));
    // An invalid dio is bound as a null of string type, so the column stores NULL and not an empty
    // text. The birth date moves with the id, 1980-01-02 for person 1, which keeps the dates
    // distinct.
    q.bind(QStringLiteral("id"), p.id)
        .bind(QStringLiteral("szemely"), p.number)
        .bind(QStringLiteral("nev"), p.name)
        .bind(QStringLiteral("adosz"), p.taxId)
        .bind(QStringLiteral("tajsz"), p.taj)
        .bind(QStringLiteral("belep"), QDate(2015, 1, 1))
        .bind(QStringLiteral("kilep"), p.exit)
        .bind(QStringLiteral("szerv"), p.unit)
        .bind(QStringLiteral("jogvi"), p.legalRelation)
        .bind(QStringLiteral("dio"), p.dio.isValid() ? p.dio : QVariant(QMetaType(QMetaType::QString)))
        .bind(QStringLiteral("szuldat"), QDate(1980, 1, 1).addDays(p.id));
    q.execSql();
}

// An occupation series row, so the grid does not mark the person.
inline void insertOccupation(platform::Connection& db, int rowId, int personId)
{
    platform::Query q(db, QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus, kod, kodch2, tol, ig) "
                                         "VALUES (:id, :szem, 'F', 4122, 'FEOR', :tol, :ig)"));
    q.bind(QStringLiteral("id"), rowId)
        .bind(QStringLiteral("szem"), personId)
        .bind(QStringLiteral("tol"), QDate(2015, 1, 1))
        .bind(QStringLiteral("ig"), QDate(9999, 12, 31));
    q.execSql();
}

// The six persons of the list tests: accents and a double letter in the names, one who left, one of
// unit 2, one out of the staff.
inline void insertStaff(platform::Connection& db)
{
    const QDate open(9999, 12, 31);
    // Around the period 2024.03 the exit dates matter: person 3 left the day before it, person 4
    // leaves after it. Person 5 carries the transfer mark at position 4.
    const Person staff[] = {
        {1, 10, QStringLiteral("Zöld Ágnes"), QStringLiteral("8111111111"), QStringLiteral("111111111"),
         open},
        {2, 20, QStringLiteral("Csonka Béla"), QStringLiteral("8222222222"), QStringLiteral("222222222"),
         open, 2},
        {3, 30, QStringLiteral("Cukor Dénes"), QStringLiteral("8333333333"), QStringLiteral("333333333"),
         QDate(2024, 2, 29)},
        {4, 40, QStringLiteral("Ábel Éva"), QStringLiteral("8444444444"), QStringLiteral("444444444"),
         QDate(2024, 5, 1)},
        {5, 50, QStringLiteral("Abonyi Ödön"), QStringLiteral("8555555555"), QStringLiteral("555555555"),
         open, 1, QStringLiteral("NNNINNNN")},
        {6, 60, QStringLiteral("Öreg Ottó"), QStringLiteral("8666666666"), QStringLiteral("666666666"), open,
         1, QVariant(), 2},
    };
    for (const Person& p : staff)
        insertPerson(db, p);
    // The rows get ids 101 to 104. Persons 5 and 6 are left without one, so the grid marks them.
    for (int id : {1, 2, 3, 4})
        insertOccupation(db, 100 + id, id);
}

} // namespace personrows
