#pragma once

#include "core/menu/MenuTable.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>

namespace mainmenu {

// What the menu hands a target window's set-up: the entry's argument and, for the payroll workbench,
// the period.
struct SetUpCall {
    ArgKind arg = ArgKind::None;
    QString text; // the letter, the text, or the data year
    int year = 0;
    int month = 0;

    QChar letter() const { return text.isEmpty() ? QChar() : text.at(0); }
};

// Where the menu's target windows are and how each is set up. Each subsystem's registration adds its
// target windows (their class names and set-ups for the menu, ProgramRegistry::addMenuTarget); a
// target that is not registered, or whose window is missing, is not available and the placeholder
// window stands in.
class MenuTargets {
public:
    using Locator = std::function<QWidget*(const QString& className)>;
    using SetUp = std::function<void(QWidget& window, const SetUpCall& call)>;

    // How to find a window by its class name (the start-up's window list).
    void setLocator(Locator locator) { locator_ = std::move(locator); }

    // The set-up of a target window; an empty set-up: a window that is shown as it is.
    void add(const QString& className, SetUp setUp = {});
    template <class Window>
    void add(const QString& className, std::function<void(Window&, const SetUpCall&)> setUp)
    {
        add(className, [setUp = std::move(setUp)](QWidget& window, const SetUpCall& call) {
            if (auto* typed = qobject_cast<Window*>(&window))
                setUp(*typed, call);
        });
    }

    bool isRegistered(const QString& className) const { return setUps_.contains(className); }
    QStringList registered() const { return setUps_.keys(); }

    // The window of the class, registered or not (nullptr when there is none).
    QWidget* locate(const QString& className) const;
    template <class Window> Window* locate(const QString& className) const
    {
        return qobject_cast<Window*>(locate(className));
    }

    // The registered window of the class, set up with the call; nullptr when the target is not
    // available. The set-up's errors go to the caller.
    QWidget* setUp(const QString& className, const SetUpCall& call) const;

private:
    Locator locator_;
    QHash<QString, SetUp> setUps_;
};

// Shows a window modally (returns once it has closed or hidden) or non-modally in front.
void ShowTargetWindow(QWidget& window, bool modal);

} // namespace mainmenu
