/*
 * Writes test rows into the instance database with parameterised inserts and asks the server for
 * database sizes. Columns a test does not choose get fixed values, so a test states just what its
 * figures depend on. The inserts and the size procedure use dm().adoPeldany directly, so that
 * connection has to be open.
 */
#include "StatusTestBed.h"

#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QDate>

namespace testsupport {

void StatusTestBed::setting(const QString& key, const QString& value)
{
    dm().StoreSetting(key, QStringLiteral("C"), value, 40);
}

void StatusTestBed::person(int id, int jogvi, const QString& kilep, const char* szamfa, const char* szamfb)
{
    platform::Query q(
        dm().adoPeldany,
        QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, jogvi, kilep, szamfa, szamfb) "
                       "VALUES (:id, :id, :nev, :jogvi, :kilep, :szamfa, :szamfb)"));
    // The name :id stands twice in the statement and is bound once, which gives szem_id and
    // szemely the same value. An empty kilep is bound as a null QVariant, so the column becomes
    // NULL.
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("nev"), QStringLiteral("Dolgozó %1").arg(id))
        .bind(QStringLiteral("jogvi"), jogvi)
        .bind(QStringLiteral("kilep"),
              kilep.isEmpty() ? QVariant() : QVariant(QDate::fromString(kilep, Qt::ISODate)))
        .bind(QStringLiteral("szamfa"), QString::fromLatin1(szamfa))
        .bind(QStringLiteral("szamfb"), QString::fromLatin1(szamfb));
    q.execSql();
}

void StatusTestBed::payItem(int id, int year, const char* ab, int fokifsz)
{
    platform::Query q(
        dm().adoPeldany,
        QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, osszeg) "
                       "VALUES (:id, 1, 100, :ev, 1, :ab, 1, :fokifsz, 1000)"));
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ab"), QString::fromLatin1(ab))
        .bind(QStringLiteral("fokifsz"), fokifsz);
    q.execSql();
}

QString StatusTestBed::sizeOf(const QString& database)
{
    platform::StoredProc size(dm().adoPeldany, QStringLiteral("ZRK_bf__dbmeret"));
    // The parameters are declared first because they are then reached by name; @meret is read
    // after execProc has run.
    size.declareParameters();
    size.param(QStringLiteral("@xbDb")).setValue(database);
    size.execProc();
    return size.param(QStringLiteral("@meret")).asString() + QStringLiteral(" Mb.");
}

} // namespace testsupport
