/*
 * Turns the menu table into Qt menus and keeps their enabled state in step with the user's rights.
 * The top groups are made first, then the actions, then the items, with sub-menus created on
 * demand. A chosen item reaches the run function either directly or through the action it is bound
 * to, and that function receives the handler's name. Rights switch groups and actions; the items
 * of an action follow through its signal. Hashes by name connect these steps and serve the
 * lookups.
 */
#include "core/menu/MainMenu.h"

#include "core/menu/MenuTable.h"
#include "core/rights/RightNames.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace mainmenu {

MainMenu::MainMenu(QMainWindow& window, Run run) : QObject(&window), run_(std::move(run))
{
    setObjectName(QStringLiteral("MainMenu"));
    bar_ = new QMenuBar(&window);
    bar_->setObjectName(QStringLiteral("MainMenu1"));
    window.setMenuBar(bar_);
    actionList_ = new QObject(this);
    actionList_->setObjectName(QStringLiteral("ActionList1"));

    // The groups of the menu bar stand in table order even when empty.
    for (const MenuGroup& group : MenuGroups()) {
        if (group.parent.isEmpty())
            groupMenu(group.objectName);
    }
    // Actions have to exist before the items: buildItems() looks them up, and an item that finds
    // none is wired straight to its handler, without the action's enabled state.
    buildActions();
    buildItems();
}

// Creates a missing parent first by calling itself, so asking for N20211 also brings Ad2 into
// being under Ad1. Returns null for a name that is not in the table.
QMenu* MainMenu::groupMenu(const QString& objectName)
{
    if (QMenu* existing = groups_.value(objectName))
        return existing;
    const MenuGroup* group = FindGroup(objectName);
    if (!group)
        return nullptr;
    QMenu* menu = group->parent.isEmpty() ? bar_->addMenu(group->caption)
                                          : groupMenu(group->parent)->addMenu(group->caption);
    menu->setObjectName(group->objectName);
    QAction* menuAction = menu->menuAction();
    menuAction->setObjectName(group->objectName);
    menuAction->setEnabled(!group->disabled);
    menuAction->setVisible(!group->hidden);
    if (!group->hint.isEmpty()) {
        menuAction->setStatusTip(group->hint);
        menuAction->setToolTip(group->hint);
    }
    if (group->checked) {
        menuAction->setCheckable(true);
        menuAction->setChecked(true);
        QFont font = menuAction->font();
        font.setBold(true); // the default item
        menuAction->setFont(font);
    }
    groups_.insert(objectName, menu);
    return menu;
}

void MainMenu::buildActions()
{
    for (const MenuAction& a : MenuActions()) {
        auto* action = new QAction(a.caption, actionList_);
        action->setObjectName(a.name);
        const QString handler = a.handler;
        connect(action, &QAction::triggered, this, [this, handler] { run_(handler); });
        actions_.insert(a.name, action);
    }
}

void MainMenu::buildItems()
{
    for (const MenuEntry& entry : MenuEntries()) {
        if (!entry.isBound())
            continue;
        QMenu* menu = groupMenu(entry.parent);
        QAction* item = menu->addAction(entry.caption);
        item->setObjectName(entry.objectName);
        item->setVisible(!entry.hidden);
        if (QAction* action = actions_.value(entry.action)) {
            // The signal connected below reports later changes alone, so the state at creation has
            // to be copied here.
            item->setEnabled(action->isEnabled() && !entry.disabled);
            connect(action, &QAction::enabledChanged, item, &QAction::setEnabled);
            connect(item, &QAction::triggered, action, [action] {
                if (action->isEnabled())
                    action->trigger();
            });
        } else {
            item->setEnabled(!entry.disabled);
            const QString handler = entry.handler;
            connect(item, &QAction::triggered, this, [this, handler] { run_(handler); });
        }
        items_.insert(entry.objectName, item);
    }
}

void MainMenu::applyRights(const std::function<bool(const QString& right)>& hasRight)
{
    // The enabled state is all that changes, so a hidden group stays hidden. Groups and actions
    // whose right is not among the names keep the state they have.
    for (const QString& right : MenuGroupRightNames()) {
        for (const MenuGroup& group : MenuGroups()) {
            if (group.right == right)
                groups_.value(group.objectName)->menuAction()->setEnabled(hasRight(right));
        }
    }
    for (const QString& right : MenuActionRightNames()) {
        for (const MenuAction& a : MenuActions()) {
            if (a.right == right)
                actions_.value(a.name)->setEnabled(hasRight(right));
        }
    }
}

bool MainMenu::isReachable(const QString& objectName) const
{
    const MenuEntry* entry = FindEntryByObject(objectName);
    QAction* item = items_.value(objectName);
    if (!entry || !item || !item->isEnabled() || !item->isVisible())
        return false;
    if (QAction* action = actions_.value(entry->action); action && !action->isEnabled())
        return false;
    // An item's own state says nothing about a disabled menu above it, so the groups are checked
    // up to the bar. FindGroup() of an empty parent returns null and ends the loop.
    for (const MenuGroup* group = FindGroup(entry->parent); group; group = FindGroup(group->parent)) {
        const QAction* menuAction = groups_.value(group->objectName)->menuAction();
        if (!menuAction->isEnabled() || !menuAction->isVisible())
            return false;
    }
    return true;
}

bool MainMenu::choose(const QString& objectName)
{
    if (!isReachable(objectName))
        return false;
    items_.value(objectName)->trigger();
    return true;
}

} // namespace mainmenu
