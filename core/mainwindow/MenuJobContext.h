#pragma once

#include <QPoint>
#include <QString>

#include <functional>

class TDataModule1;

namespace mainmenu {
struct SetUpCall;
}

namespace platform {
class Dialogs;
}

// What a job of the main menu works with: the data module and its counts, the dialogs, where its
// positioned messages stand (next to the main window), and how it opens a window of the menu.
struct MenuJobContext {
    TDataModule1& dm;
    platform::Dialogs& dialogs;
    QPoint messagePoint;
    // Sets up the menu's window with the call and shows it modally; false when the window is not
    // available and the placeholder stood in.
    std::function<bool(const QString& className, const mainmenu::SetUpCall& call)> openModal;

    // The main menu's count of the key (StateCounts::menuCount); throws DbError.
    int count(const QString& key) const;
    void positionedMessage(const QString& text) const;
    void message(const QString& text) const;
    bool ask(const QString& question) const;
};
