#pragma once

#include "core/instance/TfUjPeldany.h"
#include "core/mainwindow/MenuJobContext.h"
#include "core/mainwindow/TfZolvatrix.h"
#include "core/menu/MenuTargets.h"
#include "core/status/TfAllapot.h"
#include "core/status/TfNevjegy.h"
#include "core/status/Tfplacebo.h"
#include "core/worklist/TfSzt1_rep.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/TaskWindow.h"
#include "tests/support/SessionFixture.h"

#include <QHash>
#include <QPoint>

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;

namespace testsupport {

// The scripted dialogs, also recording where positioned boxes stand.
class PlacedDialogs : public platform::ScriptedDialogs {
public:
    void informationAt(const QString& text, const QPoint& topLeft, const QString& title = {}) override
    {
        placed.append({text, topLeft});
        information(text, title);
    }
    QList<std::pair<QString, QPoint>> placed;
};

// A target window of the tests: records each set-up, may hold pending edits, and runs a hook while
// it is shown (a closing that moves the period on, for example).
class FakeWindow : public platform::TaskWindow {
public:
    explicit FakeWindow(const QString& className);

    void Init(const mainmenu::SetUpCall& call);
    void makePending() { markChanged(); }

    QList<mainmenu::SetUpCall> calls;
    QList<bool> shownModal; // per show: whether it was modal
    std::function<void()> whileShown;

protected:
    void windowShown() override;

private:
    QLineEdit* field_;
};

// A signed-in session (user 7, "TESZT", instance "Demo Kft.") with the shared windows the main window
// uses (placeholder, status, About, instance switch, person printer), an empty set of task windows the
// tests add to, and the dialogs double.
class MainWindowTestBed : public SessionFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers a fake task window for the class name.
    FakeWindow& fake(const QString& className);
    TfZolvatrix& createMain(const QStringList& arguments = {});
    TfZolvatrix& main() { return *main_; }

    void setting(const QString& key, const QString& value);
    void period(int year, int month);
    void code(const char* type, int kod);
    void person(int szemId, const char* leaving = nullptr);
    void payElement(int jogcim);
    void payItem(int id, int year, int month, int closing);

    // Runs the handler while answering the placeholder window if it opens; true when it opened.
    bool runAnsweringPlaceholder(const QString& handler);
    // What the jobs of the menu get, without a main window: the data module, the dialogs double, the
    // point of positioned messages, and the registered windows (shown modally; an unregistered or
    // missing one is not available).
    MenuJobContext jobContext();
    static inline const QPoint messagePoint{540, 151};

    PlacedDialogs dialogs;
    platform::DialogsOverride useDialogs{dialogs};
    Tfplacebo placeholder;
    TfAllapot status{windowContext()};
    TfNevjegy about{windowContext()};
    TfUjPeldany instanceSwitch{windowContext()};
    TfSzt1_rep printer{windowContext()};
    mainmenu::MenuTargets targets;
    QHash<QString, QWidget*> windows;
    std::vector<std::unique_ptr<FakeWindow>> fakes;

private:
    std::unique_ptr<TfZolvatrix> main_;
};

} // namespace testsupport
