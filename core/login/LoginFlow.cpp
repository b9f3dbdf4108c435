#include "core/login/LoginFlow.h"

#include "core/login/ReasonLog.h"
#include "core/session/SessionState.h"
#include "core/text/TextRoutines.h"
#include "database/SchemaBuilder.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DatabaseServer.h"
#include "platform/data/DbError.h"

#include <QDir>

namespace {

constexpr int kUnchanged = -1; // a step that stopped before it decided anything
constexpr int kMaxTries = 3;

const QString kAdministratorRights = QStringLiteral("I");
const QString kQueryOnlyRights = QStringLiteral("L");

// Where a connection goes, for messages: the SQLite folder, or the server, port and SQL login.
QString placeOf(const platform::ConnectionParams& params)
{
    if (params.engine() == platform::Engine::Sqlite)
        return QStringLiteral("a(z) „%1” mappában").arg(QDir::toNativeSeparators(params.sqliteFolder()));
    return QStringLiteral("a(z) „%1:%2” kiszolgálón „%3” felhasználóként")
        .arg(params.postgresHost(), QString::number(params.postgresPort()), params.login);
}

// Opens the database on the connection (left open) and returns why that failed: the engine's message
// with the database and where it was looked for; empty when it opened. Never names the password.
QString openProblem(platform::Connection& connection, const QString& server, const QString& database,
                    const QString& login, const QString& password)
{
    connection.close();
    connection.setConnectionString(BuildConnectionString(server, database, login, password));
    try {
        connection.open();
        return {};
    } catch (const platform::DbError& error) {
        connection.close();
        return QStringLiteral("A(z) „%1” adatbázis nem nyitható meg %2: %3")
            .arg(database, placeOf(connection.params()), error.message());
    }
}

// The query-only user gets the one instance the connection ini's fifth field names.
QString queryInstanceMissing(const QString& name)
{
    if (TrimText(name).isEmpty())
        return QStringLiteral("A felhasználóhoz nincs példány rendelve: a kapcsolati ini ötödik mezője, a "
                              "lekérdezés példányának neve üres.");
    return QStringLiteral("A felhasználóhoz nincs példány rendelve: a kapcsolati ini ötödik mezőjében álló "
                          "„%1” nevű példány nem létezik vagy le van tiltva.")
        .arg(name);
}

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
    initReason_.clear();
    // "$$" "A": the query-only user, without the window and without a password. Only on a working
    // common database: without one there is nobody to sign in. It reads the databases read-only.
    const bool queryStart = arguments.size() >= 2 && arguments.at(0) == QLatin1String("$$") &&
                            arguments.at(1) == QLatin1String("A");
    const int code = readConnectionIni(queryStart);
    if (queryStart && code == LoginCode::ReadyToShow)
        return queryOnlyStart();
    // The command-line start has its own codes: a common database that does not open is a failed
    // start that shows its reason alone, not the window's message about the master password.
    if (queryStart && code == LoginCode::CommonDbFails) {
        result_ = LoginCode::InstanceFails;
        return LoginCode::InstanceFails;
    }

    QString loginIniError;
    loginIni_ = ReadLoginIni(iniFolder_, settings_, &loginIniError);
    // The login ini only fills the fields in: what is wrong with it is told, and the window shows.
    LogReason(loginIniError);
    if (loginIni_)
        LogReason(loginIni_->passwordProblem);
    return code;
}

int LoginFlow::readConnectionIni(bool readOnly)
{
    QString error;
    ini_ = ReadConnectionIni(iniFolder_, settings_, &error);
    if (!ini_) {
        initReason_ = error;
        return LoginCode::NoConnectionIni;
    }
    // An empty server field keeps the SQLite files in data/ beside the ini.
    platform::DataLocation::setDefaultFolder(QDir(iniFolder_).filePath(QStringLiteral("data")));
    pairs_.clear();
    SetSessionConnection(ini_->server, ini_->commonDb, QString(), ini_->sqlLogin, ini_->sqlPassword);
    if (platform::DatabaseServer::isReservedName(ini_->commonDb)) {
        initReason_ = platform::DatabaseServer::reservedNameMessage(ini_->commonDb);
        return LoginCode::CommonDbFails;
    }
    // The common database opens, and is ours: not damaged, not another program's, not newer.
    QString problem;
    {
        platform::Connection common;
        common.setReadOnly(readOnly);
        problem = openProblem(common, ini_->server, ini_->commonDb, ini_->sqlLogin, ini_->sqlPassword);
        if (problem.isEmpty()) {
            try {
                database::checkDatabase(common, database::commonSchema());
            } catch (const platform::DbError& refused) {
                problem = refused.message();
            }
        }
    }
    if (!problem.isEmpty()) {
        // A password that could not be opened is most likely the cause: it comes first.
        initReason_ =
            ini_->passwordProblem.isEmpty() ? problem : ini_->passwordProblem + QLatin1Char('\n') + problem;
        return LoginCode::CommonDbFails;
    }
    adoMaster_.setReadOnly(readOnly);
    TestConnectionOn(adoMaster_, ini_->server, ini_->commonDb, ini_->sqlLogin, ini_->sqlPassword);
    instanceListEnabled_ = false;
    return LoginCode::ReadyToShow;
}

int LoginFlow::queryOnlyStart()
{
    // The start's codes are 77, 3 and 5; a failure shows its own reason, not a login message.
    LoginStepOutcome outcome;
    int code = kUnchanged;
    try {
        code = signInStep(queryUserLoginName(), QString(), false, outcome);
        if (code == LoginCode::Choosing)
            code = instanceStep(0, outcome);
    } catch (const platform::DbError& error) {
        outcome.message = error.message();
        code = kUnchanged;
    } catch (const std::exception& error) {
        outcome.message = QString::fromLocal8Bit(error.what());
        code = kUnchanged;
    }
    if (code == LoginCode::SignedIn) {
        result_ = code;
        return LoginCode::AutoSignedIn;
    }
    if (code == LoginCode::NoInstance) {
        initReason_ = outcome.message;
        result_ = code;
        return code;
    }
    initReason_ = outcome.message;
    result_ = LoginCode::InstanceFails;
    return LoginCode::InstanceFails;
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
    const int code =
        choosing_ ? instanceStep(selectedIndex, outcome) : signInStep(userName, password, true, outcome);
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
    try {
        if (askPassword && user == makerLoginName() && settings_.makerPasswordMatches(password))
            found = UserRecord{-1, QStringLiteral("Rendszergazda"), user, kAdministratorRights, false};
        else if (user == queryUserLoginName() && (!askPassword || settings_.queryPasswordMatches(password)))
            found = UserRecord{-1, QStringLiteral("Lekerdezo"), user, kQueryOnlyRights, false};
        else
            found = directory_.findUser(user, password);
    } catch (const InstallationSettingsError& error) {
        // The installation settings cannot be trusted: the built-in sign-ins are refused, with the reason.
        outcome.message = error.message();
        found.reset();
    }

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
    if (pairs_.isEmpty()) {
        if (rights_ == kQueryOnlyRights)
            outcome.message = queryInstanceMissing(ini_ ? ini_->queryInstance : QString());
        return LoginCode::NoInstance;
    }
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
    if (platform::DatabaseServer::isReservedName(pair.database)) {
        outcome.message = platform::DatabaseServer::reservedNameMessage(pair.database);
        return LoginCode::InstanceFails;
    }
    {
        platform::Connection instance;
        instance.setReadOnly(readOnly());
        outcome.message = openProblem(instance, ini.server, pair.database, ini.sqlLogin, ini.sqlPassword);
        if (!outcome.message.isEmpty())
            return LoginCode::InstanceFails;
        // The instance is one of the program's and sound before the sign-in writes anything.
        try {
            database::checkDatabase(instance, database::instanceSchema());
        } catch (const platform::DbError& refused) {
            outcome.message = refused.message();
            return LoginCode::InstanceFails;
        }
    }

    SetSessionConnection(ini.server, ini.commonDb, pair.database, ini.sqlLogin, ini.sqlPassword);
    SetSessionUser(pair.name, userName_);
    // Connections made from now on tell the server who works on them.
    platform::Connection::setApplicationUser(userName_);
    // A read-only session writes nothing, not even the last instance or the login history.
    if (readOnly())
        return LoginCode::SignedIn;
    try {
        directory_.recordLastInstance(userName_, pair.database);
    } catch (const platform::DbError& error) {
        outcome.message = error.message();
        return kUnchanged;
    }
    directory_.stampLogin(userName_, pair.database);
    return LoginCode::SignedIn;
}

bool LoginFlow::readOnly() const
{
    return rights_ == kQueryOnlyRights;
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
