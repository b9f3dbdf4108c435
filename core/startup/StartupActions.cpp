/*
 * Maps login codes to what the start-up does next, without showing anything itself.
 * ActionAfterInit judges the sign-in attempted before any window, and ActionAfterLogin judges the
 * window's result and also supplies the standard messages for two of the earlier codes.
 */
#include "core/startup/StartupActions.h"

#include "core/login/LoginFlow.h"

namespace {

StartupAction endWith(const QString& message)
{
    return {StartupAction::Kind::End, message, {}};
}

} // namespace

StartupAction ActionAfterInit(int code, const QString& reason)
{
    switch (code) {
    case LoginCode::NoConnectionIni:
        return {StartupAction::Kind::End, QStringLiteral("Nincs .ini file!"), reason};
    case LoginCode::CommonDbFails:
        return {StartupAction::Kind::End, QStringLiteral("Hibás a master, vagy a dba jelszó !"), reason};
    case LoginCode::AutoSignedIn:
        return {StartupAction::Kind::Continue, {}, {}};
    case LoginCode::NoInstance:
    case LoginCode::InstanceFails:
        // The reason travels as the message, with the reason field left empty, so the user sees
        // one box and not two.
        return reason.isEmpty() ? ActionAfterLogin(code) : endWith(reason);
    default:
        return {StartupAction::Kind::ShowLogin, {}, {}};
    }
}

// Only SignedIn continues here; AutoSignedIn belongs to ActionAfterInit and would fall to the
// silent end.
StartupAction ActionAfterLogin(int result)
{
    switch (result) {
    case LoginCode::SignedIn:
        return {StartupAction::Kind::Continue, {}, {}};
    case LoginCode::NoInstance:
        return endWith(QStringLiteral("A felhasználóhoz nincs példány rendelve ! "));
    case LoginCode::InstanceFails:
        return endWith(QStringLiteral("A kiválasztott példányba nem lehet belépni ! "));
    case LoginCode::Barred:
        return endWith(QStringLiteral("Tiltott felhasználó ! "));
    case LoginCode::WrongPassword:
        return endWith(QStringLiteral("Hibás felhasználónév vagy jelszó !"));
    default:
        return endWith(QString()); // cancelled, closed while choosing
    }
}
