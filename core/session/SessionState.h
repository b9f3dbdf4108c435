#pragma once

#include <QString>

namespace platform {
class Connection;
}

// The login session of this program run: who signed in, on which server, with which SQL login, in
// which common and instance database. Written by the login, the instance switch and the database
// tool's own login; read everywhere through the accessors below.
struct SessionState {
    QString SessionServer;
    QString SessionMasterDb;
    QString SessionInstanceDb;
    QString SessionSqlLogin;
    QString SessionSqlPassword; // held in memory only
    QString SessionInstanceName;
    QString SessionUserName;
    int SessionUserId = 0;
    bool SessionIsAdmin = false;
    QString SessionStartMode;
    bool SessionReadOnly = false; // the query-only user: no window may change data
};

// The one session of the run (all texts empty and numbers zero at start).
SessionState& Session();
// Back to the start state (tests, and the database tool between logins).
void ResetSession();

void SetSessionConnection(const QString& server, const QString& masterDb, const QString& instanceDb,
                          const QString& sqlLogin, const QString& sqlPassword);
void SetSessionUser(const QString& instanceName, const QString& userName);
void SetUserId(int id);
void SetAdminFlag(bool isAdmin);
void SetStartMode(const QString& mode);
// Set by the login for the query-only user; windows that write data refuse while it is set.
void SetReadOnlySession(bool readOnly);

QString ServerName();
QString MasterDb();
QString SqlLogin();
QString SqlPassword();
QString InstanceDb();
QString InstanceName();
QString UserName();
QString SessionUser();
bool IsAdmin();
QString StartMode();
bool IsReadOnlySession();
// The user id as decimal text: the value of the cru and lmu stamp columns ("-1" for built-in logins).
QString UserIdText();
// The current moment as the program writes it: "yyyy.MM.dd HH:mm:ss".
QString NowText();
QString ProgramVersion();     // "20.08"
QString ProgramVersionDate(); // "2024. Április 09. "
bool InstanceIsMaster();
bool IsSboCommonMaster();

// The program's connection string, exactly: "Provider=SQLOLEDB.1;" then "Server=<server>;" only when the
// server is not empty and not exactly "local", then the password, login and catalog parts.
QString BuildConnectionString(const QString& server, const QString& database, const QString& login,
                              const QString& password);
QString InstanceConnectionString();
QString MasterConnectionString();
QString ServerMasterConnectionString();
QString DatabaseConnectionString(const QString& database);

// Connection tests: true when the connection opened; every error counts as false and leaves no
// connection open. A test never creates a missing database.
bool TestConnectionOn(platform::Connection& connection, const QString& server, const QString& database,
                      const QString& login, const QString& password);
bool TestConnection(const QString& server, const QString& database, const QString& login,
                    const QString& password);
bool TestDatabase(const QString& database);
