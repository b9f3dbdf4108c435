/*
 * Reads the company register in the common database and turns each row into a display line by
 * connecting to that row's own database. Instances are visited one after another, and the first
 * database error there ends the walk with the lines gathered so far. An error in reading the
 * register itself is not caught and reaches the caller.
 */
#include "dbadmin/version/InstanceList.h"

#include "platform/data/Catalog.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

using platform::Query;

namespace dbadmin {

namespace {

// First column of the first row; no row gives an empty string, which load() puts into the line as
// it is.
QString firstValue(platform::Connection& connection, const QString& sql)
{
    Query q(connection, sql);
    q.open();
    return q.isEmpty() ? QString() : q.value(0, 0).toString().trimmed();
}

bool hasVersionRecord(platform::Connection& instance)
{
    // Table and column are both looked up first, since selecting a missing szam would raise an
    // error and end the whole listing.
    const platform::Catalog catalog(instance);
    if (!catalog.hasTable(QStringLiteral("zrk_obj_ver")))
        return false;
    for (const platform::CatalogColumn& column : catalog.columns(QStringLiteral("zrk_obj_ver"))) {
        if (column.name == QLatin1String("szam"))
            return true;
    }
    return false;
}

} // namespace

InstanceList::InstanceList(platform::Connection& common, ConnectionStringFor connectionStringFor)
    : common_(common), connectionStringFor_(std::move(connectionStringFor))
{
}

QString InstanceList::noVersionTail()
{
    return QStringLiteral("#nincs adat#");
}

QString InstanceList::lineText(const QString& name, const QString& tail)
{
    // Fourteen blanks are added before the cut, so even an empty name fills the column: "Alfa"
    // gets 10 blanks, a name of 20 characters loses 6.
    return (name + QString(14, QLatin1Char(' '))).left(14) + tail;
}

InstanceListing InstanceList::load() const
{
    InstanceListing listing;
    Query register_(common_, QStringLiteral("SELECT pld, fiznev, id FROM zrk_peldany ORDER BY pld"));
    register_.open();
    for (const QVariantList& row : register_.rows()) {
        InstanceLine line;
        const QString name = row.at(0).toString();
        line.database = row.at(1).toString().trimmed();
        line.id = row.at(2).toInt();
        QString tail = noVersionTail();
        try {
            platform::Connection instance(connectionStringFor_(line.database));
            instance.open();
            if (hasVersionRecord(instance)) {
                line.version = firstValue(instance, QStringLiteral("SELECT szam FROM zrk_obj_ver"));
                const QString year =
                    firstValue(instance, QStringLiteral("SELECT kod FROM zrk_puy WHERE nev = 'PWNAPEV'"));
                const QString month =
                    firstValue(instance, QStringLiteral("SELECT kod FROM zrk_puy WHERE nev = 'PWNAPHO'"));
                const QString persons = firstValue(instance, QStringLiteral("SELECT COUNT(*) FROM zrk_kszt"));
                // Year 2024, month 05 and 37 persons give " /2024_05/37".
                tail = QStringLiteral(" /%1_%2/%3").arg(year, month, persons);
            }
        } catch (const platform::DbError& error) {
            listing.error = error.message();
            return listing;
        }
        line.line = lineText(name, tail);
        listing.lines.append(line);
    }
    return listing;
}

} // namespace dbadmin
