#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

class TDataModule1;
class TdataSzerk;

namespace mainmenu {
class MenuTargets;
}

namespace platform {
class Dialogs;
}

// What a window is given by its factory: the program's data module (and the list engine), the dialogs, the
// menu's target windows, the shared windows of the start-up list and the providers of the hand-offs between
// subsystems. Any of them may be missing: a window created before the sign-in has no data module, and
// a test gives only what it needs.
struct WindowContext {
    TDataModule1* dataModule = nullptr;
    platform::Dialogs* dialogsOverride = nullptr; // null: the program's current dialogs
    const mainmenu::MenuTargets* targets = nullptr;
    std::function<QWidget*(const QString& className)> windows; // the start-up list, by class name
    // The providers of the hand-offs (core/ui/HandOffs.h), by the hand-off's name.
    std::function<QObject*(const QString& handOffName)> handOffs = {};
    // The user-defined lists' engine, created at start-up after the data module.
    TdataSzerk* listEngine = nullptr;

    // The data module; throws DbError with the refusal when there is none (no connection).
    TDataModule1& requireDataModule(const QString& refusal) const;
    platform::Dialogs& dialogs() const;

    // A window of the start-up list by class name (nullptr when there is none).
    QWidget* findWindow(const QString& className) const { return windows ? windows(className) : nullptr; }
    template <class Window> Window* find(const QString& className) const
    {
        return qobject_cast<Window*>(findWindow(className));
    }
    // The start-up list's window of the class, or, when the list has none, one made for this use with
    // the context (and the further constructor arguments) and kept in `own`, so that it lives as long
    // as the caller's scope.
    template <class Window, class... Args>
    Window* findOrMake(std::unique_ptr<Window>& own, Args&&... extra) const
    {
        if (Window* found = find<Window>(QString::fromLatin1(Window::staticMetaObject.className())))
            return found;
        own = std::make_unique<Window>(*this, std::forward<Args>(extra)...);
        return own.get();
    }

    // The provider of a hand-off to another subsystem (an interface of core/ui/HandOffs.h). When no
    // window provides it, the clerk is told that the action cannot start, and the result is nullptr.
    template <class HandOff> HandOff* handOff() const
    {
        auto* provider = dynamic_cast<HandOff*>(handOffs ? handOffs(HandOff::handOffName()) : nullptr);
        if (!provider)
            tellHandOffMissing(HandOff::shownName());
        return provider;
    }

private:
    void tellHandOffMissing(const QString& shownName) const;
};
