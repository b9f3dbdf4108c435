#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;

namespace mainmenu {

// The main menu made from the menu table: the menu bar `MainMenu1` with its groups and sub-menus, an
// item for every bound entry (named by its object name), and the action list `ActionList1` whose
// actions the bound items follow. Choosing an item runs its handler through the given function.
class MainMenu : public QObject {
    Q_OBJECT
public:
    using Run = std::function<void(const QString& handler)>;

    MainMenu(QMainWindow& window, Run run);

    QMenuBar* bar() const { return bar_; }
    QMenu* group(const QString& objectName) const { return groups_.value(objectName); }
    QAction* item(const QString& objectName) const { return items_.value(objectName); }
    QAction* action(const QString& name) const { return actions_.value(name); }

    // Sets the enabled state of the groups and actions that a right switches, each to the answer of
    // hasRight for its right: first the twelve groups and sub-menus, then the thirteen actions.
    void applyRights(const std::function<bool(const QString& right)>& hasRight);

    // Whether a user can choose the item: it and every group above it are enabled and visible, and
    // the action it is bound to is enabled.
    bool isReachable(const QString& objectName) const;
    // Chooses the item as a user does; false (and nothing runs) when it cannot be reached.
    bool choose(const QString& objectName);

private:
    QMenuBar* bar_;
    QObject* actionList_;
    QHash<QString, QMenu*> groups_;
    QHash<QString, QAction*> items_;
    QHash<QString, QAction*> actions_;
    Run run_;

    QMenu* groupMenu(const QString& objectName);
    void buildActions();
    void buildItems();
};

} // namespace mainmenu
