#include "core/mainwindow/TfZolvatrix.h"

#include "core/filter/Tfksztszures.h"
#include "core/instance/TfUjPeldany.h"
#include "core/mainwindow/ProductPicture.h"
#include "core/menu/MainMenu.h"
#include "core/menu/MenuCounts.h"
#include "core/menu/MenuTargets.h"
#include "core/rights/Rights.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/status/Pictures.h"
#include "core/status/TfAllapot.h"
#include "core/status/TfNevjegy.h"
#include "core/status/Tfplacebo.h"
#include "core/ui/OpenForms.h"
#include "core/worklist/TfSzt1_rep.h"
#include "platform/data/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/OpenWindowCounter.h"
#include "platform/ui/TaskWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;
using mainmenu::ArgKind;
using mainmenu::Effect;
using mainmenu::MenuEntry;
using mainmenu::SetUpCall;

namespace {

const QString queryRunMode = u"LEKERDEZO"_s;

// Runs once when the watched window hides (it closed), then goes. Minimising sends a spontaneous
// hide event to a window that stays open: that one does not count.
class WhenHidden : public QObject {
public:
    WhenHidden(QWidget& window, std::function<void()> action) : QObject(&window), action_(std::move(action))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous() && action_) {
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
    if (w->isVisible())
        return true;
    auto* task = qobject_cast<platform::TaskWindow*>(w);
    return task && task->isCountedOpen();
}

} // namespace

TfZolvatrix::TfZolvatrix(MainWindowContext context, QWidget* parent)
    : QMainWindow(parent), context_(std::move(context)), picture_(ProductPicture())
{
    setObjectName(u"fZolvatrix"_s);
    resize(800, 599);

    auto* panel = new QWidget(this);
    panel->setObjectName(u"Panel1"_s);
    auto* layout = new QVBoxLayout(panel);
    auto* waiting = new QLabel(u"Kis türelmet!"_s, panel);
    waiting->setObjectName(u"lKisturelem"_s);
    waiting->setStyleSheet(u"color: red;"_s);
    waiting->hide();
    image_ = new QLabel(panel);
    image_->setObjectName(u"Image1"_s);
    image_->setAlignment(Qt::AlignCenter);
    image_->setPixmap(picture_);
    auto* caption = new QLabel(u"Bér- és munkaügyi nyilvántartó rendszer"_s, panel);
    caption->setObjectName(u"Label1"_s);
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(waiting);
    layout->addWidget(image_, 1);
    layout->addWidget(caption);
    setCentralWidget(panel);

    menu_ = new mainmenu::MainMenu(*this, [this](const QString& handler) { RunHandler(handler); });
    SetAboutPictureSource([this] { return picture_; });

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    FormCreate();
}

TfZolvatrix::~TfZolvatrix()
{
    SetAboutPictureSource({});
}

// --- Creation, show, activation, keys, close ---------------------------------------------------

void TfZolvatrix::FormCreate()
{
    firstShow_ = true;
    firstActivation_ = true;

    // Run mode: "$$" enables the second and third arguments; "A" as the second is the query mode.
    const QStringList& args = context_.arguments;
    if (TDataModule1* module = DataModule1()) {
        if (args.value(0) != u"$$"_s)
            module->SetRunMode(u"N"_s, QString(), QString());
        else
            module->SetRunMode(args.value(1) == u"A"_s ? queryRunMode : u"NORMAL"_s, args.value(1),
                               args.value(2));
    }
    // A data module that could not connect did not stop the start; the entries that need the
    // database report it when they are used.
    if (connected()) {
        platform::runGuarded([this] {
            dm().ExecIdRak();
            dm().StoreProgramVersion();
        });
    }

    QAction* rightsGroup = menu_->group(u"Menu"_s)->menuAction();
    rightsGroup->setEnabled(IsAdmin());
    rightsGroup->setVisible(IsAdmin());
    move(x(), 11);
}

void TfZolvatrix::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfZolvatrix::FormShow()
{
    if (firstShow_) {
        SetTitle();
        platform::runGuarded([this] {
            if (context_.targets) {
                if (auto* filter = context_.targets->locate<Tfksztszures>(u"Tfksztszures"_s))
                    filter->ResetSavedFilters();
            }
        });
        firstShow_ = false;
    }
    if (connected())
        platform::runGuarded([this] { ApplyRights(); });
}

void TfZolvatrix::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TfZolvatrix::FormActivate()
{
    if (!firstActivation_)
        return;
    firstActivation_ = false;
    bool queryStart = false;
    platform::runGuarded([this, &queryStart] {
        // The query-only user signs in as typed ("LEKERDEZO"); the session flag names that user
        // whatever the letter case of the name.
        queryStart = dm().RunArg(1) == u"A"_s &&
                     (IsReadOnlySession() || UserName().compare(u"Lekerdezo"_s, Qt::CaseInsensitive) == 0);
    });
    // The workbench opens once the activation is over (a modal window must not run inside it).
    if (queryStart)
        QMetaObject::invokeMethod(
            this, [this] { RunHandler(u"aBerszamfejtExecute"_s); }, Qt::QueuedConnection);
}

void TfZolvatrix::keyPressEvent(QKeyEvent* event)
{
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
    setWindowTitle(titlePrefix + SessionCaption());
}

void TfZolvatrix::ApplyRights()
{
    TDataModule1& module = dm();
    menu_->applyRights([&module](const QString& right) { return HasRight(module, right); });
}

TDataModule1& TfZolvatrix::dm() const
{
    TDataModule1* module = DataModule1();
    if (!module)
        throw platform::DbError(u"Nincs adatkapcsolat."_s);
    return *module;
}

bool TfZolvatrix::connected() const
{
    const TDataModule1* module = DataModule1();
    return module && module->adoPeldany.isOpen();
}

int TfZolvatrix::count(const QString& key) const
{
    return mainmenu::MenuCount(dm(), key);
}

QPoint TfZolvatrix::PositionedMessagePoint() const
{
    const QPoint topLeft = pos();
    return {topLeft.x() + 300, topLeft.y() + 140};
}

void TfZolvatrix::positionedMessage(const QString& text)
{
    platform::Dialogs::current().informationAt(text, PositionedMessagePoint());
}

void TfZolvatrix::message(const QString& text)
{
    platform::Dialogs::current().information(text);
}

bool TfZolvatrix::ask(const QString& question)
{
    return platform::Dialogs::current().question(question);
}

// --- Entries -------------------------------------------------------------------------------------

bool TfZolvatrix::RunHandler(const QString& handler)
{
    const MenuEntry* entry = mainmenu::FindEntry(handler);
    if (!entry)
        return false;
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
        menu_->action(u"aBerszamfejt"_s)->setEnabled(false);
        break;
    }
}

bool TfZolvatrix::preconditionsHold(const MenuEntry& entry)
{
    for (const mainmenu::Precondition& p : entry.preconditions) {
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
        {u"aBerszamfejtExecute"_s, &TfZolvatrix::aBerszamfejtExecute},
        {u"Brszmfejtselre1Click"_s, &TfZolvatrix::Brszmfejtselre1Click},
        {u"Hnapzrsa1Click"_s, &TfZolvatrix::Hnapzrsa1Click},
        {u"N2010esvzrsa1Click"_s, &TfZolvatrix::N2010esvzrsa1Click},
        {u"vzrsa1Click"_s, &TfZolvatrix::vzrsa1Click},
        {u"Felkszlsa2010esvre1Click"_s, &TfZolvatrix::Felkszlsa2010esvre1Click},
        {u"aPeldanyValtasExecute"_s, &TfZolvatrix::aPeldanyValtasExecute},
        {u"aKilepesExecute"_s, &TfZolvatrix::aKilepesExecute},
    };
    if (const auto handler = handlers.value(entry.handler))
        (this->*handler)();
}

void TfZolvatrix::showWithoutSetUp(const MenuEntry& entry)
{
    QWidget* window = context_.targets && context_.targets->isRegistered(entry.call.window)
                          ? context_.targets->locate(entry.call.window)
                          : nullptr;
    if (!window) {
        openPlaceholder();
        return;
    }
    // The window counts as open until it closes. A task window lowers only the count that its own
    // set-up raised, so for one shown without its set-up the main window lowers it at the close.
    if (entry.countsAsOpenForm) {
        IncOpenForms();
        auto* task = qobject_cast<platform::TaskWindow*>(window);
        if (task && !task->isCountedOpen()) {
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
    QWidget* window = context_.targets ? context_.targets->setUp(className, call) : nullptr;
    if (!window) {
        openPlaceholder();
        return nullptr;
    }
    mainmenu::ShowTargetWindow(*window, modal);
    return window;
}

void TfZolvatrix::openPlaceholder()
{
    Tfplacebo* placeholder = context_.targets ? context_.targets->locate<Tfplacebo>(u"Tfplacebo"_s) : nullptr;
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
    auto* status = context_.targets ? context_.targets->locate<TfAllapot>(u"TfAllapot"_s) : nullptr;
    if (!status)
        return;
    platform::runGuarded([status] {
        status->Init();
        status->showModal();
    });
}

void TfZolvatrix::openAbout()
{
    if (auto* about = context_.targets ? context_.targets->locate<TfNevjegy>(u"TfNevjegy"_s) : nullptr)
        about->exec();
}

// --- Entries with logic of their own -----------------------------------------------------------

void TfZolvatrix::aBerszamfejtExecute()
{
    const int year = count(u"PWNAPEV"_s);
    const int month = count(u"PWNAPHO"_s);
    if (year == 2014) {
        if (const int missing = dm().MandatoryPayElementCount(); missing > 0)
            message(u"Ellenőrizze a Szervíz/Jogcímek/Levonások kartotékot! "_s + QString::number(missing) +
                    u" db, a 2014-es családi kedvezmény számfejtéséhez fontos jogcím nincs megadva!"_s);
    }
    openPayroll(year, month, u"A"_s);
}

void TfZolvatrix::Brszmfejtselre1Click()
{
    const int year = count(u"PWNAPEV"_s);
    const int month = count(u"PWNAPHO"_s);
    if (month >= 12)
        return;
    menu_->item(u"Brszmfejtselre1"_s)
        ->setText(u"Bérszámfejtés a "_s + QString::number(month + 1) + u". hónapra"_s);
    openPayroll(year, month + 1, u"K"_s);
}

void TfZolvatrix::openPayroll(int year, int month, const QString& kind)
{
    const bool queryMode = dm().RunArg(0) == queryRunMode;
    QWidget* workbench = openWindow(u"TfSzamfejtes"_s, SetUpCall{ArgKind::Text, kind, year, month}, false);
    if (!queryMode)
        return;
    // In the query mode the program lives as long as the workbench: its close ends the program.
    const auto end = [this] {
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
    const SetUpCall blocked{ArgKind::Text, u"N"_s};
    const SetUpCall closing{ArgKind::Text, u"F"_s};
    if (count(u"HONAPZARAS"_s) > 0) {
        openWindow(u"TfHozar"_s, blocked, true);
        return;
    }
    if (!openWindow(u"TfHozar"_s, closing, true))
        return;
    if (dm().MonthCloseAlarmCount() <= 0)
        return;
    // The closing may have moved the current period on: the list id is made after it.
    const int listId = -(count(u"PWNAPEV"_s) * 100 + count(u"PWNAPHO"_s));
    if (auto* printer = context_.targets ? context_.targets->locate<TfSzt1_rep>(u"TfSzt1_rep"_s) : nullptr)
        printer->PrintPersonDocuments(listId, 0, u'3');
}

void TfZolvatrix::N2010esvzrsa1Click()
{
    if (count(u"2023_DEC_LEZARVA"_s) == 0) {
        message(u"A decembert még nem zárta le!"_s);
        return;
    }
    if (count(u"2024_VERZIO"_s) == 0) {
        message(u"Váltson adatbázis verziót! A jelenlegi nem alkalmas a zárásra"_s);
        return;
    }
    message(u"Csak akkor indítsa el az előkészítést, ha van biztonsági mentése!"_s);

    const auto prepare = [this] {
        const QString failed = u" Nem sikerült. Kérjen segítséget! "_s;
        if (count(u"2023_EVZARAS_JOGC"_s) > 0) {
            positionedMessage(u"Figyelmeztetés! A 2023-es évre felvett és még lezáratlan jogcímek vannak"_s);
            if (ask(u"Letörölje a program a lezáratlan jogcímeket?"_s)) {
                const bool done =
                    dm().ExecSqlText(u"DELETE FROM zrk_jogc WHERE ev = 2023 AND fokifsz = 0"_s) == u"I"_s;
                positionedMessage(done ? u"Sikerült. Indítsa újra az előkészítést"_s : failed);
                return;
            }
            if (!ask(u"Biztos abban, hogy elindítja?"_s))
                return;
        }
        if (count(u"2023_EVZARAS_HAVI"_s) > 0) {
            positionedMessage(u"Az előkészítés nem indítható! Egyszer már futott."_s);
            if (ask(u"Keressen a program megoldást? (Amennyiben lehet rekordokat fog törölni.) "_s)) {
                const bool done = dm().ExecSqlText(u"DELETE FROM zrk_havi WHERE ev = 2024"_s) == u"I"_s;
                positionedMessage(done ? u"Valószínüleg sikerült. Indítsa újra az előkészítést"_s : failed);
            }
            return;
        }
        if (count(u"2023_EVZARAS_PUY"_s) == 0)
            return;
        const auto flag = [](bool yes) { return yes ? u"I"_s : u"N"_s; };
        dm().StoreSetting(
            u"PWZRK_WLIST_TOROLNI"_s, u"C"_s,
            flag(ask(u"Letörölje-e az előkészítés a korábbi listák által már fölöslegesen foglalt "
                     u"rekordokat? (tárterület szabadul fel)"_s)),
            1);
        dm().StoreSetting(u"PW_EVZAR_CSALADI_ATH"_s, u"C"_s,
                          flag(ask(u"A családi kedvezmény beírt értékeit áthozza-e a program?"_s)), 1);
        // Nothing ran when the placeholder stood in for the batch runner: no success message then.
        if (runYearEndJob(u"E"_s))
            message(u"Az előkészítés rendben lefutott."_s);
    };
    prepare();
    SetTitle();
}

bool TfZolvatrix::runYearEndJob(const QString& job)
{
    return openWindow(u"TfKifzar_tarolt"_s, SetUpCall{ArgKind::Text, job}, true) != nullptr;
}

void TfZolvatrix::vzrsa1Click()
{
    if (count(u"2009_EVZARAS_2010_EVRE"_s) > 0)
        positionedMessage(u"A 2009 év zárása még nem indítható! Lezáratlan jogcímek vannak"_s);
    else if (count(u"2010_EVZARAS_2010_EVRE"_s) > 0)
        positionedMessage(u"A zárás nem indítható! Egyszer már futott."_s);
    else if (count(u"2009_EVZARAS_2009_EVE"_s) > 0)
        runYearEndJob(u"E"_s);
}

void TfZolvatrix::Felkszlsa2010esvre1Click()
{
    if (count(u"2010_EVZARAS_2010_EVRE"_s) > 0)
        positionedMessage(u"Az előkészítés nem indítható! Egyszer már futott."_s);
    else if (count(u"2009_EVZARAS_2009_EVE"_s) > 0)
        runYearEndJob(u"F"_s);
}

void TfZolvatrix::aPeldanyValtasExecute()
{
    const QString className = u"TfUjPeldany"_s;
    auto* window = context_.targets && context_.targets->isRegistered(className)
                       ? context_.targets->locate<TfUjPeldany>(className)
                       : nullptr;
    if (!window) {
        openPlaceholder();
        return;
    }
    if (OpenInstanceSwitch(*window)) {
        SetTitle();
        ApplyRights();
    }
}

void TfZolvatrix::aKilepesExecute()
{
    if (!closeTaskWindows())
        return;
    ResetOpenForms();
    close();
}

bool TfZolvatrix::closeTaskWindows()
{
    // Each window closes by its own rule (a window with pending edits asks first); the first that
    // stays open keeps the program running.
    for (QWidget* window : openTaskWindows(this)) {
        window->close();
        if (stillOpen(window))
            return false;
    }
    return true;
}
