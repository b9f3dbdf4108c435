#pragma once

#include "core/startup/StartupWindows.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ProgramRegistry;
class StartupSplash;
class TDataModule1;
class TdmIdebe;
class TdataSzerk;
class TfZolvatrix;

// The login as the start-up uses it: Init, then the modal window. The program's is the login window
// TFormLogin; tests put in a scripted one.
class LoginGate {
public:
    virtual ~LoginGate() = default;
    virtual int init(const QStringList& arguments) = 0;
    // The real reason behind init's code, when it has one (LoginFlow::initReason).
    virtual QString reason() const { return {}; }
    // Shows the window modally; returns its result code.
    virtual int showModal() = 0;
};

struct StartupOptions {
    QString iniFolder;          // where the ini files are: the working folder
    QStringList arguments;      // the command line without the program name
    bool splash = true;         // show the splash window
    bool runMessageLoop = true; // false: return once everything is created (tests)
};

// The program's start: splash, title, login, data module, main window, start-up windows, message
// loop. Each step that ends the program shows its message (if any) through the dialogs interface and
// run() returns; nothing is left half made.
class StartupSequence {
public:
    using LoginFactory = std::function<std::unique_ptr<LoginGate>(const QString& iniFolder)>;

    // The login window TFormLogin, as a gate.
    static LoginFactory loginWindow();

    explicit StartupSequence(StartupOptions options, LoginFactory loginFactory = loginWindow());
    ~StartupSequence();
    StartupSequence(const StartupSequence&) = delete;
    StartupSequence& operator=(const StartupSequence&) = delete;

    // Runs the start and then the message loop; the program's exit code (0 after the main window
    // closed or a silent end, 1 after an end with a message).
    int run();

    // What the start made (null before, or when the start ended early).
    TfZolvatrix* mainWindow() const { return mainWindow_.get(); }
    TDataModule1* dataModule() const { return dataModule_.get(); }
    const StartupWindows& windows() const { return *windows_; }
    const ProgramRegistry& registry() const { return *registry_; }
    bool splashShown() const;

private:
    void start();
    void signIn();
    void createDataModules();
    void createWindows();
    void pump(const QString& line = {});
    // What the windows are given: the data module (once made), the dialogs, the menu's targets, the
    // start-up list and the hand-offs' providers in it.
    WindowContext windowContext() const;

    StartupOptions options_;
    LoginFactory loginFactory_;
    std::unique_ptr<StartupSplash> splash_;
    std::unique_ptr<TDataModule1> dataModule_;
    std::unique_ptr<TdmIdebe> idebe_;
    std::unique_ptr<TdataSzerk> listEngine_; // the list engine, over the data module's instance
    std::unique_ptr<ProgramRegistry> registry_;
    std::unique_ptr<StartupWindows> preLoginWindows_;
    std::unique_ptr<TfZolvatrix> mainWindow_;
    std::unique_ptr<StartupWindows> windows_;
    bool captionProvided_ = false; // the window titles read this run's data module
};
