#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Where windows stand. Every helper first settles the window's size (a layout that changed since
// the last event loop pass is applied now, so a window that fills itself while it shows is placed
// at its final size), then moves it, and always leaves it inside the available area of its screen.

// The frame moved so that it lies inside the area: a frame past the right or bottom edge moves back
// left or up, one past the left or top edge moves right or down; a frame larger than the area keeps
// its top-left corner at the area's.
QRect KeptInside(const QRect& frame, const QRect& area);

// Moves the window back inside the available area of its screen (the primary screen when it has none).
void KeepInsideScreen(QWidget& window);
// Moves the window to the centre of the available area of its screen.
void CentreOnScreen(QWidget& window);
// Moves the window to the centre of its parent window, or of the screen when it has none (or the
// parent is hidden).
void CentreOnOwner(QWidget& window);
// Moves the window's top-left corner to the owner's top-left corner plus the offset.
void PlaceBeside(QWidget& window, const QWidget& owner, const QPoint& offset);
