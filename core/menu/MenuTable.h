#pragma once

#include <QList>
#include <QString>

// The main menu as data: its groups and sub-menus, the actions of the action list, and every entry
// handler of the main window (those bound to a menu item and those bound to none). The menu bar, the
// enabling by rights, the preconditions and the refusals are all made from these tables.
namespace mainmenu {

// A group of the menu bar or a sub-menu inside one.
struct MenuGroup {
    QString objectName;
    QString caption;
    QString parent; // the group that holds a sub-menu; empty for a group of the menu bar
    QString right;  // the right that enables it (empty: none)
    bool disabled = false;
    bool hidden = false;
    bool checked = false; // shown checked and as the default item
    QString hint;
};

// An action of the action list; items bound to it follow its enabled state.
struct MenuAction {
    QString name;
    QString category;
    QString caption;
    QString handler;
    QString right; // empty: no right switches it
};

// What an entry does once its preconditions hold.
enum class Effect {
    OpenWindow,       // sets up the target window with its argument and shows it
    Placeholder,      // a function that does not exist: the placeholder window
    OwnLogic,         // logic of the main window's own (month closing, payroll, year end, ...)
    ShowWithoutSetUp, // shows the target window as its last use left it
    SwitchOffPayroll, // switches the payroll action off and opens nothing
};

// The argument that the target window's set-up takes.
enum class ArgKind {
    None,
    Letter,     // one character ('K')
    Text,       // a text ("K", "2023")
    Connection, // the instance connection
    Year,       // the data year stored in the window before its set-up (value: the year)
};

struct WindowCall {
    QString window; // class name of the target window (empty: none)
    ArgKind arg = ArgKind::None;
    QString value;
    bool modal = false;
};

// A count that must not be 0 before the entry goes on, and the refusal shown when it is.
struct Precondition {
    QString key;
    QString refusal;
    bool positioned = false; // shown next to the main window instead of centred

    bool operator==(const Precondition&) const = default;
};

struct MenuEntry {
    QString handler;    // the main window's handler, unique
    QString objectName; // the menu item; empty for a handler that no item is bound to
    QString parent;     // the group or sub-menu that holds the item
    QString caption;    // as the item shows it
    QString action;     // the action the item is bound to (empty: an OnClick handler)
    bool disabled = false;
    bool hidden = false;
    QList<Precondition> preconditions; // tested in this order; the first that fails refuses
    Effect effect = Effect::OpenWindow;
    WindowCall call;               // for OwnLogic: the window the logic opens, if any
    bool countsAsOpenForm = false; // ShowWithoutSetUp: the counter is raised before the show

    bool isBound() const { return !objectName.isEmpty(); }
};

// The groups and sub-menus, a parent always before its sub-menus; the 15 groups of the menu bar in
// the order they stand.
const QList<MenuGroup>& MenuGroups();
// The 22 actions of the action list.
const QList<MenuAction>& MenuActions();
// Every handler: the entries bound to menu items in menu order, then the handlers bound to none.
const QList<MenuEntry>& MenuEntries();

const MenuGroup* FindGroup(const QString& objectName);
const MenuAction* FindAction(const QString& name);
const MenuEntry* FindEntry(const QString& handler);
const MenuEntry* FindEntryByObject(const QString& objectName);

// The precondition of a state-count key with its refusal ("KIFIZETO", "SZEMELY", "EJOG", ...).
Precondition PreconditionOf(const QString& key);
// The precondition of the annual tax rows of a year: the short refusal, or the long one that asks
// for a version change.
Precondition TaxYearPrecondition(int year, bool longRefusal);

// The refusals of the annual tax entries.
inline const QString ShortTaxYearRefusal = QStringLiteral("Nincs még egy rekord sem felvéve!");
inline const QString LongTaxYearRefusal =
    QStringLiteral("Nincs még egy rekord sem felvéve! Váltson verziót ...");

} // namespace mainmenu
