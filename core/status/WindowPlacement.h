#pragma once

class QWidget;

// Moves the window to the centre of the screen it is on (the desktop's centre).
void CentreOnScreen(QWidget& window);
// Moves the window to the centre of its parent window, or of the screen when it has none.
void CentreOnOwner(QWidget& window);
