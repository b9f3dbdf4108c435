#pragma once

namespace mainmenu {
class MenuTargets;
}

// Registers every window of this program that a main-menu entry opens, with its set-up for the menu.
// A window joins the menu by one line in StartupMenuTargets.cpp; until then its entries open the
// placeholder window.
void RegisterMenuTargets(mainmenu::MenuTargets& targets);
