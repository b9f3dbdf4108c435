#include "core/startup/StartupSequence.h"

#include "core/login/ReasonLog.h"
#include "core/login/TFormLogin.h"
#include "core/mainwindow/TfZolvatrix.h"
#include "core/registry/ProgramRegistry.h"
#include "core/session/DataModule.h"
#include "core/session/SessionCaption.h"
#include "core/session/SessionState.h"
#include "core/startup/StartupActions.h"
#include "core/startup/StartupSplash.h"
#include "core/startup/Subsystems.h"
#include "core/status/TdmIdebe.h"
#include "core/ui/CoreDialogs.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/TfSzovegBe.h"
#include "core/ui/TfrmDialogus.h"
#include "database/SchemaBuilder.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/TaskWindow.h"
#include "queries/listgen/TdataSzerk.h"

#include <QApplication>
#include <QTimer>

#include <exception>

namespace {

// Ends the start: with a message, or silently when the message is empty.
class StartupEnd : public std::exception {
public:
    explicit StartupEnd(QString message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return "start-up ended"; }
    const QString& message() const { return message_; }

private:
    QString message_;
};

class LoginWindowGate : public LoginGate {
public:
    explicit LoginWindowGate(const QString& iniFolder) : form_(iniFolder) {}
    int init(const QStringList& arguments) override { return form_.Init(arguments); }
    QString reason() const override { return form_.flow().initReason(); }
    int showModal() override { return form_.ShowLogin(); }

private:
    TFormLogin form_;
};

} // namespace

StartupSequence::LoginFactory StartupSequence::loginWindow()
{
    return [](const QString& iniFolder) { return std::make_unique<LoginWindowGate>(iniFolder); };
}

StartupSequence::StartupSequence(StartupOptions options, LoginFactory loginFactory)
    : options_(std::move(options)), loginFactory_(std::move(loginFactory))
{
}

StartupSequence::~StartupSequence()
{
    windows_.reset();
    mainWindow_.reset();
    idebe_.reset();
    if (captionProvided_)
        SetSessionCaptionProvider({});
    dataModule_.reset();
    registry_.reset();
}

bool StartupSequence::splashShown() const
{
    return splash_ && splash_->isShown();
}

void StartupSequence::pump(const QString& line)
{
    if (splash_)
        splash_->pump(line);
}

int StartupSequence::run()
{
    if (options_.splash)
        splash_ = std::make_unique<StartupSplash>();
    try {
        start();
    } catch (const StartupEnd& end) {
        if (splash_)
            splash_->close();
        if (end.message().isEmpty())
            return 0;
        LogReason(end.message());
        platform::Dialogs::current().error(end.message());
        return 1;
    } catch (...) {
        if (splash_)
            splash_->close();
        const QString text = platform::uncaughtErrorText(std::current_exception());
        LogReason(text);
        platform::Dialogs::current().error(text);
        return 1;
    }

    mainWindow_->show();
    if (!options_.runMessageLoop)
        return 0;
    // The splash goes once the message loop runs and the main window is painted.
    QTimer::singleShot(0, mainWindow_.get(), [this] {
        if (splash_)
            splash_->close();
    });
    return QApplication::exec();
}

void StartupSequence::start()
{
    QCoreApplication::setApplicationName(ApplicationTitle);
    pump();

    // Every subsystem registers its windows, menu targets and stored-procedure stand-ins. The menu
    // finds its windows in the start-up list.
    registry_ = std::make_unique<ProgramRegistry>();
    RegisterSubsystems(*registry_);
    registry_->menuTargets().setLocator(
        [this](const QString& className) { return windows_ ? windows_->find(className) : nullptr; });

    windows_ = std::make_unique<StartupWindows>();
    signIn();

    createDataModules();
    pump(QStringLiteral("Ablakok létrehozása..."));

    // The main window finds the menu's windows and the shared ones in the start-up list, which is
    // filled right after it.
    mainWindow_ = std::make_unique<TfZolvatrix>(MainWindowContext{options_.arguments, windowContext()});
    QObject::connect(mainWindow_.get(), &TfZolvatrix::closed, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    pump();

    createWindows();
}

void StartupSequence::signIn()
{
    std::unique_ptr<LoginGate> login = loginFactory_(options_.iniFolder);
    windows_->create(StartupWindowEntries(PreLoginWindowOrder(), *registry_), windowContext(),
                     [this] { pump(); });
    pump(QStringLiteral("Bejelentkezés..."));

    const int code = login->init(options_.arguments);
    StartupAction action = ActionAfterInit(code, login->reason());
    if (action.kind == StartupAction::Kind::ShowLogin)
        action = ActionAfterLogin(login->showModal());
    if (action.kind == StartupAction::Kind::End) {
        // The real cause first, then the message of the code.
        if (!action.reason.isEmpty()) {
            if (splash_)
                splash_->close();
            LogReason(action.reason);
            platform::Dialogs::current().error(action.reason);
        }
        throw StartupEnd(action.message);
    }
    // The login window is gone before anything of the session is built.
}

void StartupSequence::createDataModules()
{
    // Window titles end with the instance, the user and the current period.
    SetSessionCaptionProvider([this] { return SessionCaption(dataModule_.get()); });
    captionProvided_ = true;
    // The query-only user can change no data in any window, whatever the rights say.
    platform::TaskWindow::setReadOnlySessionCheck([] { return IsReadOnlySession(); });

    // A data module that cannot connect does not stop the start: the windows that need its
    // connections fail when they are used. A database that is refused (damaged, not ours, newer than
    // the program, or needing an upgrade the session may not run) stops it with the reason.
    try {
        SetStartMode(MasterStartMode);
        dataModule_ = std::make_unique<TDataModule1>(registry_->procedures());
        dataModule_->DataModuleCreate();
        TDataModule1* dm = dataModule_.get();
        listEngine_ = std::make_unique<TdataSzerk>(
            dm->adoPeldany, [dm] { return dm->NextId(); },
            [dm](const QString& key) { return dm->GetSetting(key); });
    } catch (const database::SchemaRefused& refused) {
        throw StartupEnd(refused.message());
    } catch (...) {
    }
    try {
        idebe_ = std::make_unique<TdmIdebe>();
    } catch (...) {
    }
}

WindowContext StartupSequence::windowContext() const
{
    WindowContext context;
    context.dataModule = dataModule_.get();
    context.listEngine = listEngine_.get();
    context.targets = registry_ ? &registry_->menuTargets() : nullptr;
    context.windows = [this](const QString& className) {
        return windows_ ? windows_->find(className) : nullptr;
    };
    context.handOffs = [this](const QString& handOffName) -> QObject* {
        return windows_ && registry_ ? windows_->find(registry_->handOffProvider(handOffName)) : nullptr;
    };
    return context;
}

void StartupSequence::createWindows()
{
    windows_->create(StartupWindowEntries(StartupWindowOrder(), *registry_), windowContext(),
                     [this] { pump(); });
    auto* confirmWindow = windows_->find<TfrmDialogus>();
    auto* inputWindow = windows_->find<TfSzovegBe>();
    if (confirmWindow && inputWindow)
        InstallCoreDialogs(confirmWindow, inputWindow);
}
