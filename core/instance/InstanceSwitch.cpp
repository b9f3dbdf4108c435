#include "core/instance/InstanceSwitch.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"

namespace {
const QString kAdministratorRights = QStringLiteral("I");
const QString kOrdinaryRights = QStringLiteral("N");
} // namespace

InstanceSwitch::InstanceSwitch(TDataModule1& dm) : dm_(dm) {}

QList<InstancePair> InstanceSwitch::instances()
{
    LoginDirectory directory(dm_.adoKozos);
    // Not the login's rights letter: a user who is not an administrator, the query-only user
    // included, gets the instances linked to the user id.
    return directory.instances(IsAdmin() ? kAdministratorRights : kOrdinaryRights, Session().SessionUserId,
                               {});
}

bool InstanceSwitch::mayChoose(const InstancePair& pair)
{
    return pair.name != InstanceName();
}

InstanceSwitch::Outcome InstanceSwitch::switchTo(const InstancePair& pair)
{
    if (!TestConnection(ServerName(), pair.database, SqlLogin(), SqlPassword()))
        return {false, QStringLiteral("Nem sikerült a ") + pair.database +
                           QStringLiteral(" példányba csatlakozni !")};

    const SessionState before = Session();
    SetSessionConnection(before.SessionServer, before.SessionMasterDb, pair.database, before.SessionSqlLogin,
                         before.SessionSqlPassword);
    SetSessionUser(pair.name, before.SessionUserName);
    try {
        dm_.ConnectInstance();
        dm_.ConnectPayElementSource();
    } catch (...) {
        // A half switch (session on one instance, connections or the main window on another) is
        // worse than none: go back to the old instance, then report the error.
        Session() = before;
        try {
            dm_.ConnectInstance();
        } catch (...) {
        }
        try {
            dm_.ConnectPayElementSource();
        } catch (...) {
        }
        throw;
    }

    LoginDirectory directory(dm_.adoKozos);
    try {
        directory.recordLastInstance(before.SessionUserName, pair.database);
    } catch (...) {
        // The history is a record only; the switch stands without it.
    }
    directory.stampLogin(before.SessionUserName, pair.database + historyMark);
    return {true, {}};
}
