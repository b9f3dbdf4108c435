/*
 * Reads the program's own version and, with two queries, the database's version record and its
 * change texts.
 */
#include "core/status/AboutFigures.h"

#include "core/session/SessionState.h"
#include "core/text/DateRoutines.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

using platform::Query;

AboutFigures ReadAboutFigures(platform::Connection& db)
{
    AboutFigures f;
    f.programVersion = ProgramVersion();
    f.versionDate = ProgramVersionDate();

    Query version(db, QStringLiteral("SELECT szam, datum FROM zrk_obj_ver"));
    version.open();
    // Without a version record both database fields stay empty and the changes are still read.
    if (!version.isEmpty()) {
        f.databaseVersion = version.field(QStringLiteral("szam")).asString().trimmed();
        const platform::Field when = version.field(QStringLiteral("datum"));
        // Sixteen characters end at the minutes: 2024.03.15 10:42:07 becomes 2024.03.15 10:42.
        if (!when.isNull())
            f.versionTime = DateTimeText(when.asDateTime()).left(16); // to the minute
    }

    // Rows without a date come last on both engines, as on the original server.
    Query changes(db, QStringLiteral("SELECT szoveg FROM zrk_obj_vervalt "
                                     "ORDER BY CASE WHEN datum IS NULL THEN 1 ELSE 0 END, datum DESC, sor"));
    changes.open();
    // The query sorts the rows, so the list keeps their order unchanged.
    for (changes.first(); !changes.eof(); changes.next())
        f.changes << changes.field(QStringLiteral("szoveg")).asString();
    return f;
}
