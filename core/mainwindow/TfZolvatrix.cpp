/*
 * Runs the program's main window: a menu click arrives as a handler name in RunHandler, which
 * finds its entry and runs it inside the error guard; runEntry then checks the entry's
 * preconditions and opens a window, shows the placeholder or calls a method of this class. Two
 * flags keep the work of the first show and of the first activation to one run each. Start-up asks
 * connected() before it touches the database, so the window also comes up without a connection. A
 * close is refused while forms count as open, so the exit command closes the task windows and
 * resets the count first.
 */
#include "core/mainwindow/TfZolvatrix.h"

#include "core/filter/Tfksztszures.h"
#include "core/instance/TfUjPeldany.h"
#include "core/mainwindow/MonthClosing.h"
#include "core/mainwindow/ProductPicture.h"
#include "core/mainwindow/YearEnd.h"
#include "core/menu/MainMenu.h"
#include "core/menu/MenuTargets.h"
#include "core/rights/Rights.h"
#include "core/session/DataModule.h"
#include "core/session/SessionCaption.h"
#include "core/session/SessionState.h"
#include "core/session/StateCounts.h"
#include "core/status/Pictures.h"
#include "core/status/TfAllapot.h"
#include "core/status/TfNevjegy.h"
#include "core/status/Tfplacebo.h"
#include "core/ui/OpenForms.h"
#include "core/ui/WindowPlacement.h"
#include "core/worklist/TfSzt1_rep.h"
#include "platform/data/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/OpenWindowCounter.h"
#include "platform/ui/TaskWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <functional>

using mainmenu::ArgKind;
using mainmenu::Effect;
using mainmenu::MenuEntry;
using mainmenu::SetUpCall;

namespace {

// FormCreate stores this mode and openPayroll compares with it, so both must use the same text.
const QString queryRunMode = QStringLiteral("LEKERDEZO");

// Runs once when the watched window hides (it closed), then goes. Minimising sends a spontaneous
// hide event to a window that stays open: that one does not count.
class WhenHidden : public QObject {
public:
    // The watched window is the parent, so the watcher is destroyed with it; if the window goes
    // without a hide event, the action does not run.
    WhenHidden(QWidget& window, std::function<void()> action) : QObject(&window), action_(std::move(action))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous() && action_) {
            // The action is taken out and cleared before it runs: deleteLater works only once
            // control is back in the event loop, and a second hide before then must find nothing
            // to do. The local copy also stays valid while the action runs.
            auto action = std::move(action_);
            action_ = nullptr;
            deleteLater();
            action();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

// The windows that the exit command asks to close: task windows that are open or counted as open,
// and any other visible window of the program besides the main window (menus, tool tips and the
// splash are not windows of this kind).
QList<QWidget*> openTaskWindows(const QWidget* mainWindow)
{
    QList<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == mainWindow || qobject_cast<QMenu*>(w))
            continue;
        const Qt::WindowType type = w->windowType();
        if (type != Qt::Window && type != Qt::Dialog)
            continue;
        auto* task = qobject_cast<platform::TaskWindow*>(w);
        if (w->isVisible() || (task && task->isCountedOpen()))
            windows.append(w);
    }
    return windows;
}

bool stillOpen(QWidget* w)
{
    // The same test as in openTaskWindows, so a task window that is hidden but still counted is
    // not taken for closed.
    if (w->isVisible())
        return true;
    auto* task = qobject_cast<platform::TaskWindow*>(w);
    return task && task->isCountedOpen();
}

} // namespace

TfZolvatrix::TfZolvatrix(MainWindowContext context, QWidget* parent)
    : QMainWindow(parent), context_(std::move(context)), picture_(ProductPicture())
{
    setObjectName(QStringLiteral("fZolvatrix"));
    resize(800, 599);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* layout = new QVBoxLayout(panel);
    auto* waiting = new QLabel(QStringLiteral("Kis türelmet!"), panel);
    waiting->setObjectName(QStringLiteral("lKisturelem"));
    waiting->setStyleSheet(QStringLiteral("color: red;"));
    waiting->hide();
    image_ = new QLabel(panel);
    image_->setObjectName(QStringLiteral("Image1"));
    image_->setAlignment(Qt::AlignCenter);
    image_->setPixmap(picture_);
    auto* caption = new QLabel(QStringLiteral("Bér- és munkaügyi nyilvántartó rendszer"), panel);
    caption->setObjectName(QStringLiteral("Label1"));
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(waiting);
    layout->addWidget(image_, 1);
    layout->addWidget(caption);
    setCentralWidget(panel);

    menu_ = new mainmenu::MainMenu(*this, [this](const QString& handler) { RunHandler(handler); });
    SetAboutPictureSource([this] { return picture_; });

    CentreOnScreen(*this);
    // Comes last because it needs menu_ for the rights group, and because its move must follow the
    // centring to set the final top edge.
    FormCreate();
}

TfZolvatrix::~TfZolvatrix()
{
    // The source set in the constructor captures this; an empty one replaces it so that the About
    // box does not call into a destroyed window.
    SetAboutPictureSource({});
}

// --- Creation, show, activation, keys, close ---------------------------------------------------

void TfZolvatrix::FormCreate()
{
    firstShow_ = true;
    firstActivation_ = true;

    // Run mode: "$$" enables the second and third arguments; "A" as the second is the query mode.
    const QStringList& args = context_.arguments;
    if (TDataModule1* module = context_.window.dataModule) {
        // value() gives an empty string for a missing argument, so a short list is no error: "$$"
        // alone gives NORMAL with two empty arguments, "$$ A" gives the query mode, and a list
        // without "$$" in front gives "N" and ignores the rest.
        if (args.value(0) != QStringLiteral("$$"))
            module->SetRunMode(QStringLiteral("N"), QString(), QString());
        else
            module->SetRunMode(args.value(1) == QStringLiteral("A") ? queryRunMode : QStringLiteral("NORMAL"),
                               args.value(1), args.value(2));
    }
    // A data module that could not connect did not stop the start; the entries that need the
    // database report it when they are used.
    if (connected()) {
        // Guarded, so a database error here does not stop the window from being built; if
        // ExecIdRak throws, StoreProgramVersion is skipped too.
        platform::runGuarded([this] {
            dm().ExecIdRak();
            dm().StoreProgramVersion();
        });
    }

    QAction* rightsGroup = menu_->group(QStringLiteral("Menu"))->menuAction();
    rightsGroup->setEnabled(IsAdmin());
    rightsGroup->setVisible(IsAdmin());
    move(x(), 11);
}

void TfZolvatrix::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; only a show made by the program counts.
    if (!event->spontaneous())
        FormShow();
}

void TfZolvatrix::FormShow()
{
    if (firstShow_) {
        SetTitle();
        platform::runGuarded([this] {
            if (auto* filter = context_.window.find<Tfksztszures>(QStringLiteral("Tfksztszures")))
                filter->ResetSavedFilters();
        });
        firstShow_ = false;
    }
    // Outside the first-show block on purpose: the rights are read again at each show.
    if (connected())
        platform::runGuarded([this] { ApplyRights(); });
}

void TfZolvatrix::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Qt sends this event on losing activation as well as on gaining it; isActiveWindow keeps only
    // the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TfZolvatrix::FormActivate()
{
    if (!firstActivation_)
        return;
    // Cleared before the work: should the guarded part put up an error box, closing that box
    // activates this window again, and the start must not run twice.
    firstActivation_ = false;
    bool queryStart = false;
    platform::runGuarded([this, &queryStart] {
        // The query-only user signs in as typed ("LEKERDEZO"); the session flag names that user
        // whatever the letter case of the name.
        queryStart = dm().RunArg(1) == QStringLiteral("A") &&
                     (IsReadOnlySession() ||
                      UserName().compare(QStringLiteral("Lekerdezo"), Qt::CaseInsensitive) == 0);
    });
    // The workbench opens once the activation is over (a modal window must not run inside it).
    if (queryStart)
        QMetaObject::invokeMethod(
            this, [this] { RunHandler(QStringLiteral("aBerszamfejtExecute")); }, Qt::QueuedConnection);
}

void TfZolvatrix::keyPressEvent(QKeyEvent* event)
{
    // Keys of the numeric keypad carry a modifier of their own, which must not count as a held
    // key. With a real modifier, as in Shift+F1, the key goes to the base class.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Space)
        openStatus();
    else if (event->key() == Qt::Key_F1)
        openAbout();
    else
        QMainWindow::keyPressEvent(event);
}

void TfZolvatrix::closeEvent(QCloseEvent* event)
{
    // A task window is still open: the close is refused without a word.
    if (!NoOpenForms()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT closed();
}

// --- Shared steps -------------------------------------------------------------------------------

void TfZolvatrix::SetTitle()
{
    setWindowTitle(titlePrefix + SessionCaption(context_.window.dataModule));
}

void TfZolvatrix::ApplyRights()
{
    TDataModule1& module = dm();
    menu_->applyRights(
        [&module](const QString& right) { return HasRight(module.adoPeldany, module.adoKozos, right); });
}

TDataModule1& TfZolvatrix::dm() const
{
    return context_.window.requireDataModule(QStringLiteral("Nincs adatkapcsolat."));
}

bool TfZolvatrix::connected() const
{
    // Can be asked when there is no data module at all, and then gives false. Only the adoPeldany
    // connection is tested.
    const TDataModule1* module = context_.window.dataModule;
    return module && module->adoPeldany.isOpen();
}

int TfZolvatrix::count(const QString& key) const
{
    return StateCounts(dm().adoPeldany, dm().adoKozos).menuCount(key);
}

MenuJobContext TfZolvatrix::jobContext()
{
    // Made anew for each job, because the message point depends on where the window stands at that
    // moment. openModal turns openWindow's null, which means the placeholder was shown, into
    // false.
    return {dm(), context_.window.dialogs(), PositionedMessagePoint(),
            [this](const QString& className, const SetUpCall& call) {
                return openWindow(className, call, true) != nullptr;
            }};
}

QPoint TfZolvatrix::PositionedMessagePoint() const
{
    const QPoint topLeft = pos();
    // With the window at (200, 11) the message stands at (500, 151).
    return {topLeft.x() + 300, topLeft.y() + 140};
}

void TfZolvatrix::positionedMessage(const QString& text)
{
    context_.window.dialogs().informationAt(text, PositionedMessagePoint());
}

void TfZolvatrix::message(const QString& text)
{
    context_.window.dialogs().information(text);
}

bool TfZolvatrix::ask(const QString& question)
{
    return context_.window.dialogs().question(question);
}

// --- Entries -------------------------------------------------------------------------------------

bool TfZolvatrix::RunHandler(const QString& handler)
{
    const MenuEntry* entry = mainmenu::FindEntry(handler);
    if (!entry)
        return false;
    // True means only that the entry exists: it is also returned when a precondition refused the
    // entry or the guard caught an error.
    platform::runGuarded([this, entry] { runEntry(*entry); });
    return true;
}

void TfZolvatrix::runEntry(const MenuEntry& entry)
{
    if (!preconditionsHold(entry))
        return;
    switch (entry.effect) {
    case Effect::OpenWindow:
        openWindow(entry.call.window, SetUpCall{entry.call.arg, entry.call.value}, entry.call.modal);
        break;
    case Effect::Placeholder:
        openPlaceholder();
        break;
    case Effect::OwnLogic:
        runOwnLogic(entry);
        break;
    case Effect::ShowWithoutSetUp:
        showWithoutSetUp(entry);
        break;
    case Effect::SwitchOffPayroll:
        menu_->action(QStringLiteral("aBerszamfejt"))->setEnabled(false);
        break;
    }
}

bool TfZolvatrix::preconditionsHold(const MenuEntry& entry)
{
    for (const mainmenu::Precondition& p : entry.preconditions) {
        // A count of zero is what refuses. The preconditions are checked in their order and the
        // first failure ends the check, so the user sees one message at most; an entry without
        // preconditions passes.
        if (count(p.key) != 0)
            continue;
        if (p.positioned)
            positionedMessage(p.refusal);
        else
            message(p.refusal);
        return false;
    }
    return true;
}

void TfZolvatrix::runOwnLogic(const MenuEntry& entry)
{
    static const QHash<QString, void (TfZolvatrix::*)()> handlers{
        {QStringLiteral("aBerszamfejtExecute"), &TfZolvatrix::aBerszamfejtExecute},
        {QStringLiteral("Brszmfejtselre1Click"), &TfZolvatrix::Brszmfejtselre1Click},
        {QStringLiteral("Hnapzrsa1Click"), &TfZolvatrix::Hnapzrsa1Click},
        {QStringLiteral("N2010esvzrsa1Click"), &TfZolvatrix::N2010esvzrsa1Click},
        {QStringLiteral("vzrsa1Click"), &TfZolvatrix::vzrsa1Click},
        {QStringLiteral("Felkszlsa2010esvre1Click"), &TfZolvatrix::Felkszlsa2010esvre1Click},
        {QStringLiteral("aPeldanyValtasExecute"), &TfZolvatrix::aPeldanyValtasExecute},
        {QStringLiteral("aKilepesExecute"), &TfZolvatrix::aKilepesExecute},
    };
    // An unknown name gives a null member pointer, and nothing runs. An entry with
    // Effect::OwnLogic therefore needs its handler in the table above.
    if (const auto handler = handlers.value(entry.handler))
        (this->*handler)();
}

void TfZolvatrix::showWithoutSetUp(const MenuEntry& entry)
{
    QWidget* window = targets() && targets()->isRegistered(entry.call.window)
                          ? targets()->locate(entry.call.window)
                          : nullptr;
    if (!window) {
        openPlaceholder();
        return;
    }
    // The window counts as open until it closes. A task window lowers only the count that its own
    // set-up raised, so for one shown without its set-up the main window lowers it at the close.
    if (entry.countsAsOpenForm) {
        // The count is raised and the watcher set before ShowTargetWindow, as a modal window may
        // already have closed when that call returns.
        IncOpenForms();
        auto* task = qobject_cast<platform::TaskWindow*>(window);
        if (task && !task->isCountedOpen()) {
            // The close lowers the count only if the counter is still in the generation in which
            // it was raised; otherwise it would take one off a count that this window was never
            // part of.
            const quint64 generation = platform::OpenWindowCounter::generation();
            new WhenHidden(*window, [generation] {
                if (platform::OpenWindowCounter::generation() == generation)
                    DecOpenForms();
            });
        }
    }
    mainmenu::ShowTargetWindow(*window, entry.call.modal);
}

QWidget* TfZolvatrix::openWindow(const QString& className, const SetUpCall& call, bool modal)
{
    // Null stands both for no target table and for a set-up that gave no window. The placeholder
    // has been shown by the time null is returned, so callers need no message of their own.
    QWidget* window = targets() ? targets()->setUp(className, call) : nullptr;
    if (!window) {
        openPlaceholder();
        return nullptr;
    }
    mainmenu::ShowTargetWindow(*window, modal);
    return window;
}

void TfZolvatrix::openPlaceholder()
{
    // The session's own placeholder is preferred; failing that, one is made at the first need and
    // kept for later calls.
    auto* placeholder = context_.window.find<Tfplacebo>(QStringLiteral("Tfplacebo"));
    if (!placeholder) {
        if (!ownPlaceholder_)
            ownPlaceholder_ = std::make_unique<Tfplacebo>();
        placeholder = ownPlaceholder_.get();
    }
    placeholder->Init();
    placeholder->showModal();
}

void TfZolvatrix::openStatus()
{
    // Without this window the key does nothing; the placeholder is for menu entries.
    auto* status = context_.window.find<TfAllapot>(QStringLiteral("TfAllapot"));
    if (!status)
        return;
    platform::runGuarded([status] {
        status->Init();
        status->showModal();
    });
}

void TfZolvatrix::openAbout()
{
    if (auto* about = context_.window.find<TfNevjegy>(QStringLiteral("TfNevjegy")))
        about->exec();
}

// --- Entries with logic of their own -----------------------------------------------------------

void TfZolvatrix::aBerszamfejtExecute()
{
    const int year = count(QStringLiteral("PWNAPEV"));
    const int month = count(QStringLiteral("PWNAPHO"));
    // A warning, not a refusal: the payroll opens afterwards whatever the count was.
    if (year == 2014) {
        if (const int missing = dm().MandatoryPayElementCount(); missing > 0)
            message(QStringLiteral("Ellenőrizze a Szervíz/Jogcímek/Levonások kartotékot! ") +
                    QString::number(missing) +
                    QStringLiteral(
                        " db, a 2014-es családi kedvezmény számfejtéséhez fontos jogcím nincs megadva!"));
    }
    openPayroll(year, month, QStringLiteral("A"));
}

void TfZolvatrix::Brszmfejtselre1Click()
{
    const int year = count(QStringLiteral("PWNAPEV"));
    const int month = count(QStringLiteral("PWNAPHO"));
    // The next month is taken within the same year, so December has none. With month 5 the menu
    // item reads "6. hónapra" and the workbench opens for month 6; month 12 returns before either.
    if (month >= 12)
        return;
    menu_->item(QStringLiteral("Brszmfejtselre1"))
        ->setText(QStringLiteral("Bérszámfejtés a ") + QString::number(month + 1) +
                  QStringLiteral(". hónapra"));
    openPayroll(year, month + 1, QStringLiteral("K"));
}

void TfZolvatrix::openPayroll(int year, int month, const QString& kind)
{
    const bool queryMode = dm().RunArg(0) == queryRunMode;
    // Opened non-modally, so control comes back while the workbench is still open and its close
    // has to be watched for.
    QWidget* workbench =
        openWindow(QStringLiteral("TfSzamfejtes"), SetUpCall{ArgKind::Text, kind, year, month}, false);
    if (!queryMode)
        return;
    // In the query mode the program lives as long as the workbench: its close ends the program.
    const auto end = [this] {
        // Queued, so that the main window closes only after the workbench has finished handling
        // its own close; inside the hide event it may still count as open, and closeEvent would
        // refuse.
        QMetaObject::invokeMethod(
            this, [this] { close(); }, Qt::QueuedConnection);
    };
    if (!workbench) {
        end(); // the placeholder stood in and has closed
        return;
    }
    workbench->raise();
    workbench->activateWindow();
    new WhenHidden(*workbench, end);
}

void TfZolvatrix::Hnapzrsa1Click()
{
    const std::optional<int> alarmList = MonthClosing(jobContext()).run();
    // The closing may have moved the current period on: the title shows the one now current.
    SetTitle();
    // Nothing to print when the closing was blocked, did not open or raised no alarm. Otherwise
    // the id is negative: 2014 and month 5 give -(2014 * 100 + 5) = -201405.
    if (!alarmList)
        return;
    if (auto* printer = context_.window.find<TfSzt1_rep>(QStringLiteral("TfSzt1_rep")))
        printer->PrintPersonDocuments(*alarmList, 0, u'3');
}

void TfZolvatrix::N2010esvzrsa1Click()
{
    if (YearEndPreparation(jobContext()).run())
        SetTitle();
}

void TfZolvatrix::vzrsa1Click()
{
    HiddenYearEnd(jobContext()).closeYear();
}

void TfZolvatrix::Felkszlsa2010esvre1Click()
{
    HiddenYearEnd(jobContext()).prepareNextYear();
}

void TfZolvatrix::aPeldanyValtasExecute()
{
    const QString className = QStringLiteral("TfUjPeldany");
    // Registration is checked before the window is located, and a missing window ends in the
    // placeholder as for other entries.
    auto* window =
        targets() && targets()->isRegistered(className) ? targets()->locate<TfUjPeldany>(className) : nullptr;
    if (!window) {
        openPlaceholder();
        return;
    }
    // Title and rights are read from the data module, so after a switch both must be fetched
    // again; when no switch took place they still hold.
    if (OpenInstanceSwitch(*window)) {
        SetTitle();
        ApplyRights();
    }
}

void TfZolvatrix::aKilepesExecute()
{
    // If a window stays open, the exit stops here with the count untouched.
    if (!closeTaskWindows())
        return;
    // A count left over after all windows have closed would make closeEvent refuse, so it is reset
    // before close and not after.
    ResetOpenForms();
    close();
}

bool TfZolvatrix::closeTaskWindows()
{
    // Each window closes by its own rule (a window with pending edits asks first); the first that
    // stays open keeps the program running.
    for (QWidget* window : openTaskWindows(this)) {
        window->close();
        // Judged by the window's state and not by what close returned, since a task window can be
        // out of sight and still count as open. Windows closed before the one that stays are not
        // reopened.
        if (stillOpen(window))
            return false;
    }
    return true;
}
