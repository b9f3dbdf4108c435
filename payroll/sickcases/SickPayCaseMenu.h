#pragma once

#include <functional>

class QMenu;

namespace sickcases {

class SickPayCaseActions;

// What the case list gives its pop-up menu: the current row's id (0 when there is none) and the reload
// of the list after a row was deleted or closed.
struct CaseMenuContext {
    std::function<int()> currentCaseId;
    std::function<void()> reloadCases;
};

// Fills the case list's pop-up menu: "Elszámoló lap nyomtatás", "Kifizetési utalvány", "Eset törlése"
// and "Lezár" with the divider entries of tildes between them (which do nothing). The actions object
// must live as long as the menu.
void fillCaseMenu(QMenu& menu, SickPayCaseActions& actions, const CaseMenuContext& context);

} // namespace sickcases
