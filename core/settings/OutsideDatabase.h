#pragma once

#include <QString>

// The outside accounting database of the student intake: on the instance's server, reached with the
// instance's login. The setting PWFELAD_DIAK_HOVA names the instance database as its connection string
// names it and PWFELAD_DIAK_HONNAN the outside database. Every part of the program that reaches the
// outside database builds its connection string here; the instance's own string is never rewritten.
namespace outsidedb {

inline const QString OutsideNameKey = QStringLiteral("PWFELAD_DIAK_HONNAN");
inline const QString InstanceNameKey = QStringLiteral("PWFELAD_DIAK_HOVA");

// The instance connection string itself when either name is blank or the instance name is not the
// database that the instance string names (compared exactly, letter case included); else the string of
// the outside database on the same server with the same login. Throws DbError, naming the setting, for
// an outside name that is not a plain name or is one of the server's own databases.
QString connectionString(const QString& instanceConnectionString, const QString& outsideName,
                         const QString& instanceName);

// True when the connection string reaches the instance database itself.
bool reachesInstance(const QString& instanceConnectionString, const QString& outsideName,
                     const QString& instanceName);

} // namespace outsidedb
