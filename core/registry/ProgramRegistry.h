#pragma once

#include "core/menu/MenuTargets.h"
#include "core/registry/AuthorityFiles.h"
#include "core/registry/DemoRows.h"
#include "core/ui/WindowContext.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <type_traits>

namespace platform {
class ProcedureRegistry;
}

// What the subsystems register with the program at start-up, each through its own registration
// function (RegisterCore and the like):
// - its windows: how each is created, hidden and without a parent, from the window context. The
//   start-up list (StartupWindows.h) decides which of them are created and when;
// - its menu targets: the windows that main-menu entries open, with their set-up for the menu;
// - its stored-procedure stand-ins;
// - its parts of the demo company's rows, each with its place in the order of all parts.
// - the hand-offs its windows provide to other subsystems (core/ui/HandOffs.h) and the authority files
//   it writes, under their mode letters.
// Windows and targets are registered by type; the class name that the start-up list and the menu
// table use is the type's own.
class ProgramRegistry {
public:
    using Factory = std::function<QWidget*(const WindowContext& context)>;

    ProgramRegistry();
    ~ProgramRegistry();

    // A window made with its constructor: Window(context) where it takes one, else Window().
    template <class Window> void addWindow()
    {
        addWindow<Window>([](const WindowContext& context) -> Window* {
            if constexpr (std::is_constructible_v<Window, const WindowContext&>)
                return new Window(context);
            else
                return new Window;
        });
    }
    template <class Window> void addWindow(std::function<Window*(const WindowContext&)> factory)
    {
        addWindow(classNameOf<Window>(), [factory = std::move(factory)](const WindowContext& context) {
            return static_cast<QWidget*>(factory(context));
        });
    }
    void addWindow(const QString& className, Factory factory);

    // A window that menu entries open, with its set-up for the menu; without a set-up the window is
    // shown as it is.
    template <class Window>
    void addMenuTarget(std::function<void(Window&, const mainmenu::SetUpCall&)> setUp = {})
    {
        if (setUp)
            targets_.add<Window>(classNameOf<Window>(), std::move(setUp));
        else
            targets_.add(classNameOf<Window>());
    }

    // The window that provides a hand-off (an interface of core/ui/HandOffs.h that the window
    // implements): other subsystems ask their context for the interface and never include the window.
    template <class HandOff, class Window> void addHandOff()
    {
        static_assert(std::is_base_of_v<HandOff, Window>, "the provider implements the hand-off");
        handOffs_.insert(HandOff::handOffName(), classNameOf<Window>());
    }
    // The class name of the window that provides the hand-off (empty when none does).
    QString handOffProvider(const QString& handOffName) const { return handOffs_.value(handOffName); }
    // Every provided hand-off's name, sorted.
    QStringList handOffNames() const;

    // The writer of an authority file under its mode letters (each letter of `modes` is one mode), for
    // the authority file writer window to take.
    void addAuthorityFile(QStringView modes, const AuthorityFiles::Writer& writer)
    {
        authorityFiles_.add(modes, writer);
    }
    const AuthorityFiles& authorityFiles() const { return authorityFiles_; }

    // The factory of the class name (nullptr when no subsystem registered one).
    const Factory* windowFactory(const QString& className) const;
    // Every registered window's class name, sorted.
    QStringList windowClassNames() const;

    mainmenu::MenuTargets& menuTargets() { return targets_; }
    const mainmenu::MenuTargets& menuTargets() const { return targets_; }
    // The stand-ins the subsystems register; the program's connections run their calls from it.
    platform::ProcedureRegistry& procedures() { return *procedures_; }
    const platform::ProcedureRegistry& procedures() const { return *procedures_; }

    // A part of the demo company's rows. The demo creation runs the parts by ascending order, so a
    // part comes after the rows it builds on; two parts never share an order (std::logic_error).
    void addDemoRows(int order, DemoRows rows);
    // The registered parts by their order.
    const std::map<int, DemoRows>& demoRows() const { return demoRows_; }

    template <class Window> static QString classNameOf()
    {
        return QString::fromLatin1(Window::staticMetaObject.className());
    }

private:
    QHash<QString, Factory> windows_;
    mainmenu::MenuTargets targets_;
    std::map<int, DemoRows> demoRows_;
    QHash<QString, QString> handOffs_; // hand-off name -> the providing window's class name
    AuthorityFiles authorityFiles_;
    std::unique_ptr<platform::ProcedureRegistry> procedures_; // stays put while connections point to it
};
