#include "core/login/LoginFlow.h"

#include "core/session/SessionState.h"
#include "core/text/TextRoutines.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DbError.h"

#include <QDir>

namespace {

constexpr int kUnchanged = -1; // a step that stopped before it decided anything
constexpr int kMaxTries = 3;

const QString kAdministratorRights = QStringLiteral("I");
const QString kQueryOnlyRights = QStringLiteral("L");

} // namespace

QString LoginFlow::makerLoginName()
{
    return QStringLiteral("ZRK");
}

QString LoginFlow::queryUserLoginName()
{
    return QStringLiteral("LEKERDEZO");
}

LoginFlow::LoginFlow(QString iniFolder)
    : iniFolder_(std::move(iniFolder)), settings_(iniFolder_), directory_(adoMaster_)
{
}

int LoginFlow::init(const QStringList& arguments)
{
    choosing_ = false;
    fieldsEnabled_ = true;
    int code = LoginCode::NoConnectionIni;
    ini_ = ReadConnectionIni(iniFolder_, settings_);
    if (ini_) {
        // An empty server field keeps the SQLite files in data/ beside the ini.
        platform::DataLocation::setDefaultFolder(QDir(iniFolder_).filePath(QStringLiteral("data")));
        pairs_.clear();
        SetSessionConnection(ini_->server, ini_->commonDb, QString(), ini_->sqlLogin, ini_->sqlPassword);
        if (TestConnection(ini_->server, ini_->commonDb, ini_->sqlLogin, ini_->sqlPassword)) {
            TestConnectionOn(adoMaster_, ini_->server, ini_->commonDb, ini_->sqlLogin, ini_->sqlPassword);
            instanceListEnabled_ = false;
            code = LoginCode::ReadyToShow;
        } else {
            code = LoginCode::CommonDbFails;
        }
    }

    // "$$" "A": the query-only user, without the window and without a password. Only on a working
    // common database: without one there is nobody to sign in.
    const bool queryStart = arguments.size() >= 2 && arguments.at(0) == QLatin1String("$$") &&
                            arguments.at(1) == QLatin1String("A");
    if (queryStart && code == LoginCode::ReadyToShow) {
        LoginStepOutcome outcome;
        const int signedIn = signInStep(queryUserLoginName(), QString(), false, outcome);
        if (signedIn != LoginCode::Choosing) {
            result_ = signedIn;
            return signedIn;
        }
        const int chosen = instanceStep(0, outcome);
        if (chosen == kUnchanged) {
            initMessage_ = outcome.message;
            return result_;
        }
        result_ = chosen;
        return chosen == LoginCode::SignedIn ? LoginCode::AutoSignedIn : chosen;
    }

    loginIni_ = ReadLoginIni(iniFolder_, settings_);
    return code;
}

void LoginFlow::shown()
{
    failedTries_ = 0;
    result_ = LoginCode::Cancelled;
}

void LoginFlow::cancel()
{
    result_ = LoginCode::Cancelled;
}

LoginStepOutcome LoginFlow::step(const QString& userName, const QString& password, int selectedIndex)
{
    LoginStepOutcome outcome;
    const int code = choosing_ ? instanceStep(selectedIndex, outcome)
                               : signInStep(userName, password, true, outcome);
    if (code == kUnchanged)
        return outcome;
    result_ = code;
    outcome.close = closesAfter(code);
    return outcome;
}

int LoginFlow::signInStep(const QString& userName, const QString& password, bool askPassword,
                          LoginStepOutcome& outcome)
{
    const QString user = TrimText(userName).toUpper();
    if (askPassword && user.isEmpty()) {
        outcome.focus = LoginFocus::UserName;
        return kUnchanged;
    }
    if (askPassword && TrimText(password).isEmpty()) {
        outcome.focus = LoginFocus::Password;
        return kUnchanged;
    }
    userName_ = user;

    std::optional<UserRecord> found;
    if (askPassword && user == makerLoginName() && settings_.makerPasswordMatches(password))
        found = UserRecord{-1, QStringLiteral("Rendszergazda"), user, kAdministratorRights, false};
    else if (user == queryUserLoginName() && (!askPassword || settings_.queryPasswordMatches(password)))
        found = UserRecord{-1, QStringLiteral("Lekerdezo"), user, kQueryOnlyRights, false};
    else
        found = directory_.findUser(user, password);

    if (!found) {
        ++failedTries_;
        outcome.clearFields = failedTries_ < kMaxTries && user != makerLoginName();
        outcome.focus = LoginFocus::UserName;
        return LoginCode::WrongPassword;
    }
    if (found->barred)
        return LoginCode::Barred;

    caption_ = QStringLiteral("Bejelentkezés (") + found->displayName + QLatin1Char(')');
    rights_ = found->rights;
    SetUserId(found->id);
    SetAdminFlag(rights_ == kAdministratorRights);
    SetReadOnlySession(rights_ == kQueryOnlyRights);
    choosing_ = true;
    fieldsEnabled_ = false;
    pairs_ = directory_.instances(rights_, found->id, ini_ ? ini_->queryInstance : QString());
    preselected_ = 0;
    if (pairs_.isEmpty())
        return LoginCode::NoInstance;
    if (rights_ != kQueryOnlyRights) {
        instanceListEnabled_ = true;
        preselected_ = PreselectedInstance(pairs_, directory_.lastInstance(user));
        outcome.focus = LoginFocus::InstanceList;
    }
    return LoginCode::Choosing;
}

int LoginFlow::instanceStep(int selectedIndex, LoginStepOutcome& outcome)
{
    if (pairs_.isEmpty())
        return LoginCode::NoInstance;
    if (!ini_)
        return LoginCode::InstanceFails;
    int index = rights_ == kQueryOnlyRights ? 0 : selectedIndex;
    if (index < 0 || index >= pairs_.size())
        index = preselected_;
    const InstancePair pair = pairs_.at(index);
    const ConnectionIni& ini = *ini_;
    if (!TestConnection(ini.server, pair.database, ini.sqlLogin, ini.sqlPassword))
        return LoginCode::InstanceFails;

    SetSessionConnection(ini.server, ini.commonDb, pair.database, ini.sqlLogin, ini.sqlPassword);
    SetSessionUser(pair.name, userName_);
    try {
        directory_.recordLastInstance(userName_, pair.database);
    } catch (const platform::DbError& error) {
        outcome.message = error.message();
        return kUnchanged;
    }
    directory_.stampLogin(userName_, pair.database);
    return LoginCode::SignedIn;
}

bool LoginFlow::closesAfter(int code) const
{
    // The query-only user's window stays until it is closed by hand.
    if (choosing_ && rights_ == kQueryOnlyRights)
        return false;
    if (code == LoginCode::WrongPassword)
        return failedTries_ >= kMaxTries || (userName_ == makerLoginName() && failedTries_ == 1);
    if (code == LoginCode::NoInstance || code == LoginCode::InstanceFails || code == LoginCode::Barred)
        return true;
    return choosing_ && code == LoginCode::SignedIn;
}

bool LoginFlow::chooseEnabled(const QString& userName, const QString& password)
{
    return TrimText(userName).size() >= 2 && TrimText(password).size() >= 2;
}
