/*
 * Finds a city by postcode and decides when it may replace the city already in a form. The two
 * rule methods are static and get the search as a function, so they run without a database.
 */
#include "personnel/saves/PostcodeRegister.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

PostcodeRegister::PostcodeRegister(platform::Connection& db) : db_(db) {}

QString PostcodeRegister::city(const QString& postcode) const
{
    const QString code = postcode.trimmed();
    if (code.isEmpty())
        return {};
    platform::Query q(db_, QStringLiteral("SELECT varos FROM zrk_pirsz WHERE irsz = :irsz ORDER BY varos"));
    q.bind(QStringLiteral("irsz"), code).open();
    // A postcode with several cities gives the first by name, because the query sorts them.
    return q.isEmpty() ? QString() : q.field(0).asString().trimmed();
}

QString PostcodeRegister::cityForRecord(const QString& postcode, const QString& city, const Lookup& lookup)
{
    if (postcode.isEmpty())
        return {};
    // Only this branch looks at the present city; past it the lookup's answer replaces whatever
    // the field held.
    if (postcode.startsWith(QLatin1Char('1')))
        return city.isEmpty() ? budapest : city;
    return lookup(postcode.trimmed());
}

QString PostcodeRegister::cityForDialog(const QString& postcode, const QString& city, const Lookup& lookup)
{
    if (!city.isEmpty())
        return city;
    if (postcode.startsWith(QLatin1Char('1')))
        return budapest;
    return lookup(postcode.trimmed());
}
