/*
 * Keeps set-up functions by class name, prepares a menu entry's target window and shows it.
 * Setting up and showing are separate steps: the first hands back the prepared window, the second
 * displays it. A modal show returns only when the window is done; plain widgets get a local event
 * loop for that.
 */
#include "core/menu/MenuTargets.h"

#include "platform/ui/TaskWindow.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>

namespace mainmenu {

void MenuTargets::add(const QString& className, SetUp setUp)
{
    // Adding the same class name again replaces the earlier set-up.
    setUps_.insert(className, std::move(setUp));
}

QWidget* MenuTargets::locate(const QString& className) const
{
    return locator_ ? locator_(className) : nullptr;
}

QWidget* MenuTargets::setUp(const QString& className, const SetUpCall& call) const
{
    const auto it = setUps_.constFind(className);
    // A window the locator could find still yields nullptr unless its class name was added.
    if (it == setUps_.constEnd())
        return nullptr;
    QWidget* window = locate(className);
    if (!window)
        return nullptr;
    if (*it)
        (*it)(*window, call);
    return window;
}

namespace {

// Ends a local event loop when the watched window hides or is destroyed. Minimising sends a
// spontaneous hide event to a window that stays open: that one does not end the loop.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget& window, QEventLoop& loop) : QObject(&window), loop_(loop)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous())
            loop_.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& loop_;
};

void showModalWidget(QWidget& window)
{
    if (auto* task = qobject_cast<platform::TaskWindow*>(&window)) {
        task->showModal();
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(&window)) {
        dialog->exec();
        return;
    }
    QPointer<QWidget> guard(&window);
    QEventLoop loop;
    auto* watcher = new HideWatcher(window, loop);
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    // If the window hid itself during show(), the quit came before the loop ran and is lost;
    // entering it now could block forever.
    if (window.isVisible())
        loop.exec(QEventLoop::DialogExec);
    // A window destroyed in the loop took its child watcher with it, so neither may be touched.
    if (guard) {
        delete watcher;
        guard->setWindowModality(Qt::NonModal);
    }
}

} // namespace

void ShowTargetWindow(QWidget& window, bool modal)
{
    if (modal) {
        showModalWidget(window);
        return;
    }
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace mainmenu
