#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// One window of the start-up list: its class name and how to create it (hidden, without a parent).
struct StartupWindowEntry {
    QString className;
    std::function<QWidget*()> create;
};

// The class names of the windows created at start-up, in creation order: the two posting windows
// created with the login window, and the task windows created after the main window.
const QStringList& PreLoginWindowOrder();
const QStringList& StartupWindowOrder();

// The entries of an order whose window exists in this program, in that order. A window joins the
// start-up by adding its factory in StartupWindows.cpp.
QList<StartupWindowEntry> StartupWindowEntries(const QStringList& order);
// Class names that have a factory but are missing from both orders (a misspelt name): empty.
QStringList UnorderedStartupWindows();

// The windows created at start-up. They live until the program ends and are deleted in reverse order
// of creation. The one instance of the run is reached through current().
class StartupWindows {
public:
    StartupWindows();
    ~StartupWindows();
    StartupWindows(const StartupWindows&) = delete;
    StartupWindows& operator=(const StartupWindows&) = delete;

    // Creates each entry's window in order; afterEach runs after every window (the splash repaints).
    void create(const QList<StartupWindowEntry>& entries, const std::function<void()>& afterEach = {});

    QWidget* find(const QString& className) const;
    template <class T>
    T* find() const
    {
        for (const auto& window : windows_) {
            if (auto* typed = qobject_cast<T*>(window.get()))
                return typed;
        }
        return nullptr;
    }
    const QStringList& createdNames() const { return names_; }

    // The instance of the run (the latest one alive), or nullptr.
    static StartupWindows* current();

private:
    std::vector<std::unique_ptr<QWidget>> windows_;
    QStringList names_;
    StartupWindows* previous_;
};
