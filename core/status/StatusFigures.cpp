/*
 * Collects the status figures of one instance from its settings, from aggregate queries over
 * persons and pay items, and from a stored procedure for the database size. The settings are read
 * first because the pay item query needs their year. An exception from the settings or the queries
 * is passed on to the caller, while a failed size call only changes the size text.
 */
#include "core/status/StatusFigures.h"

#include "core/session/SessionState.h"
#include "core/settings/InstanceSettings.h"
#include "core/text/TextRoutines.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QDate>

using platform::Query;

namespace {

// One aggregate row gives all five counts. They overlap and need not add up to the total: a person
// with 'I' in both szamfa and szamfb counts as calculated and as ad hoc, one with 'N' and 'I' only
// as ad hoc.
void readPersons(platform::Connection& db, StatusFigures& f)
{
    Query q(db, QStringLiteral(
                    "SELECT COUNT(*) AS felvett, "
                    "SUM(CASE WHEN jogvi = 1 AND kilep >= :aktiv_tol AND kilep <= :aktiv_ig THEN 1 ELSE 0 "
                    "END) AS aktiv, "
                    "SUM(CASE WHEN szamfa = 'I' THEN 1 ELSE 0 END) AS szamfejtett, "
                    "SUM(CASE WHEN szamfa = 'N' AND szamfb = 'N' THEN 1 ELSE 0 END) AS nem_szamfejtett, "
                    "SUM(CASE WHEN szamfb = 'I' THEN 1 ELSE 0 END) AS esetiben "
                    "FROM zrk_kszt"));
    // Active needs a kilep within the year 9999: 9999-12-31 counts, 2024-05-31 does not.
    q.bind(QStringLiteral("aktiv_tol"), QDate(9999, 1, 1))
        .bind(QStringLiteral("aktiv_ig"), QDate(9999, 12, 31));
    q.open();
    f.persons = q.field(QStringLiteral("felvett")).asInt();
    f.active = q.field(QStringLiteral("aktiv")).asInt();
    f.calculated = q.field(QStringLiteral("szamfejtett")).asInt();
    f.notCalculated = q.field(QStringLiteral("nem_szamfejtett")).asInt();
    f.adHocCalculated = q.field(QStringLiteral("esetiben")).asInt();
}

void readPayItems(platform::Connection& db, int year, StatusFigures& f)
{
    Query q(db, QStringLiteral("SELECT MAX(fokifsz) AS utolso, "
                               "SUM(CASE WHEN fokifsz = 0 AND ab = 'A' THEN 1 ELSE 0 END) AS nyitott, "
                               "SUM(CASE WHEN fokifsz = 0 AND ab = 'B' THEN 1 ELSE 0 END) AS nyitott_eseti "
                               "FROM zrk_jogc WHERE ev = :ev"));
    q.bind(QStringLiteral("ev"), year);
    q.open();
    const platform::Field last = q.field(QStringLiteral("utolso"));
    // MAX is null when the year has no rows, which gives an empty text; a year with only open
    // items (fokifsz 0) gives 0.
    f.lastClosedPayment = last.isNull() ? QString() : QString::number(last.asInt());
    f.openItems = q.field(QStringLiteral("nyitott")).asInt();
    f.openAdHocItems = q.field(QStringLiteral("nyitott_eseti")).asInt();
}

} // namespace

StatusFigures ReadStatusFigures(platform::Connection& db)
{
    StatusFigures f;
    const InstanceSettings settings(db);
    f.companyName = settings.read(QStringLiteral("PWHN"));
    // Only the first two parts are trimmed together; the comma is added even when a part is empty.
    f.address = TrimText(settings.read(QStringLiteral("PWCIMI")) + QLatin1Char(' ') +
                         settings.read(QStringLiteral("PWCIMV"))) +
                QStringLiteral(", ") + settings.read(QStringLiteral("PWCIMU"));
    f.year = settings.read(QStringLiteral("PWNAPEV"));
    f.month = settings.read(QStringLiteral("PWNAPHO"));
    readPersons(db, f);
    // A year setting that is no number selects no pay item.
    readPayItems(db, f.year.toInt(), f);
    f.databaseName = InstanceName();
    f.databaseSize = InstanceDatabaseSizeText(db);
    return f;
}

QString InstanceDatabaseSizeText(platform::Connection& db)
{
    // Every exception ends as a question mark, so the figures already read still reach the caller.
    try {
        platform::StoredProc size(db, QStringLiteral("ZRK_bf__dbmeret;1"));
        size.declareParameters();
        // The physical database: the instance's display name names no database of the server.
        size.param(QStringLiteral("@xbDb")).setValue(InstanceDb());
        size.param(QStringLiteral("@meret")).setValue(QString());
        size.execProc();
        return size.param(QStringLiteral("@meret")).asString().left(10) + QStringLiteral(" Mb.");
    } catch (...) {
        return QStringLiteral("? Mb");
    }
}
