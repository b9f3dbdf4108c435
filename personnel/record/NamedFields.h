#pragma once

#include "personnel/record/TfSzt1.h"

#include <QString>

// The record window's controls by their names, for the classes that join the window from outside (its
// field rules, its list pages, the entry of a new person) and set up or show a control. A name that is
// not there is a fault of the window's build: child throws (the pages' saves take their values from
// the window's value structs, never from here).
namespace namedfields {

// Throws std::logic_error naming the control.
[[noreturn]] void missing(const QString& name);

template <class W> W* child(TfSzt1& window, const QString& name)
{
    W* w = window.findChild<W*>(name);
    if (!w)
        missing(name);
    return w;
}

// The text of the line edit of the name.
QString lineText(TfSzt1& window, const QString& name);
// The line edit of the name shows the text as it is.
void setLineText(TfSzt1& window, const QString& name, const QString& text);

} // namespace namedfields
