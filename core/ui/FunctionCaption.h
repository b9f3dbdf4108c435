#pragma once

#include <QString>

#include <functional>

// The titles of the menu functions that task windows show as their caption.

// The title of function 1 to 101; "Fejléc (" + the number + ")" for any other number.
QString FunctionTitle(int number);
// FunctionTitle followed by the session caption (instance, user and current period).
QString FunctionCaption(int number);

// Where FunctionCaption takes the session caption from (set at start-up; empty until then).
void SetSessionCaptionProvider(std::function<QString()> provider);
