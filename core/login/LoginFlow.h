#pragma once

#include "core/login/InstallationSettings.h"
#include "core/login/LoginDirectory.h"
#include "core/login/LoginFiles.h"
#include "platform/data/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Codes of the login: what Init returns and what the login window's closing returns.
namespace LoginCode {
constexpr int ReadyToShow = 0;     // Init: show the window
constexpr int NoConnectionIni = 1; // Init: "RUDAVEZiv_oru.ini" is missing
constexpr int CommonDbFails = 2;   // Init: the SQL login does not open the common database
constexpr int Cancelled = 2;       // result: "&Kilépés", or closed before any step
constexpr int NoInstance = 3;      // no open instance for the user
constexpr int InstanceFails = 5;   // the chosen instance's database does not open
constexpr int Barred = 6;          // the user row is barred
constexpr int WrongPassword = 55;  // no user with that name and password
constexpr int AutoSignedIn = 77;   // Init: the command-line sign-in of the query-only user succeeded
constexpr int Choosing = 99;       // closed while the instance list was offered
constexpr int SignedIn = 100;
} // namespace LoginCode

// Where the login window puts the focus after a step.
enum class LoginFocus { Unchanged, UserName, Password, InstanceList };

// What the window does after a step.
struct LoginStepOutcome {
    bool close = false;       // close the window, returning result()
    bool clearFields = false; // empty the user name and password fields
    LoginFocus focus = LoginFocus::Unchanged;
    QString message; // a message box to show first: the real reason of a refusal
};

// The login: reads the ini files, signs the user in against the common database, offers the
// instances and fills the session for the chosen one. The window TFormLogin only shows this state
// and passes the fields in; tests drive it directly.
class LoginFlow {
public:
    static QString makerLoginName();     // "ZRK"
    static QString queryUserLoginName(); // "LEKERDEZO"
    // Characters the user name and password fields take.
    static constexpr int kFieldLength = 10;

    // iniFolder: where "RUDAVEZiv_oru.ini", "KALINORdb_log.ini" and the installation settings are.
    explicit LoginFlow(QString iniFolder);
    LoginFlow(const LoginFlow&) = delete;
    LoginFlow& operator=(const LoginFlow&) = delete;

    // Reads the ini files and tests the common database; runs the command-line sign-in of the
    // query-only user when the arguments (program name left out) begin "$$", "A". Returns a LoginCode.
    int init(const QStringList& arguments);

    // The window is shown: no failed tries, result Cancelled.
    void shown();
    // "&Kilépés": result Cancelled.
    void cancel();
    // "&Bejelentkezés" and "&Kiválasztás": the sign-in step, or the instance step once choosing.
    LoginStepOutcome step(const QString& userName, const QString& password, int selectedIndex);

    int result() const { return result_; }
    bool choosing() const { return choosing_; }
    int failedTries() const { return failedTries_; }
    const QString& caption() const { return caption_; }
    const QString& rights() const { return rights_; }
    bool instanceListEnabled() const { return instanceListEnabled_; }
    bool fieldsEnabled() const { return fieldsEnabled_; }
    const QList<InstancePair>& instances() const { return pairs_; }
    int preselectedIndex() const { return preselected_; }
    const std::optional<ConnectionIni>& connectionIni() const { return ini_; }
    // The login ini's two lines, when the file exists.
    const std::optional<LoginIni>& loginIni() const { return loginIni_; }
    InstallationSettings& settings() { return settings_; }
    // The real reason behind Init's code (an ini file that cannot be read, a key file that does not
    // open, the engine's message of a connection that failed, a database that is refused), for the
    // start-up to show before, or for the command-line sign-in instead of, the code's message; empty
    // when there is nothing more to say.
    const QString& initReason() const { return initReason_; }

    // "&Kiválasztás" is enabled while both trimmed texts have at least 2 characters.
    static bool chooseEnabled(const QString& userName, const QString& password);

private:
    enum class UserKind { None, Maker, QueryUser, Row };

    int readConnectionIni(bool readOnly);
    int signInStep(const QString& userName, const QString& password, bool askPassword,
                   LoginStepOutcome& outcome);
    int instanceStep(int selectedIndex, LoginStepOutcome& outcome);
    int queryOnlyStart();
    bool readOnly() const;
    bool closesAfter(int code) const;

    QString iniFolder_;
    InstallationSettings settings_;
    std::optional<ConnectionIni> ini_;
    std::optional<LoginIni> loginIni_;
    platform::Connection adoMaster_;
    LoginDirectory directory_;

    QString userName_;
    QString caption_ = QStringLiteral("y");
    QString rights_;
    QList<InstancePair> pairs_;
    int preselected_ = 0;
    bool choosing_ = false;
    bool instanceListEnabled_ = false;
    bool fieldsEnabled_ = true;
    int failedTries_ = 0;
    int result_ = LoginCode::Cancelled;
    QString initReason_;
};
