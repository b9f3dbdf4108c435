#pragma once

#include "core/ui/WindowContext.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class ProgramRegistry;

// One window of the start-up list: its class name and how to create it (hidden, without a parent).
struct StartupWindowEntry {
    QString className;
    std::function<QWidget*(const WindowContext&)> create;
};

// The class names of the windows created at start-up, in creation order: the two posting windows
// created with the login window, and the task windows created after the main window.
const QStringList& PreLoginWindowOrder();
const QStringList& StartupWindowOrder();

// The entries of an order whose window a subsystem has registered, in that order. A window joins the
// start-up by its line in its subsystem's registration; these orders decide when it is created.
QList<StartupWindowEntry> StartupWindowEntries(const QStringList& order, const ProgramRegistry& registry);
// Registered class names that are missing from both orders (a misspelt name): empty.
QStringList UnorderedStartupWindows(const ProgramRegistry& registry);

// The windows created at start-up. They live until the program ends and are deleted in reverse order
// of creation.
class StartupWindows {
public:
    StartupWindows() = default;
    ~StartupWindows();
    StartupWindows(const StartupWindows&) = delete;
    StartupWindows& operator=(const StartupWindows&) = delete;

    // Creates each entry's window in order, giving each the context; afterEach runs after every
    // window (the splash repaints).
    void create(const QList<StartupWindowEntry>& entries, const WindowContext& context,
                const std::function<void()>& afterEach = {});

    QWidget* find(const QString& className) const;
    template <class T> T* find() const
    {
        for (const auto& window : windows_) {
            if (auto* typed = qobject_cast<T*>(window.get()))
                return typed;
        }
        return nullptr;
    }
    const QStringList& createdNames() const { return names_; }

private:
    std::vector<std::unique_ptr<QWidget>> windows_;
    QStringList names_;
};
