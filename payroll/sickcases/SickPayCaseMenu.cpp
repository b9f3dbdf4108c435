/*
 * Fills the case list's pop-up menu and ties its working entries to SickPayCaseActions. Each click
 * goes through the platform guard, asks the context for the current row and runs the action only
 * for an id above 0. Deleting and closing then reload the list if the action reports success; the
 * two printing entries change no row and skip the reload.
 */
#include "payroll/sickcases/SickPayCaseMenu.h"

#include "payroll/sickcases/SickPayCaseActions.h"
#include "platform/ui/ErrorGuard.h"

#include <QAction>
#include <QMenu>

namespace sickcases {

namespace {

const QString divider = QString(17, QLatin1Char('~'));

void addEntry(QMenu& menu, const QString& text, const QString& name, std::function<void()> run)
{
    QAction* action = menu.addAction(text);
    action->setObjectName(name);
    QObject::connect(action, &QAction::triggered, &menu,
                     platform::guarded([run = std::move(run)] { run(); }));
}

void addDivider(QMenu& menu)
{
    menu.addAction(divider)->setObjectName(QStringLiteral("divider"));
}

} // namespace

void fillCaseMenu(QMenu& menu, SickPayCaseActions& actions, const CaseMenuContext& context)
{
    // The context is copied into the handler, so it may go out of scope after filling. The row id
    // is read at the click, not when the menu is filled.
    const auto onCurrent = [context](std::function<void(int)> action) {
        return [context, action = std::move(action)] {
            const int id = context.currentCaseId ? context.currentCaseId() : 0;
            if (id > 0)
                action(id);
        };
    };
    const auto reload = [context] {
        if (context.reloadCases)
            context.reloadCases();
    };
    addEntry(menu, QStringLiteral("Elszámoló lap nyomtatás"), QStringLiteral("Lista1"),
             onCurrent([&actions](int id) { actions.PrintSettlementSheet(id); }));
    addEntry(menu, QStringLiteral("Kifizetési utalvány"), QStringLiteral("Kifizetsiutalvny1"),
             onCurrent([&actions](int id) { actions.printPaymentVoucher(id); }));
    menu.addSeparator();
    addDivider(menu);
    menu.addSeparator();
    addEntry(menu, QStringLiteral("Eset törlése"), QStringLiteral("Esettrlse1"),
             onCurrent([&actions, reload](int id) {
                 if (actions.deleteCase(id))
                     reload();
             }));
    menu.addSeparator();
    addDivider(menu);
    // closeCase returns an optional, so closing number 0 still counts as success and reloads the
    // list; only nullopt skips it.
    addEntry(menu, QStringLiteral("Lezár"), QStringLiteral("Lezr1"), onCurrent([&actions, reload](int id) {
                 if (actions.closeCase(id))
                     reload();
             }));
    addDivider(menu);
}

} // namespace sickcases
