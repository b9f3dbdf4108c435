#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class Connection;
} // namespace platform

// What the About box shows besides the maker: the program's version and the instance database's
// version record with its list of changes.
struct AboutFigures {
    QString programVersion;  // "20.08"
    QString versionDate;     // the program version's date
    QString databaseVersion; // szam of zrk_obj_ver, trimmed
    QString versionTime;     // datum of zrk_obj_ver: "yyyy.mm.dd hh:mm"; empty when not recorded
    QStringList changes;     // szoveg of zrk_obj_vervalt, the latest first, then by line number
};

// Reads the version record and its changes on the instance connection (throws DbError).
AboutFigures ReadAboutFigures(platform::Connection& db);
