#include "core/startup/StartupActions.h"

#include "core/login/LoginFlow.h"

namespace {

StartupAction endWith(const QString& message)
{
    return {StartupAction::Kind::End, message};
}

} // namespace

StartupAction ActionAfterInit(int code)
{
    switch (code) {
    case LoginCode::NoConnectionIni: return endWith(QStringLiteral("Nincs .ini file!"));
    case LoginCode::CommonDbFails: return endWith(QStringLiteral("Hibás a master, vagy a dba jelszó !"));
    case LoginCode::AutoSignedIn: return {StartupAction::Kind::Continue, {}};
    case LoginCode::NoInstance:
    case LoginCode::InstanceFails: return ActionAfterLogin(code);
    default: return {StartupAction::Kind::ShowLogin, {}};
    }
}

StartupAction ActionAfterLogin(int result)
{
    switch (result) {
    case LoginCode::SignedIn: return {StartupAction::Kind::Continue, {}};
    case LoginCode::NoInstance: return endWith(QStringLiteral("A felhasználóhoz nincs példány rendelve ! "));
    case LoginCode::InstanceFails: return endWith(QStringLiteral("A kiválasztott példányba nem lehet belépni ! "));
    case LoginCode::Barred: return endWith(QStringLiteral("Tiltott felhasználó ! "));
    case LoginCode::WrongPassword: return endWith(QStringLiteral("Hibás felhasználónév vagy jelszó !"));
    default: return endWith(QString()); // cancelled, closed while choosing
    }
}
