/*
 * Keeps one session record for the whole program and serves it through plain setters and getters,
 * so a value set once is seen by every later read. The connection strings are put together from
 * that record on each call, which is why SetSessionConnection has to run before they are asked
 * for. The connection tests build a string of their own, open with it once and close again,
 * leaving the record as it was.
 */
#include "core/session/SessionState.h"

#include "platform/clock/Clock.h"

#include "core/text/DateRoutines.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DbError.h"

#include <QDateTime>

SessionState& Session()
{
    // Created at the first call, so even code running during static initialisation gets a finished
    // object.
    static SessionState state;
    return state;
}

void ResetSession()
{
    // Assigns into the same object, so references taken from Session() earlier stay valid and then
    // see the start values.
    Session() = SessionState();
}

void SetSessionConnection(const QString& server, const QString& masterDb, const QString& instanceDb,
                          const QString& sqlLogin, const QString& sqlPassword)
{
    // A string handed out before this call keeps the old values; only strings built afterwards
    // carry the new ones.
    SessionState& s = Session();
    s.SessionServer = server;
    s.SessionMasterDb = masterDb;
    s.SessionInstanceDb = instanceDb;
    s.SessionSqlLogin = sqlLogin;
    s.SessionSqlPassword = sqlPassword;
}

void SetSessionUser(const QString& instanceName, const QString& userName)
{
    Session().SessionInstanceName = instanceName;
    Session().SessionUserName = userName;
}

void SetUserId(int id)
{
    Session().SessionUserId = id;
}

void SetAdminFlag(bool isAdmin)
{
    Session().SessionIsAdmin = isAdmin;
}

void SetStartMode(const QString& mode)
{
    Session().SessionStartMode = mode;
}

void SetReadOnlySession(bool readOnly)
{
    Session().SessionReadOnly = readOnly;
}

bool IsReadOnlySession()
{
    return Session().SessionReadOnly;
}

QString ServerName()
{
    return Session().SessionServer;
}

QString MasterDb()
{
    return Session().SessionMasterDb;
}

QString SqlLogin()
{
    return Session().SessionSqlLogin;
}

QString SqlPassword()
{
    return Session().SessionSqlPassword;
}

QString InstanceDb()
{
    return Session().SessionInstanceDb;
}

QString InstanceName()
{
    return Session().SessionInstanceName;
}

QString UserName()
{
    return Session().SessionUserName;
}

QString SessionUser()
{
    return Session().SessionUserName;
}

bool IsAdmin()
{
    return Session().SessionIsAdmin;
}

QString StartMode()
{
    return Session().SessionStartMode;
}

QString UserIdText()
{
    return QString::number(Session().SessionUserId);
}

QString NowText()
{
    return DateTimeText(platform::Clock::now());
}

QString ProgramVersion()
{
    return QStringLiteral("20.08");
}

QString ProgramVersionDate()
{
    return QStringLiteral("2024. Április 09. ");
}

bool InstanceIsMaster()
{
    // The comparison is case-sensitive, and it also holds on a reset session, where both names are
    // empty.
    return Session().SessionInstanceDb == Session().SessionMasterDb;
}

bool IsSboCommonMaster()
{
    return Session().SessionMasterDb == QLatin1String("Vav-Adaroz");
}

QString BuildConnectionString(const QString& server, const QString& database, const QString& login,
                              const QString& password)
{
    return platform::ConnectionParams::build(server, database, login, password);
}

QString InstanceConnectionString()
{
    return DatabaseConnectionString(Session().SessionInstanceDb);
}

QString MasterConnectionString()
{
    return DatabaseConnectionString(Session().SessionMasterDb);
}

QString ServerMasterConnectionString()
{
    // This is SQL Server's own system database, not the common database that MasterDb() names.
    return DatabaseConnectionString(QStringLiteral("master"));
}

QString DatabaseConnectionString(const QString& database)
{
    const SessionState& s = Session();
    return BuildConnectionString(s.SessionServer, database, s.SessionSqlLogin, s.SessionSqlPassword);
}

bool TestConnectionOn(platform::Connection& connection, const QString& server, const QString& database,
                      const QString& login, const QString& password)
{
    // The caller's connection may still be open on another database, so it is closed before it
    // gets a new timeout and string.
    connection.close();
    connection.setTimeout(30);
    connection.setConnectionString(BuildConnectionString(server, database, login, password));
    try {
        connection.open();
    } catch (...) {
        // Any exception type ends here, not DbError alone, so a failed test reaches the caller
        // only as false.
        connection.close();
        return false;
    }
    // The state is read before closing, as afterwards it would no longer tell whether the open
    // worked.
    const bool opened = connection.isOpen();
    connection.close();
    return opened;
}

bool TestConnection(const QString& server, const QString& database, const QString& login,
                    const QString& password)
{
    platform::Connection connection;
    return TestConnectionOn(connection, server, database, login, password);
}

bool TestDatabase(const QString& database)
{
    const SessionState& s = Session();
    return TestConnection(s.SessionServer, database, s.SessionSqlLogin, s.SessionSqlPassword);
}
