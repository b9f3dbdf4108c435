#pragma once

#include <QString>

class QWidget;

// Focus, message and layout routines of every window.

// Gives the control the focus only when its window is visible and the control can take the focus
// (visible, enabled, accepts focus); otherwise does nothing.
void SafeFocus(QWidget* control);

// Shows the message, puts the focus on the field (SafeFocus) and sets ok to false.
void ShowFieldError(const QString& message, QWidget* field, bool& ok);

// The name of the marker file whose presence in the current directory turns diagnostics on.
inline const QString DebugMarkerFile = QStringLiteral("olvan.txt");
// Shows the message only while the marker file exists in the current directory.
void DebugMessage(const QString& message);

// Sizes the window to the panel (width + 30, height + 50) and moves the panel to (2, 2); busy is true
// while this runs, so the window's resize handling can tell.
void FitFormToPanel(QWidget* form, QWidget* panel, bool& busy);
