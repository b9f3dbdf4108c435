/*
 * Queries the persons of zrk_kszt and their pay items in zrk_jogc. The statement texts stand in
 * functions of their own, so what the list shows is exactly what persons() and items() run.
 */
#include "reference/payelements/PayItemsByPerson.h"

#include "platform/data/Query.h"

using platform::Query;

std::optional<QString> PayItemsByPerson::personName(const QString& number) const
{
    bool ok = false;
    const int value = number.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    Query q(db_, QStringLiteral("SELECT nev FROM zrk_kszt WHERE szemely = :szemely"));
    q.bind(QStringLiteral("szemely"), value);
    q.open();
    if (q.recordCount() != 1)
        return std::nullopt;
    return q.field(QStringLiteral("nev")).asString();
}

QString PayItemsByPerson::personsStatement()
{
    // The two null columns give this result the same four columns as itemsStatement().
    return QStringLiteral("SELECT szemely, nev, NULL AS jogcim, NULL AS osszeg FROM zrk_kszt "
                          "WHERE szemely > 0 ORDER BY szemely");
}

// The inner join leaves out persons without pay items. Both ends of the range are included, and a
// range with from above to yields no rows.
QString PayItemsByPerson::itemsStatement()
{
    return QStringLiteral("SELECT k.szemely, k.nev, j.jogcim, j.osszeg FROM zrk_kszt k "
                          "JOIN zrk_jogc j ON j.szem_id = k.szem_id "
                          "WHERE k.szemely > 0 AND k.szemely >= :tol AND k.szemely <= :ig "
                          "ORDER BY k.szemely, j.kifsz");
}

Query PayItemsByPerson::persons() const
{
    Query q(db_, personsStatement());
    q.open();
    return q;
}

Query PayItemsByPerson::items(int from, int to) const
{
    Query q(db_, itemsStatement());
    q.bind(QStringLiteral("tol"), from).bind(QStringLiteral("ig"), to);
    q.open();
    return q;
}
